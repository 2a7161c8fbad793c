// The sweep of whole folders for the temporary files that writers killed
// during an atomic replace left behind: only a regular file named as the
// replace names them, of one of the files the caller names, of a process
// that no longer runs, whose writer's lock is free, is removed; a running
// process's (this one's included), a locked one, a look-alike, another
// file's, a link, a folder or anything in a sub-folder stays. A folder
// that cannot be read, or one of very many entries, is no trouble.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ST/file.h"
#include "tests/support/as_user.h"
#include "tests/support/cut_write.h"
#include "tests/support/test_env.h"

namespace fs = std::filesystem;
using ZOV::ifile;

namespace {

// The sweep's output and its result, in one go.
struct Swept {
  int removed = 0;
  std::string log;
};

// The files the game writes in its folders, as the sweeps below are told.
const ZOV::iFile::OwnFiles kOurs = {{"set.bin", "game.xml"}, nullptr};
// Names that end in ".pzl", as a family of names a sweep is told.
bool EndsInPzl(const std::string& name) { return name.size() > 4 && name.compare(name.size() - 4, 4, ".pzl") == 0; }
const ZOV::iFile::OwnFiles kSaves = {{}, &EndsInPzl};

Swept Sweep(const std::string& folder, const ZOV::iFile::OwnFiles& own = kOurs,
            size_t maxEntries = ZOV::iFile::kSweepEntries) {
  testing::internal::CaptureStdout();
  Swept s;
  s.removed = ifile.RemoveStaleTempFiles(folder.c_str(), own, maxEntries);
  s.log = testing::internal::GetCapturedStdout();
  return s;
}

// Holds an exclusive flock(2) lock on a file, as a writer holds one on its
// temporary file, until Release: through an open file of this process of
// its own, or from a child process that runs until then.
class LockHolder {
 public:
  LockHolder(const std::string& path, bool inChild) {
    if (!inChild) {
      fd_ = open(path.c_str(), O_RDONLY | O_CLOEXEC);
      held_ = fd_ >= 0 && flock(fd_, LOCK_EX | LOCK_NB) == 0;
      return;
    }
    int ready[2];
    if (pipe(ready) != 0) return;
    child_ = fork();
    if (child_ == 0) {
      const int fd = open(path.c_str(), O_RDONLY);
      const char said = fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0 ? 'y' : 'n';
      (void)!write(ready[1], &said, 1);
      for (;;) pause();
    }
    char said = 'n';
    held_ = child_ > 0 && read(ready[0], &said, 1) == 1 && said == 'y';
    close(ready[0]);
    close(ready[1]);
  }
  ~LockHolder() { Release(); }
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;
  bool Held() const { return held_; }
  void Release() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    if (child_ > 0) {
      kill(child_, SIGKILL);
      waitpid(child_, nullptr, 0);
    }
    child_ = -1;
  }

 private:
  int fd_ = -1;
  pid_t child_ = -1;
  bool held_ = false;
};

// What a sweep run by another copy of the game found, a copy that shares
// the folder but runs in a process-id namespace of its own, where this
// process and its children do not exist (kill(2) finds none of them).
constexpr int kNoNamespace = 250;  // the namespace could not be made
int SweepFromAnotherNamespace(const std::string& folder) {
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    // Root makes the namespace alone; anyone else inside a user namespace
    // of their own, where they have the right to.
    const int flags = geteuid() == 0 ? CLONE_NEWPID : CLONE_NEWUSER | CLONE_NEWPID;
    if (unshare(flags) != 0) {
      std::fprintf(stderr, "unshare(%s): %s\n", geteuid() == 0 ? "CLONE_NEWPID" : "CLONE_NEWUSER | CLONE_NEWPID",
                   std::strerror(errno));
      _exit(kNoNamespace);
    }
    // The namespace's first process, the sweeping copy.
    const pid_t copy = fork();
    if (copy == 0) _exit(ifile.RemoveStaleTempFiles(folder.c_str(), kOurs));
    int status = 0;
    if (copy < 0 || waitpid(copy, &status, 0) != copy || !WIFEXITED(status)) _exit(251);
    _exit(WEXITSTATUS(status));
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// The folder that the write fault hook below sweeps, and what it removed.
std::string gFolderToSweep;
int gSweptDuringWrite = -1;
bool SweepInTheMiddleOfTheWrite(const char*) {
  gSweptDuringWrite = SweepFromAnotherNamespace(gFolderToSweep);
  return true;
}

}  // namespace

