// The engine's file service, one global instance `ZOV::ifile`:
//  - single entries out of password-protected zip packs (traditional PKWARE
//    encryption, stored or deflated entries), one open pack and one read
//    buffer at a time;
//  - the pack selection (current pack name and its password) that the
//    texture, sprite, particle, sound and XML loaders consult: while a pack
//    is selected their resource names are entry names of that pack, with no
//    pack they are plain file paths relative to the current folder;
//  - plain files, raw record files and folders;
//  - a line log that stays off unless LogInit switches it on;
//  - a message box and opening a file with the desktop.
//
// Zip operations return 1 for success and -1 for failure; file operations
// return 0 for success and 1 for failure. Nothing throws.
//
// There is no lock: one thread at a time may select packs and read entries
// (the selection, the archive and the read buffer are single shared fields).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct zip;

namespace ZOV {

// One node of a singly linked list of names, as FindDir returns them. The
// caller owns the nodes and the values (new[] copies); FreeNameList frees a
// whole list.
template <class T>
struct JINVECPTR {
  int index = 0;
  T value{};
  JINVECPTR* next = nullptr;
};

void FreeNameList(JINVECPTR<char*>* head);

// What ZipFindFile learnt about the entry it stands on.
struct ZipEntryInfo {
  uint64_t index = 0;              // position of the entry in the pack
  uint64_t uncompressed_size = 0;  // length of the read buffer's contents
  uint64_t compressed_size = 0;
  uint32_t crc = 0;
  uint16_t compression_method = 0;  // 0 stored, 8 deflated
  uint16_t encryption_method = 0;   // 0 none, 1 traditional PKWARE
};

class iFile {
 public:
  // Entries declaring more than this are refused rather than allocated.
  static constexpr uint64_t kMaxEntrySize = uint64_t(256) << 20;
  // Longest entry name kept in the entry-name field (longer names are still
  // compared in full).
  static constexpr int kNameCapacity = 260;

  // Constant-initialised: usable from any other static initialiser.
  constexpr iFile() = default;
  ~iFile();
  iFile(const iFile&) = delete;
  iFile& operator=(const iFile&) = delete;

  // --- Zip packs -----------------------------------------------------------
  // Opens the pack file (closing the previously open one first).
  int ZipOpen(const char* pack);
  // Walks the open pack's entries for one whose stored name equals `name`
  // byte for byte (case-sensitive, "/" as stored). Prints "Zip not find
  // <name>" when no entry matches; an empty pack fails silently.
  int ZipFindFile(const char* name);
  // Reads the entry ZipFindFile stands on, whole, into a new read buffer of
  // uncompressed size + 1 bytes (the spare byte is 0, but readers use the
  // size). The entry's checksum is verified: a wrong password, damaged data
  // or a short read fails (-1) and leaves no buffer. A null password reads
  // unencrypted entries only.
  int ZipReadFile(const char* password);
  int ZipClearData();
  int ZipCloze();
  // Whether entry `name` of the selected pack can be read (pack and password
  // must both be selected). The pack is closed again on every path.
  int ZipJustGetMeFile(const char* name);
  // The pointers are stored, not copied: they must outlive the selection.
  void ZipSetCurrentPack(char* pack) { current_pack = pack; }
  void ZipSetCurrentPass(char* password) { current_pass = password; }

  // Reads entry `name` of `pack` into `out` in one step (open, find, read,
  // clear, close); 1 on success, -1 on any failure with `out` left empty.
  int ZipReadEntry(const char* pack, const char* name, const char* password, std::string* out);

  // --- Plain files ---------------------------------------------------------
  // Rules every reader and writer below follows:
  //  - Only a regular file is read or written: a folder, pipe, device or
  //    socket at the path is refused, and opening never waits on a pipe.
  //  - A write never goes through a link: a link at the path is replaced by
  //    the new file (atomic replace) or refused (append, truncation).
  //  - Below the user's documents folder (GetFolderPath), where the game
  //    keeps its per-user files, no link is followed at all: a link there,
  //    as the file or as any folder on the way to it, makes the path refused
  //    for reading and for writing. The documents folder itself may be one.

  // What reading a file found.
  enum class ReadResult {
    kOk,        // the whole regular file was read
    kMissing,   // nothing at the path (or a folder on the way is missing)
    kNotAFile,  // a folder, pipe, device or socket, or a refused link
    kFailed,    // a read error, no permission, or larger than kMaxEntrySize
  };
  // Reads the whole regular file into `out` (emptied first).
  ReadResult ReadRegularFile(const char* path, std::string* out);

