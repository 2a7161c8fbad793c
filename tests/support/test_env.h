// Test isolation: every test program runs with its own HOME, XDG folders and
// working folder under a fresh temporary folder, so no test ever reads or
// writes the real user's files.
#pragma once
#include <sys/types.h>

#include <functional>
#include <string>

namespace testenv {

// Creates the private folder tree, points the environment at it and makes its
// "work" folder the current folder.  Returns the root of the tree.
std::string Isolate();

// The root made by Isolate() ("" before).
const std::string& Root();

// A new empty folder under the root, for one test's own files.
std::string FreshDir(const std::string& tag);

// The whole content of a file ("" when it cannot be read).
std::string ReadFile(const std::string& path);

// Writes data as the file's whole content, making missing parent folders.
void WriteFile(const std::string& path, const std::string& data);

// How many times `what` stands in `text`, counted without overlaps.
int Count(const std::string& text, const std::string& what);

// Runs `cmd` through the shell and returns its standard output; when
// `exitCode` is given, it receives the command's exit status (-1 when the
// command did not run or did not exit normally).
std::string Shell(const std::string& cmd, int* exitCode = nullptr);

// A process id that no process has: a child that has ended and been
// waited for (until the system hands the id out again).
pid_t DeadPid();

// A child process that runs, doing nothing, until this object is
// destroyed: the id of a process that certainly runs.
class LivingChild {
 public:
  LivingChild();
  ~LivingChild();
  LivingChild(const LivingChild&) = delete;
  LivingChild& operator=(const LivingChild&) = delete;
  pid_t Pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
};

// Has `end` run once the program's last test has run, before Cleanup (the
// shared main calls RunAtEnd): what a fixture opened for the whole program
// is closed there, while the program still runs on its own terms, instead
// of being left to the program's exit. The last registered runs first.
void AtEnd(std::function<void()> end);
void RunAtEnd();

// Removes the tree made by Isolate().
void Cleanup();

}  // namespace testenv