TEST(TempSweep, RemovesOnlyTheTemporaryFilesOfWritersThatNoLongerRun) {
  const std::string d = testenv::FreshDir("sweep");
  const testenv::LivingChild running;
  const std::string dead = std::to_string(testenv::DeadPid());
  const std::string alive = std::to_string(running.Pid());
  const std::string mine = std::to_string(getpid());
  struct Row {
    std::string name;
    bool removed;
  };
  const std::vector<Row> rows = {
      {"set.bin.~" + dead + ".a1b2c3", true},  // a finished writer's, of a file named
      {"Progress.xml.~" + dead + ".zzzzzz", true},
      {"Save 12.pzl.~" + dead + ".000000", true},
      {"a.~b.~" + dead + ".abcdef", true},             // a name that holds ".~" itself
      {std::string(200, 'n') + ".~" + dead + ".abcdef", true},  // a long name's cut stem
      {std::string(100, 'h') + std::string(100, 't') + ".~" + dead + ".abcdef", true},  // its head and tail
      {"notes.txt.~" + dead + ".abcdef", false},       // a file not named
      {"set.bin.~" + alive + ".a1b2c3", false},        // a running process's
      {"set.bin.~1.a1b2c3", false},                    // the first process's
      {"set.bin.~" + mine + ".a1b2c3", false},         // this process's own
      {std::string(201, 'n') + ".~" + dead + ".abcdef", false},  // longer than a stem is
      {std::string(200, 'h') + ".~" + dead + ".abcdef", false},  // a long name's head alone
      {".~" + dead + ".abcdef", false},                // no name before it
      {"set.bin.~0" + dead + ".abcdef", false},        // an id with a leading zero
      {"set.bin.~99999999999.abcdef", false},          // no process id
      {"set.bin.~" + dead + ".a1b2c", false},          // a tail of another length
      {"set.bin.~" + dead + ".a1b2c3x", false},
      {"set.bin.~" + dead + ".A1B2C3", false},         // capitals
      {"set.bin.~" + dead + ".a1-2c3", false},
      {"set.bin.~" + dead + "x.abcdef", false},
      {"set.bin.~" + dead, false},
      {"set.bin.~.a1b2c3", false},
      {"set.bin.~" + dead + ".abcdef.bak", false},
      {"set.bin." + dead + ".abcdef", false},
      {"set.bin~" + dead + ".abcdef", false},
      {"set.bin.bad", false},
      {"set.bin", false},
  };
  for (const Row& r : rows) testenv::WriteFile(d + "/" + r.name, "left");
  // Not regular files, though named like a finished writer's temporary file.
  const std::string outside = testenv::FreshDir("outside") + "/kept";
  testenv::WriteFile(outside, "not the game's");
  const std::string link = d + "/game.xml.~" + dead + ".link00";
  const std::string dangling = d + "/game.xml.~" + dead + ".link01";
  const std::string folder = d + "/game.xml.~" + dead + ".folder";
  const std::string pipe = d + "/game.xml.~" + dead + ".pipe00";
  fs::create_symlink(outside, link);
  fs::create_symlink(d + "/missing", dangling);
  testenv::WriteFile(folder + "/inside", "kept");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  // Sub-folders are swept on their own, never through their parent.
  const std::string inner = d + "/Player/set.bin.~" + dead + ".abcdef";
  testenv::WriteFile(inner, "left");

  const ZOV::iFile::OwnFiles own = {{"set.bin", "Progress.xml", "Save 12.pzl", "a.~b", std::string(250, 'n'),
                                     std::string(150, 'h') + std::string(100, 't'), "game.xml"},
                                    nullptr};
  const Swept s = Sweep(d, own);
  for (const Row& r : rows) EXPECT_EQ(fs::exists(d + "/" + r.name), !r.removed) << r.name;
  EXPECT_EQ(s.removed, 6);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(testenv::ReadFile(outside), "not the game's");
  EXPECT_TRUE(fs::is_symlink(dangling));
  EXPECT_EQ(testenv::ReadFile(folder + "/inside"), "kept");
  EXPECT_TRUE(fs::is_fifo(pipe));
  EXPECT_TRUE(fs::exists(inner));
  // One line says what went, naming files with their process, five at
  // most (which five follows the folder's order), and how many more.
  EXPECT_EQ(testenv::Count(s.log, "\n"), 1) << s.log;
  EXPECT_NE(s.log.find("Removed 6 temporary files left by a write that was cut off, in " + d), std::string::npos)
      << s.log;
  EXPECT_EQ(testenv::Count(s.log, "\" (process " + dead + ")"), 5) << s.log;
  EXPECT_NE(s.log.find(" and 1 more"), std::string::npos) << s.log;

  // Nothing left to remove: nothing said.
  const Swept again = Sweep(d, own);
  EXPECT_EQ(again.removed, 0);
  EXPECT_EQ(again.log, "");
}

