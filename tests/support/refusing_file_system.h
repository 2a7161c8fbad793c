// A file system that lacks the no-replace rename or hard links, on any
// disk: this test program's own renameat2 and linkat stand in for the C
// library's (a program links them in by using RefusingFileSystem), and
// while a RefusingFileSystem lives they refuse as such a file system or
// kernel does. Every other call, and every call while none lives, goes on
// to the C library's. They count the calls they see, so that a test can
// tell which way the file service took.
#pragma once

namespace testenv {

class RefusingFileSystem {
 public:
  // `renameError`: what a rename with RENAME_NOREPLACE fails with (EINVAL:
  // a file system without the flag; ENOSYS: a kernel without renameat2;
  // 0: it goes through). `linkError`: what a hard link fails with (EPERM:
  // a file system without links; 0: it goes through). One at a time.
  RefusingFileSystem(int renameError, int linkError);
  ~RefusingFileSystem();
  RefusingFileSystem(const RefusingFileSystem&) = delete;
  RefusingFileSystem& operator=(const RefusingFileSystem&) = delete;

  // Calls since it began, refused or not: renames with RENAME_NOREPLACE,
  // and hard links.
  int NoReplaceRenames() const;
  int Links() const;
};

}  // namespace testenv