  // True when a file or a folder exists at the path.
  bool CheckFileExist(const char* path);
  // Empties an existing regular file (0); 1 when it is missing, not a
  // regular file, a link, or cannot be opened.
  int CreateNewEmptyFile(const char* path);
  // The whole file in a new char[size + 1] ending in a 0 byte (delete[] it).
  // A missing file is created empty first; null when it cannot be read or
  // is not a regular file.
  char* FileRead(const char* path);
  // 0 when something existed at the path and was deleted (a link itself is
  // deleted, never its target); 1 otherwise.
  int FileDel(const char* path);
  // Appends the text, after a "\n" when the file is not empty. A link at
  // the path is refused (1).
  int WriteInFileBack(const char* path, const char* text);
  // Puts the text first, then "\n" when the old contents were not empty,
  // then the old contents. Replaces the file atomically; a link at the path
  // is refused (1), as is anything that is not a regular file.
  int WriteInFileFirst(const char* path, const char* text);
  // Writes `size` raw bytes as the whole file, atomically (a temporary file
  // in the same folder, flushed, then renamed over the old one, so a link at
  // the path is replaced, never written through). Fails (1) on an existing
  // file that may not be written, and on a folder, pipe, device or socket.
  // The temporary file is "<name>.~<process id>.<6 letters or digits>",
  // locked by the writer until the rename (see below); one of the same file
  // left by a writer process that no longer runs (killed during a write) is
  // removed by the next write of that file, and by RemoveStaleTempFiles of
  // its folder when that names the file.
  int SaveData(const char* path, const void* data, int size);
  // SaveData without the flush to disk before the rename (which costs some
  // milliseconds a write): a reader still finds the old contents or the new
  // ones whole, never half, but a power cut soon after may leave the file
  // old, empty or missing. Only for data whose loss on a power cut does not
  // matter, such as a view of the running program rewritten every frame;
  // whatever a player keeps goes through SaveData.
  int SaveDataUnflushed(const char* path, const void* data, int size);
  // What writing a new file did.
  enum class NewFile {
    kWritten,   // written whole under one of the names
    kAllTaken,  // something was at every name: nothing written, nothing left
    kFailed,    // not written, nothing left (a write or claim error, bad arguments)
  };
  // Writes `size` raw bytes as a new file of the folder `folder` ("" the
  // current folder), whole and flushed to disk as SaveData writes, under
  // the first of `names` (plain file names) at which nothing exists: a
  // file, folder, pipe or link (dangling or not) takes its name, and so
  // does whatever another process (another copy of the game) puts there
  // while this write lasts. The temporary file is SaveData's, named for
  // names[0], and a name is claimed only once it is whole, by a step that
  // never replaces what is there (see Claim); a name found taken passes
  // the claim on to the next. On kWritten `written` gets the folder, a "/"
  // when it has none at its end, and the name.
  NewFile SaveNewData(const char* folder, const std::vector<std::string>& names, const void* data, int size,
                      std::string* written);
  // How SaveNewData claims a name, each the fallback of the one before on
  // a file system that lacks it:
  //  - kNoReplaceRename: renameat2(RENAME_NOREPLACE) of the temporary file
  //    (refused, EINVAL, by a file system without it);
  //  - kHardLink: a hard link to the temporary file at the name, then the
  //    temporary name dropped (refused, EPERM, where there are no links);
  //  - kPlaceholder: an empty file created at the name only when nothing
  //    is there (O_EXCL), then the temporary file renamed over it. Until
  //    that rename a reader finds the name empty, and a kill between the
  //    two leaves it so.
  // Every way fails on a name that exists, so two writers never take one
  // name, and neither replaces a file it did not write.
  enum class Claim { kNoReplaceRename, kHardLink, kPlaceholder };
  // Test seam: claims start at `first`, as on a file system without the
  // ways before it.
  static void SetFirstClaimForTests(Claim first);
  // Reads up to `size` raw bytes from the start of the regular file; a short
  // file leaves the rest of `data` untouched.
  int LoadData(const char* path, void* data, int size);

  // How many names SetAside tries: "<path>.bad", then "<path>.bad.1" up to
  // "<path>.bad.<kSetAsideNames - 1>".
  static constexpr int kSetAsideNames = 100;
  // Moves a damaged file (or whatever is at the path: a folder, a link)
  // aside under the first of those names that is free, never replacing
  // anything. Returns the path it now has; "" when nothing was at the path,
  // every name was taken, or the rename failed (it then stays where it is).
  std::string SetAside(const char* path);