// A name too long for its temporary file to carry whole is cut there to its
// head and its tail, so a sweep that knows its files by their ending (the
// saves by ".pzl") takes the leftovers of long names as well as short ones,
// and still no other's. Each leftover is made by a real write cut off.
TEST(TempSweep, ALongNamesTemporaryFileEndsAsTheNameDoes) {
  const std::string d = testenv::FreshDir("sweep-long");
  const struct {
    std::string name;
    bool removed;
  } rows[] = {
      {std::string(196, 'x') + ".pzl", true},  // 200 bytes: carried whole
      {std::string(197, 'y') + ".pzl", true},  // 201: cut
      {std::string(150, 'h') + std::string(101, 't') + ".pzl", true},
      {std::string(251, 'h') + ".pzl", true},  // as long as a name may be
      {std::string(251, 'h') + ".txt", false},
      {std::string(100, 'h') + ".pzl" + std::string(147, 't'), false},  // ".pzl" inside, not at the end
  };
  std::vector<std::string> temps;
  for (const auto& r : rows) {
    const std::string path = d + "/" + r.name;
    temps.push_back(testenv::LeaveCutOffWrite(d, [&] { ifile.SaveData(path.c_str(), "new", 3); }));
    ASSERT_NE(temps.back(), "") << r.name.size() << " bytes";
    const std::string stem = temps.back().substr(0, temps.back().rfind(".~"));
    EXPECT_EQ(stem, r.name.size() <= 200 ? r.name : r.name.substr(0, 100) + r.name.substr(r.name.size() - 100));
  }
  const Swept s = Sweep(d, kSaves);
  for (size_t i = 0; i < temps.size(); ++i)
    EXPECT_EQ(fs::exists(d + "/" + temps[i]), !rows[i].removed) << rows[i].name.size() << " bytes";
  EXPECT_EQ(s.removed, 4);
}

// A folder of many leftovers: each goes, one line lists the first few and
// counts the rest.
TEST(TempSweep, ManyLeftoversAreRemovedInOneLine) {
  const std::string d = testenv::FreshDir("sweep-many");
  const std::string dead = std::to_string(testenv::DeadPid());
  for (int i = 0; i < 300; ++i) testenv::WriteFile(d + "/" + std::to_string(i) + ".pzl.~" + dead + ".abcdef", "x");
  const Swept s = Sweep(d, kSaves);
  EXPECT_EQ(s.removed, 300);
  EXPECT_TRUE(fs::is_empty(d));
  EXPECT_EQ(testenv::Count(s.log, "\n"), 1) << s.log;
  EXPECT_NE(s.log.find("and 295 more"), std::string::npos) << s.log;
}

// A folder of more entries than the sweep looks at: it stops there and
// says so; the next start goes on with what is left. A folder of exactly
// that many entries is swept whole, quietly.
TEST(TempSweep, AFolderIsLookedAtOnlyUpToTheLimit) {
  const std::string dead = std::to_string(testenv::DeadPid());
  constexpr size_t kLimit = 20;
  const struct {
    int files;
    int removed;
    bool cut;
  } rows[] = {{19, 19, false}, {20, 20, false}, {21, 20, true}, {50, 20, true}};
  for (const auto& r : rows) {
    const std::string d = testenv::FreshDir("sweep-limit-" + std::to_string(r.files));
    for (int i = 0; i < r.files; ++i)
      testenv::WriteFile(d + "/" + std::to_string(i) + ".pzl.~" + dead + ".abcdef", "x");
    const Swept s = Sweep(d, kSaves, kLimit);
    EXPECT_EQ(s.removed, r.removed) << r.files << " files";
    const std::string said = "Temporary files looked for in the first 20 entries of " + d + " only";
    EXPECT_EQ(s.log.find(said) != std::string::npos, r.cut) << r.files << " files: " << s.log;
    const Swept rest = Sweep(d, kSaves);
    EXPECT_EQ(s.removed + rest.removed, r.files);
    EXPECT_TRUE(fs::is_empty(d));
  }
}

