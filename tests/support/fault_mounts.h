// A folder that refuses writes the way a disk does, whoever writes: a
// read-only mount of it, or a full file system in its place. Root ignores
// permission bits (CI runs the tests as root), but not these.
//
// Each acts only inside a private mount namespace that PrivateMounts makes
// for the calling process, which must be single-threaded: a child made for
// a program run (gamerun::GameRun::BeforeStart), just before the program
// starts. The rest of the machine, and the test itself, see the folder as
// it was; the test reads the child's view through /proc/<pid>/root (Seen).
// Each returns false, with a line on standard error, when the system
// refuses.
#pragma once

#include <errno.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>

#include "tests/support/test_env.h"

namespace faultmount {

namespace fs = std::filesystem;

inline bool Refused(const char* what, const std::string& path) {
  std::fprintf(stderr, "%s %s: %s\n", what, path.c_str(), std::strerror(errno));
  return false;
}

// A mount namespace of the calling process's own, its mounts private. An
// ordinary user gets it inside a user namespace of its own, as root of it.
inline bool PrivateMounts() {
  if (geteuid() != 0) {
    const uid_t uid = geteuid();
    const gid_t gid = getegid();
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return Refused("unshare", "user and mount namespace");
    testenv::WriteFile("/proc/self/setgroups", "deny");
    testenv::WriteFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1");
    testenv::WriteFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
  } else if (unshare(CLONE_NEWNS) != 0) {
    return Refused("unshare", "mount namespace");
  }
  if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return Refused("mount private", "/");
  return true;
}

// `folder` mounted read-only over itself: every file in it reads as
// before; nothing can be made, changed or removed there.
inline bool ReadOnly(const std::string& folder) {
  if (mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0) return Refused("bind", folder);
  if (mount(nullptr, folder.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0)
    return Refused("remount read-only", folder);
  return true;
}

// A small file system in place of `folder`, holding copies of its files
// (not of its subfolders), then filled to the last block with the file
// `filler`: files can still be made there, but no byte more written.
inline bool Full(const std::string& folder, const std::string& filler = "filler.bin") {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.is_regular_file()) files[e.path().filename().string()] = testenv::ReadFile(e.path().string());
  if (mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=1m,mode=0755") != 0) return Refused("mount tmpfs", folder);
  for (const auto& [name, bytes] : files) testenv::WriteFile(folder + "/" + name, bytes);
  const int fd = ::open((folder + "/" + filler).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return Refused("open", folder + "/" + filler);
  const std::string block(4096, 'f');
  size_t size = block.size();
  while (size > 0) {
    const ssize_t n = ::write(fd, block.data(), size);
    if (n < 0 && errno != ENOSPC) {
      ::close(fd);
      return Refused("fill", folder);
    }
    // Down to single bytes, so that not one is left.
    if (n <= 0) size /= 2;
  }
  ::close(fd);
  return true;
}

// `path` as process `pid` sees it in its own mount namespace.
inline std::string Seen(pid_t pid, const std::string& path) {
  return "/proc/" + std::to_string(pid) + "/root" + path;
}

}  // namespace faultmount
