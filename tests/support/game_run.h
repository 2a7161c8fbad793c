// Runs of the built game program for tests that treat it as a player would:
// a private Xvfb server of a chosen size, and one run of the program in a
// fresh game folder (linked to the built packs) with a private HOME. The
// program's standard output and error go to files in its folder; message
// boxes are printed to standard error ("Error: <text>").
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/test_env.h"

namespace gamerun {

namespace fs = std::filesystem;

// A program built with ThreadSanitizer starts several times slower (every
// memory access is checked, and Mesa's worker threads with it), so the waits
// for its output allow that much longer; one built with AddressSanitizer
// twice as long (these tests run beside the others, on a loaded machine).
// A wait that is met returns at once.
#if defined(__SANITIZE_THREAD__)
inline constexpr int kWaitFactor = 4;
#elif defined(__SANITIZE_ADDRESS__)
inline constexpr int kWaitFactor = 2;
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
inline constexpr int kWaitFactor = 4;
#elif __has_feature(address_sanitizer)
inline constexpr int kWaitFactor = 2;
#else
inline constexpr int kWaitFactor = 1;
#endif
#else
inline constexpr int kWaitFactor = 1;
#endif

// An Xvfb server of the given screen size, stopped at destruction.
class XServer {
 public:
  XServer(int w, int h) {
    const std::string numFile = testenv::FreshDir("xvfb") + "/display";
    pid_ = fork();
    if (pid_ == 0) {
      const std::string screen = std::to_string(w) + "x" + std::to_string(h) + "x24";
      const int fd = ::open(numFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      dup2(fd, 3);
      const int devnull = ::open("/dev/null", O_WRONLY);
      dup2(devnull, 2);
      execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", screen.c_str(), "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    for (int i = 0; i < 200 && display_.empty(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
      std::string n = testenv::ReadFile(numFile);
      if (!n.empty() && n.back() == '\n') display_ = ":" + n.substr(0, n.size() - 1);
    }
  }
  // A server on display `number`, started only after `delayMs` (a display
  // that comes up late). Display() is known at once.
  XServer(int w, int h, int number, int delayMs) : display_(":" + std::to_string(number)) {
    pid_ = fork();
    if (pid_ == 0) {
      usleep(useconds_t(delayMs) * 1000);
      const std::string screen = std::to_string(w) + "x" + std::to_string(h) + "x24";
      const int devnull = ::open("/dev/null", O_WRONLY);
      dup2(devnull, 2);
      execlp("Xvfb", "Xvfb", display_.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~XServer() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  const std::string& Display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// One run of the game program in its own folder.
// The saved games of the player folders under a run's documents folder
// ("LC.pzl", the last player's name, is none).
inline int SaveFiles(const std::string& home) {
  int n = 0;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(home + "/Documents", ec); it != fs::recursive_directory_iterator();
       it.increment(ec))
    if (it->path().extension() == ".pzl" && it->path().filename() != "LC.pzl") ++n;
  return n;
}

class GameRun {
 public:
  explicit GameRun(bool withData = true) {
    dir_ = testenv::FreshDir("game");
    home_ = testenv::FreshDir("home");
    const fs::path built(JIGSAW_GAME_DIR);
    if (withData) {
      for (const auto& e : fs::directory_iterator(built)) {
        const std::string name = e.path().filename().string();
        if (name == "DATA" || e.path().extension() == ".fnt" || name == "pzls.xml")
          fs::create_symlink(e.path(), fs::path(dir_) / name);
      }
    }
  }
  // A run a failed check left behind is not left running.
  ~GameRun() {
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;
  const std::string& Dir() const { return dir_; }
  // Replaces the link to the built DATA folder by a folder of links to each
  // of its entries but `entry` (a pack such as "music").
  void LeaveOutOfData(const std::string& entry) {
    const fs::path data = fs::path(dir_) / "DATA";
    fs::remove(data);
    fs::create_directory(data);
    for (const auto& e : fs::directory_iterator(fs::path(JIGSAW_GAME_DIR) / "DATA"))
      if (e.path().filename() != entry) fs::create_symlink(e.path(), data / e.path().filename());
  }
  const std::string& Home() const { return home_; }
  // The program writes the scene's test-only state file (StatePath) every
  // frame, for a scripted player to read.
  void DumpState() { dump_ = true; }
  std::string StatePath() const { return dir_ + "/scene.txt"; }
  // The program's message boxes shown on the screen, as a player meets
  // them, instead of written to standard error.
  void ShowMessageBoxes() { boxes_ = true; }
  // Runs `prelude` in the program's process just before the program starts
  // (after its output goes to the run's files, which take what the prelude
  // prints): false ends the run there, with status 125.
  void BeforeStart(std::function<bool()> prelude) { prelude_ = std::move(prelude); }
  // The program started with SIGHUP ignored, as nohup starts it: the
  // terminal's hang-up is not the program's to take. Without it the
  // program starts with SIGHUP at its default, as from a terminal,
  // whatever the test program was started with.
  void IgnoreHangUps() { ignoreHangUps_ = true; }
  // The running program's process id (-1 before Start).
  pid_t Pid() const { return pid_; }

  // Starts the program; after Finish, again in the same folders and HOME.
  void Start(const std::string& display) {
    exited_ = false;
    status_ = 0;
    const std::string dump = dump_ ? StatePath() : std::string();
    // A second start's waits must not find the first one's output, which
    // the child would empty only later.
    for (const char* name : {"stdout.txt", "stderr.txt"}) testenv::WriteFile(dir_ + "/" + name, "");
    pid_ = fork();
    if (pid_ == 0) {
      if (chdir(dir_.c_str()) != 0) _exit(126);
      setenv("HOME", home_.c_str(), 1);
      setenv("XDG_DOCUMENTS_DIR", (home_ + "/Documents").c_str(), 1);
      setenv("XDG_CONFIG_HOME", (home_ + "/.config").c_str(), 1);
      setenv("DISPLAY", display.c_str(), 1);
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
      if (!dump.empty()) setenv("JIGSAW_STATE_DUMP", dump.c_str(), 1);
      if (boxes_) {
        unsetenv("JIGSAW_MESSAGE_BOX");
      } else {
        setenv("JIGSAW_MESSAGE_BOX", "stderr", 1);
      }
      const int out = ::open("stdout.txt", O_WRONLY | O_CREAT | O_TRUNC, 0600);
      const int err = ::open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0600);
      dup2(out, 1);
      dup2(err, 2);
      // An ignored signal stays ignored through exec; a caught one is reset.
      signal(SIGHUP, ignoreHangUps_ ? SIG_IGN : SIG_DFL);
      if (prelude_ && !prelude_()) _exit(125);
      const std::string exe = std::string(JIGSAW_GAME_DIR) + "/jigsaw";
      execl(exe.c_str(), "jigsaw", static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  // Waits for the program to print `text`; false when it did not in time
  // or ended first.
  bool WaitFor(const std::string& text, int seconds = 30) {
    for (int i = 0; i < seconds * kWaitFactor * 20; ++i) {
      if (Out().find(text) != std::string::npos) return true;
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        exited_ = true;
        status_ = status;
        return Out().find(text) != std::string::npos;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  // The exit status, after a signal when one is given.
  int Finish(int signal = 0, int seconds = 30) {
    if (!exited_) {
      if (signal) kill(pid_, signal);
      for (int i = 0; i < seconds * kWaitFactor * 20; ++i) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
          exited_ = true;
          status_ = status;
          break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
      if (!exited_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &status_, 0);
        exited_ = true;
        return -1000;
      }
    }
    return WIFEXITED(status_) ? WEXITSTATUS(status_) : -WTERMSIG(status_);
  }
  std::string Out() const { return testenv::ReadFile(fs::path(dir_) / "stdout.txt"); }
  std::string Err() const { return testenv::ReadFile(fs::path(dir_) / "stderr.txt"); }

 private:
  std::string dir_, home_;
  pid_t pid_ = -1;
  bool exited_ = false;
  bool boxes_ = false;
  bool dump_ = false;
  bool ignoreHangUps_ = false;
  int status_ = 0;
  std::function<bool()> prelude_;
};

inline bool InOrder(const std::string& text, const std::vector<std::string>& parts) {
  size_t at = 0;
  for (const std::string& p : parts) {
    at = text.find(p, at);
    if (at == std::string::npos) return false;
    at += p.size();
  }
  return true;
}


}  // namespace gamerun
