// The file service's atomic replace (a temporary file beside the target,
// locked while it is written, flushed unless asked not to, then renamed
// over it), its write of a new file that claims a free name without ever
// replacing anything, the clean-up of temporary files that killed writers
// left (beside a file at its next write, and the files a folder's caller
// names at start-up), and setting a damaged file aside.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "ST/file.h"
#include "ST/file_open.h"
#include "ST/text_cut.h"
#include "platform/sys.h"

namespace ZOV {

using namespace fileio;

namespace {

std::atomic<iFile::WriteFaultHook> gWriteFault{nullptr};
std::atomic<iFile::WriteFaultHook> gBeforeRename{nullptr};

// Temporary files of the atomic replace are named
// "<stem>.~<pid>.<6 letters or digits>", where <stem> is the target's name
// and <pid> the writer's process. A name longer than kTempStemBytes is cut
// to its first and last kTempStemBytes / 2 bytes, so that the whole name
// stays within a file name's limit and still ends as the target's does: a
// sweep that knows its files by their ending (the saves by ".pzl") sees a
// long name's temporary file as one of them.
constexpr size_t kTempStemBytes = 200;

std::string TempStem(const std::string& base) {
  if (base.size() <= kTempStemBytes) return base;
  constexpr size_t kHalf = kTempStemBytes / 2;
  return base.substr(0, kHalf) + base.substr(base.size() - kHalf);
}

// A name for a temporary file beside `base` that does not exist yet.
std::string TempName(const std::string& base, unsigned attempt) {
  static std::atomic<unsigned> counter{0};
  static const char kDigits[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  unsigned v = unsigned(::getpid()) * 2654435761u ^ (counter.fetch_add(1) * 40503u) ^ (attempt * 977u) ^
               unsigned(reinterpret_cast<uintptr_t>(&base));
  std::string tail;
  for (int i = 0; i < 6; ++i) {
    tail += kDigits[v % 36];
    v /= 36;
    v ^= 0x9E3779B9u * unsigned(i + 1);
  }
  return TempStem(base) + ".~" + std::to_string(::getpid()) + "." + tail;
}

// The writer's process id when `name` is a temporary file of `stem` as
// TempName makes them; 0 when it is not one.
pid_t TempOwner(const std::string& name, const std::string& stem) {
  const std::string head = stem + ".~";
  if (name.size() <= head.size() || name.compare(0, head.size(), head) != 0) return 0;
  size_t at = head.size();
  // TempName writes the id without leading zeros.
  if (name[at] == '0') return 0;
  long pid = 0;
  const size_t digits = at;
  while (at < name.size() && name[at] >= '0' && name[at] <= '9' && at - digits < 10) pid = pid * 10 + (name[at++] - '0');
  if (at == digits || at >= name.size() || name[at] != '.' || pid <= 0 || pid > 0x7FFFFFFF) return 0;
  const std::string tail = name.substr(at + 1);
  if (tail.size() != 6) return 0;
  for (char c : tail)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return 0;
  return pid_t(pid);
}

// The writer's process id when `name` is a temporary file of one of the
// files `own` names, as TempName makes them; 0 when it is not one. The stem
// is what stands before the last ".~" (the id and the tail hold none).
pid_t OwnTempOwner(const std::string& name, const iFile::OwnFiles& own) {
  const size_t mark = name.rfind(".~");
  if (mark == std::string::npos || mark == 0 || mark > kTempStemBytes) return 0;
  const std::string stem = name.substr(0, mark);
  bool ours = own.family != nullptr && own.family(stem);
  for (size_t i = 0; i < own.names.size() && !ours; ++i) ours = TempStem(own.names[i]) == stem;
  return ours ? TempOwner(name, stem) : 0;
}

// True when no process `pid` runs any more, as far as this process can
// tell: kill(2) sees the processes of its own process-id namespace only,
// which is why a temporary file is also removed only when its lock is free.
// This process's own files (of another thread's write) and those of a
// process we may not signal (another user's) count as running.
bool WriterGone(pid_t pid) {
  if (pid == ::getpid()) return false;
  return ::kill(pid, 0) != 0 && errno == ESRCH;
}

// True when `fd` and the entry `name` of the folder `dirFd` are one file.
bool SameFile(int dirFd, const std::string& name, int fd) {
  struct stat byName, byFd;
  return fstatat(dirFd, name.c_str(), &byName, AT_SYMLINK_NOFOLLOW) == 0 && fstat(fd, &byFd) == 0 &&
         byName.st_dev == byFd.st_dev && byName.st_ino == byFd.st_ino;
}

// Takes the writer's lock on the temporary file `name` that `fd` has just
// created. False when another process holds a lock on it already, which
// only a sweep that took it for a killed writer's does (it is about to
// remove it), or when the name no longer leads to it: the writer then
// starts again under another name. A file system that has no such locks
// lets the write go on unlocked (a sweep there removes nothing).
bool LockNewTemp(int dirFd, const std::string& name, int fd) {
  if (flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) return false;
  return SameFile(dirFd, name, fd);
}

// Removes the temporary file `name` of the folder `dirFd` when it is a
// regular file and its writer's lock is free at once; the lock is held
// until it is gone, so that it is never a living writer's file that goes.
bool RemoveUnlocked(int dirFd, const std::string& name) {
  struct stat st;
  if (fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) return false;
  // Read access is enough for a lock; a file its mode keeps us from
  // reading may still be opened for writing (neither truncates it).
  const int flags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  int fd = openat(dirFd, name.c_str(), O_RDONLY | flags);
  if (fd < 0 && errno == EACCES) fd = openat(dirFd, name.c_str(), O_WRONLY | flags);
  if (fd < 0) return false;
  bool removed = false;
  struct stat opened;
  if (fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0 &&
      SameFile(dirFd, name, fd))
    removed = unlinkat(dirFd, name.c_str(), 0) == 0;
  ::close(fd);
  return removed;
}

// How many of the removed names one log line lists.
constexpr size_t kNamesLogged = 5;

// Removes from the open folder `dirFd` the temporary files that writers
// left when they were killed: regular files named as TempName names them,
// of the files `own` names only, whose writer process no longer runs and
// whose lock is free. A living writer's file (another thread of this
// process, another running copy of the game, in this process-id namespace
// or another) is left alone, and so is anything that is not a regular
// file. At most `maxEntries` entries of the folder are looked at. One line
// names what was removed; `shown` is the folder as the line gives it.
int RemoveStaleTemps(int dirFd, const std::string& shown, const iFile::OwnFiles& own, size_t maxEntries) {
  const int listFd = openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listFd < 0) return 0;
  DIR* dir = fdopendir(listFd);
  if (dir == nullptr) {
    ::close(listFd);
    return 0;
  }
  std::vector<std::pair<std::string, pid_t>> stale;
  size_t looked = 0;
  bool cut = false;
  try {
    while (const dirent* e = readdir(dir)) {
      if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
      if (looked++ == maxEntries) {
        cut = true;
        break;
      }
      const pid_t owner = OwnTempOwner(e->d_name, own);
      if (owner == 0 || !WriterGone(owner)) continue;
      stale.emplace_back(e->d_name, owner);
    }
  } catch (const std::bad_alloc&) {
    cut = true;
  }
  closedir(dir);
  if (cut)
    plat::PrintLine("Temporary files looked for in the first " + std::to_string(maxEntries) + " entries of " +
                    LogQuote(shown) + " only");
  std::string removed;
  int count = 0;
  for (const auto& [name, owner] : stale) {
    if (!RemoveUnlocked(dirFd, name)) continue;
    if (size_t(count++) < kNamesLogged)
      removed += (count > 1 ? ", \"" : "\"") + LogQuote(name) + "\" (process " + std::to_string(owner) + ")";
  }
  if (count > 0) {
    if (size_t(count) > kNamesLogged) removed += " and " + std::to_string(count - int(kNamesLogged)) + " more";
    plat::PrintLine("Removed " + std::to_string(count) + " temporary file" + (count > 1 ? "s" : "") +
                    " left by a write that was cut off, in " + LogQuote(shown) + ": " + removed);
  }
  return count;
}

// The folder holding `h`'s file as log lines give it: the current folder
// by its path.
std::string ShownFolder(const Holder& h) {
  const std::string folder = h.shown.substr(0, h.shown.size() - h.base.size());
  if (!folder.empty()) return folder;
  const std::string current = plat::CurrentDir();
  return current.empty() ? std::string(".") : current;
}

// Errors of opening a folder to sweep that mean there is nothing to sweep
// (or that the opening rules refuse it, which the folder's users report).
bool NothingToSweep(int err) { return err == ENOENT || err == ENOTDIR || err == ELOOP; }

// The mode of a file that did not exist: what the process's umask leaves
// of read and write for everyone.
mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// A temporary file written whole, its writer's lock held until this ends.
struct TempFile {
  std::string name;  // in its folder
  int held = -1;     // a descriptor of it that keeps the lock
  TempFile() = default;
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  ~TempFile() {
    if (held >= 0) ::close(held);
  }
};

// Creates a temporary file of `stem` (TempName) in the folder `dirFd`,
// takes its writer's lock, gives it `mode`, writes `contents` into it
// (calling the write fault hook half-way), flushes it to disk when
// `toDisk`, and calls the rename hook once it is whole and closed.
// `shownFolder` is the folder as the hooks are given it ("" or ending in
// "/"). True with `out` holding the file and its lock; false with nothing
// left behind.
bool WriteTemp(int dirFd, const std::string& stem, const std::string& shownFolder, const std::string& contents,
               mode_t mode, bool toDisk, TempFile* out) {
  std::string temp;
  int fd = -1;
  for (unsigned attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = TempName(stem, attempt);
    fd = openat(dirFd, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && errno != EEXIST) return false;
    if (fd >= 0 && !LockNewTemp(dirFd, temp, fd)) {
      ::close(fd);
      fd = -1;
    }
  }
  if (fd < 0) return false;
  // From here until the rename or the removal the lock says that this
  // write is alive.
  fchmod(fd, mode);
  const std::string shownTemp = shownFolder + temp;
  const size_t half = contents.size() / 2;
  bool ok = WriteAll(fd, contents.data(), half);
  if (ok) {
    if (iFile::WriteFaultHook hook = gWriteFault.load()) ok = hook(shownTemp.c_str());
  }
  if (ok) ok = WriteAll(fd, contents.data() + half, contents.size() - half);
  if (ok && toDisk) ok = fsync(fd) == 0;
  // Closing `fd` reports late write errors, but would end the lock with it
  // (the last descriptor of the open file): `held`, a second one, keeps the
  // lock until the rename or the removal.
  const int held = fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (::close(fd) != 0 || held < 0) ok = false;
  if (ok) {
    if (iFile::WriteFaultHook hook = gBeforeRename.load()) ok = hook(shownTemp.c_str());
  }
  if (!ok) {
    unlinkat(dirFd, temp.c_str(), 0);
    if (held >= 0) ::close(held);
    return false;
  }
  out->name = temp;
  out->held = held;
  return true;
}

std::atomic<iFile::Claim> gFirstClaim{iFile::Claim::kNoReplaceRename};

// What claiming one name found.
enum class Claimed { kYes, kTaken, kFailed };

// Gives the whole temporary file `temp` of the folder `dirFd` the name
// `name` when nothing is there, never replacing anything, by the first
// way of `*way` and after it that the folder's file system has; `*way`
// moves on past the ways it lacks. kTaken: something is at the name.
Claimed ClaimName(int dirFd, const std::string& temp, const std::string& name, iFile::Claim* way) {
  const char* from = temp.c_str();
  const char* to = name.c_str();
  if (*way == iFile::Claim::kNoReplaceRename) {
    if (renameat2(dirFd, from, dirFd, to, RENAME_NOREPLACE) == 0) return Claimed::kYes;
    if (errno == EEXIST) return Claimed::kTaken;
    // EINVAL: the file system does not take the flag; ENOSYS: the kernel
    // has no renameat2.
    if (errno != EINVAL && errno != ENOSYS) return Claimed::kFailed;
    *way = iFile::Claim::kHardLink;
  }
  if (*way == iFile::Claim::kHardLink) {
    // A new link fails on any name that exists; once it stands, the
    // temporary name is dropped (a kill between leaves the file under both
    // names, and the sweep takes the temporary one, not the file).
    if (linkat(dirFd, from, dirFd, to, 0) == 0) {
      unlinkat(dirFd, from, 0);
      return Claimed::kYes;
    }
    if (errno == EEXIST) return Claimed::kTaken;
    // EPERM / EOPNOTSUPP: a file system without hard links.
    if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS) return Claimed::kFailed;
    *way = iFile::Claim::kPlaceholder;
  }
  // Neither: an empty file created at the name only when nothing is there
  // holds it, and the temporary file is renamed over that. Until the
  // rename (microseconds) a reader finds the name empty, and a kill in
  // between leaves it empty; nothing that was there is ever replaced.
  const int fd = openat(dirFd, to, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return errno == EEXIST ? Claimed::kTaken : Claimed::kFailed;
  if (renameat(dirFd, from, dirFd, to) == 0) {
    ::close(fd);
    return Claimed::kYes;
  }
  if (SameFile(dirFd, name, fd)) unlinkat(dirFd, to, 0);
  ::close(fd);
  return Claimed::kFailed;
}

// Whether `name` is a plain name of a file in a folder.
bool PlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

}  // namespace

void iFile::SetWriteFaultHookForTests(WriteFaultHook hook) { gWriteFault = hook; }
void iFile::SetRenameHookForTests(WriteFaultHook hook) { gBeforeRename = hook; }

// Writes `contents` to a temporary file beside `path`, flushes it to disk
// (unless `flush` is kNo) and renames it over `path`, so the old file stays
// whole until the new one is complete, and a link at the path is replaced
// rather than written through. The new file keeps the old one's
// permissions; a file we may not write (read-only) is left alone, as an
// in-place write would be, and so is anything that is not a regular file
// or a link.
bool iFile::ReplaceFile(const char* path, const std::string& contents, Flush flush) {
  Holder h;
  if (!OpenHolder(path, &h)) return false;
  const char* base = h.base.c_str();
  struct stat old;
  mode_t mode = 0;
  if (fstatat(h.fd, base, &old, AT_SYMLINK_NOFOLLOW) == 0) {
    if (S_ISREG(old.st_mode)) {
      if (faccessat(h.fd, base, W_OK, 0) != 0) return false;
      mode = old.st_mode & 07777;
    } else if (!S_ISLNK(old.st_mode)) {
      return false;
    }
  } else if (errno != ENOENT) {
    return false;
  }
  if (mode == 0) mode = NewFileMode();
  RemoveStaleTemps(h.fd, ShownFolder(h), OwnFiles{{h.base}}, SIZE_MAX);
  TempFile temp;
  if (!WriteTemp(h.fd, h.base, h.shown.substr(0, h.shown.size() - h.base.size()), contents, mode,
                 flush == Flush::kToDisk, &temp))
    return false;
  if (renameat(h.fd, temp.name.c_str(), h.fd, base) == 0) return true;
  unlinkat(h.fd, temp.name.c_str(), 0);
  return false;
}

void iFile::SetFirstClaimForTests(Claim first) { gFirstClaim = first; }

iFile::NewFile iFile::SaveNewData(const char* folder, const std::vector<std::string>& names, const void* data,
                                  int size, std::string* written) {
  if (written) written->clear();
  if (folder == nullptr || names.empty() || size < 0 || (data == nullptr && size > 0)) return NewFile::kFailed;
  for (const std::string& name : names)
    if (!PlainName(name)) return NewFile::kFailed;
  bool guarded = false;
  const int dirFd = OpenFolder(folder, &guarded);
  if (dirFd < 0) return NewFile::kFailed;
  NewFile result = NewFile::kFailed;
  TempFile temp;
  try {
    std::string prefix(folder);
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    const std::string contents(static_cast<const char*>(data), size_t(size));
    RemoveStaleTemps(dirFd, prefix.empty() ? plat::CurrentDir() : prefix, OwnFiles{names}, SIZE_MAX);
    if (WriteTemp(dirFd, names.front(), prefix, contents, NewFileMode(), true, &temp)) {
      result = NewFile::kAllTaken;
      Claim way = gFirstClaim.load();
      for (size_t i = 0; i < names.size() && result == NewFile::kAllTaken; ++i) {
        std::string path = prefix + names[i];
        const Claimed claimed = ClaimName(dirFd, temp.name, names[i], &way);
        if (claimed == Claimed::kYes) {
          result = NewFile::kWritten;
          if (written) written->swap(path);
        } else if (claimed == Claimed::kFailed) {
          result = NewFile::kFailed;
        }
      }
    }
  } catch (const std::bad_alloc&) {
    result = NewFile::kFailed;
  }
  // Unclaimed, the whole temporary file goes (under its lock).
  if (result != NewFile::kWritten && !temp.name.empty()) unlinkat(dirFd, temp.name.c_str(), 0);
  ::close(dirFd);
  return result;
}

int iFile::WriteInFileFirst(const char* path, const char* text) {
  Holder h;
  if (!OpenHolder(path, &h)) return 1;
  std::string old;
  int fd = OpenRegularForWrite(h, 0);
  if (fd < 0 && errno == ENOENT) {
    // Nothing there yet: the text alone becomes the file.
  } else if (fd < 0) {
    return 1;
  } else {
    ::close(fd);
    if (ReadRegularFile(path, &old) != ReadResult::kOk) return 1;
  }
  try {
    std::string contents = text ? text : "";
    if (!old.empty()) contents += '\n';
    contents += old;
    return ReplaceFile(path, contents, Flush::kToDisk) ? 0 : 1;
  } catch (const std::bad_alloc&) {
    return 1;
  }
}

int iFile::SaveBytes(const char* path, const void* data, int size, Flush flush) {
  if (path == nullptr || *path == '\0' || size < 0 || (data == nullptr && size > 0)) return 1;
  try {
    const std::string contents(static_cast<const char*>(data), size_t(size));
    return ReplaceFile(path, contents, flush) ? 0 : 1;
  } catch (const std::bad_alloc&) {
    return 1;
  }
}

int iFile::SaveData(const char* path, const void* data, int size) { return SaveBytes(path, data, size, Flush::kToDisk); }

int iFile::SaveDataUnflushed(const char* path, const void* data, int size) {
  return SaveBytes(path, data, size, Flush::kNo);
}

int iFile::RemoveStaleTempFiles(const char* folder, const OwnFiles& own, size_t maxEntries) {
  bool guarded = false;
  const int fd = OpenFolder(folder, &guarded);
  if (fd < 0) {
    if (!NothingToSweep(errno))
      plat::PrintLine("Temporary files not looked for in " + LogQuote(folder ? folder : "") + ": " +
                      std::strerror(errno));
    return 0;
  }
  const std::string shown = *folder != '\0' ? std::string(folder) : plat::CurrentDir();
  const int removed = RemoveStaleTemps(fd, shown, own, maxEntries);
  ::close(fd);
  return removed;
}

int iFile::RemoveStaleTempFilesOf(const char* path) {
  Holder h;
  if (!OpenHolder(path, &h)) {
    if (!NothingToSweep(errno))
      plat::PrintLine("Temporary files not looked for beside " + LogQuote(path ? path : "") + ": " +
                      std::strerror(errno));
    return 0;
  }
  return RemoveStaleTemps(h.fd, ShownFolder(h), OwnFiles{{h.base}}, kSweepEntries);
}

std::string iFile::SetAside(const char* path) {
  Holder h;
  if (!OpenHolder(path, &h)) return {};
  struct stat st;
  if (fstatat(h.fd, h.base.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return {};
  const std::string prefix = h.shown.substr(0, h.shown.size() - h.base.size());
  for (int i = 0; i < kSetAsideNames; ++i) {
    const std::string name = h.base + ".bad" + (i == 0 ? std::string() : "." + std::to_string(i));
    if (renameat2(h.fd, h.base.c_str(), h.fd, name.c_str(), RENAME_NOREPLACE) == 0) return prefix + name;
    if (errno == EEXIST) continue;
    if (errno != EINVAL && errno != ENOSYS) return {};
    // A file system without the no-replace rename: look first, then rename.
    if (fstatat(h.fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) continue;
    if (errno == ENOENT && renameat(h.fd, h.base.c_str(), h.fd, name.c_str()) == 0) return prefix + name;
    return {};
  }
  return {};
}

}  // namespace ZOV
