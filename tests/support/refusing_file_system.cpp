#include "tests/support/refusing_file_system.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <stdexcept>

namespace testenv {
namespace {

std::atomic<bool> gOn{false};
std::atomic<int> gRenameError{0};
std::atomic<int> gLinkError{0};
std::atomic<int> gRenames{0};
std::atomic<int> gLinks{0};

using RenameAt2 = int (*)(int, const char*, int, const char*, unsigned int);
using LinkAt = int (*)(int, const char*, int, const char*, int);

// The C library's own, found past this program.
template <typename F>
F Next(const char* name) {
  static_assert(sizeof(F) == sizeof(void*));
  void* f = dlsym(RTLD_NEXT, name);
  if (f == nullptr) abort();
  return reinterpret_cast<F>(f);
}

}  // namespace

RefusingFileSystem::RefusingFileSystem(int renameError, int linkError) {
  if (gOn.exchange(true)) throw std::logic_error("one RefusingFileSystem at a time");
  gRenameError = renameError;
  gLinkError = linkError;
  gRenames = 0;
  gLinks = 0;
}

RefusingFileSystem::~RefusingFileSystem() { gOn = false; }

int RefusingFileSystem::NoReplaceRenames() const { return gRenames; }
int RefusingFileSystem::Links() const { return gLinks; }

}  // namespace testenv

using namespace testenv;

extern "C" int renameat2(int oldDir, const char* oldPath, int newDir, const char* newPath,
                         unsigned int flags) noexcept {
  static const RenameAt2 real = Next<RenameAt2>("renameat2");
  if (gOn && (flags & RENAME_NOREPLACE) != 0) {
    ++gRenames;
    if (const int err = gRenameError) {
      errno = err;
      return -1;
    }
  }
  return real(oldDir, oldPath, newDir, newPath, flags);
}

extern "C" int linkat(int oldDir, const char* oldPath, int newDir, const char* newPath, int flags) noexcept {
  static const LinkAt real = Next<LinkAt>("linkat");
  if (gOn) {
    ++gLinks;
    if (const int err = gLinkError) {
      errno = err;
      return -1;
    }
  }
  return real(oldDir, oldPath, newDir, newPath, flags);
}
