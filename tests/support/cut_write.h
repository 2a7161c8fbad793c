// A write cut off as a kill cuts it: the file service's atomic replace run
// in a child process that ends half-way through the write, leaving its
// temporary file beside the target, unlocked, of a writer that no longer
// runs. What a game killed while saving leaves, made on demand.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <system_error>

#include "ST/file.h"

namespace testenv {

// The exit code of the child that the write fault hook ends.
constexpr int kCutOff = 7;

// Runs `write`, which writes one file in `folder` through ZOV::ifile, in a
// child process that ends when the write is half done. Returns the name of
// the temporary file the child left in `folder` ("" when it left none or
// did not end there), so that a test sees the name as the writer makes it.
inline std::string LeaveCutOffWrite(const std::string& folder, const std::function<void()>& write) {
  namespace fs = std::filesystem;
  const auto entries = [&folder] {
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) names.insert(e.path().filename().string());
    return names;
  };
  const std::set<std::string> before = entries();
  const pid_t child = fork();
  if (child < 0) return "";
  if (child == 0) {
    // The child's log lines would only fill the test's output.
    const int devnull = open("/dev/null", O_WRONLY);
    if (devnull >= 0) dup2(devnull, STDOUT_FILENO);
    ZOV::iFile::SetWriteFaultHookForTests([](const char*) -> bool { _exit(kCutOff); });
    write();
    _exit(0);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != kCutOff) return "";
  std::string left;
  for (const std::string& name : entries())
    if (before.count(name) == 0) {
      if (!left.empty()) return "";
      left = name;
    }
  return left;
}

}  // namespace testenv