// What stands where a folder should: nothing, a file, a pipe, a link below
// the documents folder. Left alone, quietly; nothing waits on the pipe.
TEST(TempSweep, NoFolderThereIsLeftAloneQuietly) {
  const std::string d = testenv::FreshDir("sweep-none");
  const std::string dead = std::to_string(testenv::DeadPid());
  testenv::WriteFile(d + "/file", "x");
  ASSERT_EQ(mkfifo((d + "/pipe").c_str(), 0600), 0);
  const std::string target = testenv::FreshDir("sweep-target");
  const std::string left = target + "/set.bin.~" + dead + ".abcdef";
  testenv::WriteFile(left, "x");
  const std::string docs = testenv::Root() + "/home/Documents/Linked";
  fs::create_directory_symlink(target, docs);
  for (const std::string& path : {d + "/missing", d + "/file", d + "/pipe", docs, docs + "/"}) {
    const Swept s = Sweep(path);
    EXPECT_EQ(s.removed, 0) << path;
    EXPECT_EQ(s.log, "") << path;
  }
  EXPECT_TRUE(fs::exists(left)) << "nothing through a link below the documents folder";
  fs::remove(docs);
}

// A folder the player may not read, and one readable but not writable:
// one line says so for the first; in the second the leftovers stay.
TEST(TempSweep, AFolderThatCannotBeReadOrWrittenIsLeftAlone) {
  const std::string tree = testenv::FreshDir("sweep-locked");
  const std::string dead = std::to_string(testenv::DeadPid());
  testenv::WriteFile(tree + "/unreadable/set.bin.~" + dead + ".abcdef", "x");
  testenv::WriteFile(tree + "/readonly/set.bin.~" + dead + ".abcdef", "x");
  fs::permissions(tree + "/unreadable", fs::perms::owner_write | fs::perms::owner_exec);
  fs::permissions(tree + "/readonly", fs::perms::owner_read | fs::perms::owner_exec);
  const int result = testenv::RunAsOrdinaryUser(tree, [&] {
    int failures = 0;
    testing::internal::CaptureStdout();
    const int unreadable = ifile.RemoveStaleTempFiles((tree + "/unreadable").c_str(), kOurs);
    const std::string said = testing::internal::GetCapturedStdout();
    if (unreadable != 0) failures |= 1;
    if (said.find("Temporary files not looked for in " + tree + "/unreadable: Permission denied") ==
        std::string::npos)
      failures |= 2;
    if (ifile.RemoveStaleTempFiles((tree + "/readonly").c_str(), kOurs) != 0) failures |= 4;
    return failures;
  });
  EXPECT_EQ(result, 0);
  fs::permissions(tree + "/unreadable", fs::perms::owner_all);
  fs::permissions(tree + "/readonly", fs::perms::owner_all);
  EXPECT_TRUE(fs::exists(tree + "/unreadable/set.bin.~" + dead + ".abcdef"));
  EXPECT_TRUE(fs::exists(tree + "/readonly/set.bin.~" + dead + ".abcdef"));
}

// The sweep of one file's folder takes that file's leftovers only.
TEST(TempSweep, OneFilesSweepTakesOnlyThatFilesLeftovers) {
  const std::string d = testenv::FreshDir("sweep-one");
  const std::string dead = std::to_string(testenv::DeadPid());
  testenv::WriteFile(d + "/config.xml.~" + dead + ".abcdef", "x");
  testenv::WriteFile(d + "/config.xml.~" + std::to_string(getpid()) + ".abcdef", "x");
  testenv::WriteFile(d + "/strings.xml.~" + dead + ".abcdef", "x");
  testing::internal::CaptureStdout();
  EXPECT_EQ(ifile.RemoveStaleTempFilesOf((d + "/config.xml").c_str()), 1);
  const std::string said = testing::internal::GetCapturedStdout();
  EXPECT_FALSE(fs::exists(d + "/config.xml.~" + dead + ".abcdef"));
  EXPECT_TRUE(fs::exists(d + "/config.xml.~" + std::to_string(getpid()) + ".abcdef"));
  EXPECT_TRUE(fs::exists(d + "/strings.xml.~" + dead + ".abcdef"));
  EXPECT_NE(said.find("Removed 1 temporary file left by a write that was cut off, in " + d + "/:"),
            std::string::npos)
      << said;
}