  // --- Temporary files left by killed writers -----------------------------
  // A writer killed during a write leaves its temporary file behind: a
  // regular file "<name>.~<process id>.<6 letters or digits>" whose process
  // no longer runs. While a write lasts, its writer holds an exclusive
  // flock(2) lock on the temporary file, from just after creating it until
  // the rename or the removal; the lock ends with the writer, however it
  // ends, and it is seen by every process that shares the folder, whatever
  // process-id namespace it runs in (kill(2) sees only its own).
  //
  // The two calls below remove a temporary file only when it is one of a
  // file that the caller names as written there (a sweep never removes a
  // file that merely has the shape, such as a user's
  // "photo.jpg.~4242.edited"), its writer process no longer runs as far as
  // this process can tell (this process's own and those of a process it
  // may not signal, another user's, count as running), and the lock on it
  // is free at once; the lock is held while the file is removed. Anything
  // else stays: a look-alike name (an id with a leading zero, a tail of
  // another length or with capitals), a link, a folder. Each call logs one
  // line naming what it removed (nothing when it removed nothing).
  //
  // The files a folder's sweep cleans up after: the names of the files the
  // game writes there, each exactly, and a family of such names (a test
  // that answers for a whole name, such as "any name ending in .pzl"). A
  // temporary file carries a name of more than 200 bytes cut to its first
  // 100 and its last 100 bytes; exact names are matched as their temporary
  // files carry them, and a family is asked about what the temporary file
  // carries, so a family that goes by a name's ending answers for long
  // names too.
  struct OwnFiles {
    std::vector<std::string> names;
    bool (*family)(const std::string& name) = nullptr;
  };
  // The most entries of one folder RemoveStaleTempFiles looks at ("." and
  // ".." not counted), so that a folder of millions of entries cannot hold
  // start-up for long; a folder cut short there says so in a line, and the
  // rest waits for the next call.
  static constexpr size_t kSweepEntries = 100000;
  // Removes such files of the files `own` names from the folder (not from
  // its sub-folders); returns how many. Nothing there, a file, or (below
  // the documents folder) a link in place of the folder is left alone
  // quietly; a folder that cannot be read is logged and left alone.
  int RemoveStaleTempFiles(const char* folder, const OwnFiles& own, size_t maxEntries = kSweepEntries);
  // Removes such files of the one file at `path` from its folder; returns
  // how many.
  int RemoveStaleTempFilesOf(const char* path);

  // --- Folders -------------------------------------------------------------
  // What is at the path itself: a link is never followed, so a link, to a
  // folder or dangling, is kLink. kOther is a file, pipe, device or socket.
  enum class PathKind { kNothing, kFolder, kLink, kOther };
  static PathKind WhatIsAt(const char* path);
  // 0 created (one level), 1 something exists there already, 2 failed.
  int CreateDir(const char* path);
  // Deletes the folder and everything in it. Symbolic links inside are
  // removed, never followed; an empty path, the root and a path that is
  // itself a link are refused. True when everything was removed.
  bool DirDel(const char* path);
  // Lists the folder's entries matching a Windows-style mask ("*.*" every
  // entry, "*.pzl" a suffix; case-insensitive): mode 0 every entry, mode 1
  // folders only (below the documents folder a link to a folder is not
  // one), other modes nothing. Names are taken in case-insensitive order;
  // each new node goes to the head, so the head holds the last name with
  // the highest index. Null when nothing was kept or on failure.
  JINVECPTR<char*>* FindDir(const char* dir, const char* mask, int mode);
  // The current folder, in a buffer of this object (overwritten next call).
  char* GetCurrentDir();
  // Changes the current folder; returns 0 whatever happened.
  int SetCurrentDir(const char* path);
  // The user's documents folder in a new char[] (delete[] it); null if none.
  char* GetFolderPath();
  // Makes the program's own folder the current folder; returns 0.
  int SetGameDir();

  // --- Messages, shell and log -----------------------------------------------
  int ShowMessage(const char* text, const char* caption);
  // Opens a file of the current folder with the desktop's default program.
  // Only a plain existing file name is accepted (no folders, no options).
  bool fOpenURL(const char* path);
  int LogInit(const char* name, const char* folder);
  int Log(const char* text, bool back);
  int Log(char* text, bool back);
  int Log(int value, bool back);
  int Log(float value, bool back);
  int Log(char* a, char* b, bool back);
  int Log(char* a, int value, bool back);
  int Log(char* a, float value, bool back);
  iFile& operator<<(char* text);
  iFile& operator<<(const char* text);
  iFile& operator<<(int value);
  iFile& operator<<(float value);
  iFile& operator>>(char* text);
  iFile& operator>>(int value);
  iFile& operator>>(float value);

  // Test seam for the atomic replace: called once the temporary file holds
  // half of the new contents. Returning false makes the write fail there.
  using WriteFaultHook = bool (*)(const char* temp_path);
  static void SetWriteFaultHookForTests(WriteFaultHook hook);
  // The same, called once the temporary file is whole and closed, just
  // before the rename (SaveNewData: before its name is claimed).
  static void SetRenameHookForTests(WriteFaultHook hook);

  // The selection and the last read, read directly by the loaders.
  char* current_pack = nullptr;
  char* current_pass = nullptr;
  char* read_buffer = nullptr;
  ZipEntryInfo file_info;

  // The name of the entry last examined by ZipFindFile (at most 259 bytes).
  const char* EntryName() const { return entry_name_; }
  bool IsPackOpen() const { return archive_ != nullptr; }

 private:
  int WriteLine(const std::string& line, bool back);
  // Whether the atomic replace flushes the new file to disk before the
  // rename.
  enum class Flush { kToDisk, kNo };
  bool ReplaceFile(const char* path, const std::string& contents, Flush flush);
  int SaveBytes(const char* path, const void* data, int size, Flush flush);

  char folder_[kNameCapacity] = {};
  bool log_on_ = false;
  char* log_name_ = nullptr;
  char* log_folder_ = nullptr;
  char entry_name_[kNameCapacity] = {};
  bool has_entry_ = false;
  zip* archive_ = nullptr;
};

extern iFile ifile;

}  // namespace ZOV
