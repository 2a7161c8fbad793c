// Other copies of the game writing into the same folder, as child
// processes: several started at the same moment (StartTogether), or one
// held still in the middle of its write (HeldWrite) while the test does
// something else, such as another copy's save. Each child gives back an
// exit code and a line of text (what it wrote where).
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "ST/file.h"

namespace testenv {

// What a copy gives back: its exit code (-1 when it did not exit on its
// own) and the text it reported.
struct CopyResult {
  int code = -1;
  std::string report;
};

// A copy's work: returns its exit code (0..125) and may fill `report`.
using CopyWork = std::function<int(std::string* report)>;

namespace copies_detail {

// Forks a child that sends its log lines to /dev/null, waits for a byte
// (or the end) on `startFd` when it is not -1, runs `work` and sends its
// report down `reportFd`.
inline pid_t Fork(const CopyWork& work, int startFd, int reportFd, const std::vector<int>& closeInChild) {
  const pid_t child = fork();
  if (child != 0) return child;
  for (int fd : closeInChild) ::close(fd);
  const int devnull = open("/dev/null", O_WRONLY);
  if (devnull >= 0) dup2(devnull, STDOUT_FILENO);
  if (startFd >= 0) {
    char byte;
    (void)!read(startFd, &byte, 1);
  }
  std::string report;
  const int code = work(&report);
  for (size_t at = 0; at < report.size();) {
    const ssize_t n = write(reportFd, report.data() + at, report.size() - at);
    if (n <= 0) break;
    at += size_t(n);
  }
  _exit(code);
}

// Reads the report to its end, then reaps the child.
inline CopyResult Collect(pid_t child, int reportFd) {
  CopyResult r;
  char chunk[512];
  for (ssize_t n; (n = read(reportFd, chunk, sizeof chunk)) > 0;) r.report.append(chunk, size_t(n));
  ::close(reportFd);
  int status = 0;
  if (waitpid(child, &status, 0) == child && WIFEXITED(status)) r.code = WEXITSTATUS(status);
  return r;
}

}  // namespace copies_detail

// Runs each of `works` in a copy of its own, all let go at the same
// moment once every one has started, and returns what each gave back.
inline std::vector<CopyResult> StartTogether(const std::vector<CopyWork>& works) {
  int start[2];
  if (pipe(start) != 0) return std::vector<CopyResult>(works.size());
  std::vector<std::pair<pid_t, int>> running;
  for (const CopyWork& work : works) {
    int report[2];
    if (pipe(report) != 0) break;
    std::vector<int> others = {start[1], report[0]};
    for (const auto& r : running) others.push_back(r.second);
    const pid_t child = copies_detail::Fork(work, start[0], report[1], others);
    ::close(report[1]);
    if (child < 0) {
      ::close(report[0]);
      break;
    }
    running.emplace_back(child, report[0]);
  }
  // Every copy waits on the same pipe: closing it lets them all go.
  ::close(start[0]);
  ::close(start[1]);
  std::vector<CopyResult> results;
  for (const auto& [child, fd] : running) results.push_back(copies_detail::Collect(child, fd));
  results.resize(works.size());
  return results;
}

// One copy's write held still: the copy runs `work`, whose write through
// ZOV::ifile stops where `setHook` hooks in (SetWriteFaultHookForTests:
// half-way through its temporary file; SetRenameHookForTests: with it
// whole, just before its rename or its claim of a name) until Finish.
class HeldWrite {
 public:
  using SetHook = void (*)(ZOV::iFile::WriteFaultHook);

  HeldWrite(SetHook setHook, const CopyWork& work) {
    int held[2], go[2], report[2];
    if (pipe(held) != 0) return;
    if (pipe(go) != 0 || pipe(report) != 0) {
      ::close(held[0]);
      ::close(held[1]);
      return;
    }
    child_ = copies_detail::Fork(
        [&](std::string* out) {
          HeldFd() = held[1];
          GoFd() = go[0];
          setHook(&Hold);
          return work(out);
        },
        -1, report[1], {held[0], go[1], report[0]});
    ::close(held[1]);
    ::close(go[0]);
    ::close(report[1]);
    go_ = go[1];
    report_ = report[0];
    char byte = 0;
    held_ = child_ > 0 && read(held[0], &byte, 1) == 1;
    ::close(held[0]);
  }
  ~HeldWrite() {
    if (child_ > 0 && !finished_) {
      kill(child_, SIGKILL);
      Finish();
    }
    if (go_ >= 0) ::close(go_);
  }
  HeldWrite(const HeldWrite&) = delete;
  HeldWrite& operator=(const HeldWrite&) = delete;

  // Whether the copy got to the hook and waits there.
  bool Held() const { return held_; }
  // Lets the write go on and returns what the copy gave back.
  CopyResult Finish() {
    if (go_ >= 0) ::close(go_);
    go_ = -1;
    finished_ = true;
    if (child_ > 0) return copies_detail::Collect(child_, report_);
    if (report_ >= 0) ::close(report_);
    return {};
  }

 private:
  static int& HeldFd() {
    static int fd = -1;
    return fd;
  }
  static int& GoFd() {
    static int fd = -1;
    return fd;
  }
  // In the copy: says it is held, then waits until let go (the pipe's end).
  static bool Hold(const char*) {
    (void)!write(HeldFd(), "h", 1);
    char byte;
    (void)!read(GoFd(), &byte, 1);
    return true;
  }

  pid_t child_ = -1;
  int go_ = -1;
  int report_ = -1;
  bool held_ = false;
  bool finished_ = false;
};

}  // namespace testenv