// A leftover named for a finished process, whose lock a running process
// holds (through an open file of its own; locks belong to open files, so
// one of this process counts as well): another writer is using the file,
// and it stays until the lock is free.
TEST(TempSweep, ALeftoverStaysWhileALockIsHeldOnIt) {
  const std::string dead = std::to_string(testenv::DeadPid());
  for (const bool inChild : {false, true}) {
    const std::string d = testenv::FreshDir(inChild ? "sweep-locked-child" : "sweep-locked-here");
    const std::string left = d + "/set.bin.~" + dead + ".abcdef";
    testenv::WriteFile(left, "half written");
    LockHolder holder(left, inChild);
    ASSERT_TRUE(holder.Held()) << (inChild ? "child" : "this process");
    const Swept held = Sweep(d);
    EXPECT_EQ(held.removed, 0) << (inChild ? "child" : "this process");
    EXPECT_EQ(testenv::ReadFile(left), "half written");
    EXPECT_EQ(held.log, "");
    holder.Release();
    const Swept freed = Sweep(d);
    EXPECT_EQ(freed.removed, 1) << (inChild ? "child" : "this process");
    EXPECT_FALSE(fs::exists(left));
  }
}

// Another copy of the game in a process-id namespace of its own shares the
// folder and sweeps it while this copy writes, half-way through the write
// or once the temporary file is whole and closed, just before the rename:
// to it this process looks finished, but the write's lock keeps its
// temporary file, and the write ends whole. A killed writer's leftover goes
// in the same sweep.
TEST(TempSweep, AWriteSurvivesTheSweepOfACopyInAnotherProcessNamespace) {
  const struct {
    const char* moment;
    const char* tag;
    void (*set)(ZOV::iFile::WriteFaultHook);
  } rows[] = {{"half-way", "half", &ZOV::iFile::SetWriteFaultHookForTests},
              {"before the rename", "whole", &ZOV::iFile::SetRenameHookForTests}};
  for (const auto& r : rows) {
    const std::string d = testenv::FreshDir(std::string("sweep-namespace-") + r.tag);
    const std::string killed = d + "/game.xml.~" + std::to_string(testenv::DeadPid()) + ".abcdef";
    testenv::WriteFile(killed, "half written");
    testenv::WriteFile(d + "/set.bin", "old record");
    gFolderToSweep = d;
    gSweptDuringWrite = -1;
    r.set(&SweepInTheMiddleOfTheWrite);
    const int written = ifile.SaveData((d + "/set.bin").c_str(), "new record", 10);
    r.set(nullptr);
    ASSERT_NE(gSweptDuringWrite, kNoNamespace) << "no process-id namespace could be made for the other copy";
    EXPECT_EQ(gSweptDuringWrite, 1) << r.moment << ": only the killed writer's leftover";
    EXPECT_EQ(written, 0) << r.moment;
    EXPECT_EQ(testenv::ReadFile(d + "/set.bin"), "new record") << r.moment;
    EXPECT_FALSE(fs::exists(killed)) << r.moment;
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(d)) left.push_back(e.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"set.bin"}) << r.moment;
  }
}

// An ordinary user may not signal another user's processes: a leftover
// named for one that runs (the first process, a running process of the
// user who runs the tests, root in CI) stays, though the player could
// remove the file; a finished writer's goes.
TEST(TempSweep, AnOrdinaryUserKeepsTheLeftoversOfAnotherUsersRunningProcesses) {
  const std::string tree = testenv::FreshDir("sweep-as-user");
  const testenv::LivingChild running;
  const std::string first = tree + "/set.bin.~1.abcdef";
  const std::string other = tree + "/set.bin.~" + std::to_string(running.Pid()) + ".abcdef";
  const std::string dead = tree + "/set.bin.~" + std::to_string(testenv::DeadPid()) + ".abcdef";
  for (const std::string& path : {first, other, dead}) testenv::WriteFile(path, "half written");
  const int removed = testenv::RunAsOrdinaryUser(tree, [&] {
    testing::internal::CaptureStdout();
    const int n = ifile.RemoveStaleTempFiles(tree.c_str(), kOurs);
    testing::internal::GetCapturedStdout();
    return n;
  });
  EXPECT_EQ(removed, 1);
  EXPECT_TRUE(fs::exists(first));
  EXPECT_TRUE(fs::exists(other));
  EXPECT_FALSE(fs::exists(dead));
}
