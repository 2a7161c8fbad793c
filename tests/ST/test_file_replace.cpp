// The file service's two atomic replaces, the one flushed to disk before the
// rename (SaveData) and the one that is not (SaveDataUnflushed), on the same
// table of cases: both write the whole contents or leave the old file
// whole, replace a link instead of writing through it, keep a file's
// permissions, refuse what is not a regular file, and leave no temporary
// file behind. Then the write of a new file under the first free of some
// names (SaveNewData), by each of its ways to claim a name: it replaces
// nothing, not even what another writer puts there while it writes, and
// two writers at once both keep their files. Last, the same write where the
// file system itself refuses the ways it lacks.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "ST/file.h"
#include "tests/support/other_copies.h"
#include "tests/support/refusing_file_system.h"
#include "tests/support/test_env.h"

namespace fs = std::filesystem;
using ZOV::ifile;

namespace {

struct Writer {
  const char* name;
  int (ZOV::iFile::*write)(const char*, const void*, int);
};

class AtomicWriters : public ::testing::TestWithParam<Writer> {
 protected:
  int Write(const std::string& path, const std::string& data) {
    return (ifile.*GetParam().write)(path.c_str(), data.data(), int(data.size()));
  }
  static long Entries(const std::string& dir) {
    return long(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
  }
};

TEST_P(AtomicWriters, WriteTheWholeContentsAndRefuseBadArguments) {
  const std::string d = testenv::FreshDir(std::string("whole-") + GetParam().name);
  const std::string f = d + "/view.txt";
  const std::string text(5000, 'x');
  ASSERT_EQ(Write(f, text), 0);
  EXPECT_EQ(testenv::ReadFile(f), text);
  ASSERT_EQ(Write(f, "shorter"), 0);
  EXPECT_EQ(testenv::ReadFile(f), "shorter");
  EXPECT_EQ(Write(f, ""), 0);
  EXPECT_EQ(testenv::ReadFile(f), "");
  EXPECT_EQ(Entries(d), 1) << "no temporary file is left";

  EXPECT_EQ(Write(d + "/no/such/file", "x"), 1);
  EXPECT_EQ(Write("", "x"), 1);
  EXPECT_EQ((ifile.*GetParam().write)(f.c_str(), "x", -1), 1);
  EXPECT_EQ((ifile.*GetParam().write)(f.c_str(), nullptr, 3), 1);
  fs::create_directory(d + "/folder");
  EXPECT_EQ(Write(d + "/folder", "x"), 1);
  EXPECT_TRUE(fs::is_directory(d + "/folder"));
}

TEST_P(AtomicWriters, ReplaceALinkAndKeepAFilesPermissions) {
  const std::string d = testenv::FreshDir(std::string("link-") + GetParam().name);
  testenv::WriteFile(d + "/precious.txt", "keep");
  fs::create_symlink(d + "/precious.txt", d + "/link");
  ASSERT_EQ(Write(d + "/link", "new"), 0);
  EXPECT_FALSE(fs::is_symlink(d + "/link"));
  EXPECT_EQ(testenv::ReadFile(d + "/link"), "new");
  EXPECT_EQ(testenv::ReadFile(d + "/precious.txt"), "keep");

  testenv::WriteFile(d + "/p.txt", "old");
  chmod((d + "/p.txt").c_str(), 0640);
  ASSERT_EQ(Write(d + "/p.txt", "new"), 0);
  struct stat st;
  ASSERT_EQ(stat((d + "/p.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// A write that fails half-way leaves the old file whole and no temporary
// file; one killed half-way leaves the old file whole too.
TEST_P(AtomicWriters, AnInterruptedWriteKeepsTheOldContents) {
  const std::string d = testenv::FreshDir(std::string("cut-") + GetParam().name);
  const std::string f = d + "/view.txt";
  const std::string old(1000, 'o');
  const std::string fresh(2000, 'n');
  testenv::WriteFile(f, old);
  ZOV::iFile::SetWriteFaultHookForTests([](const char*) { return false; });
  EXPECT_EQ(Write(f, fresh), 1);
  ZOV::iFile::SetWriteFaultHookForTests(nullptr);
  EXPECT_EQ(testenv::ReadFile(f), old);
  EXPECT_EQ(Entries(d), 1) << "the temporary file is removed";

  EXPECT_EXIT(
      {
        ZOV::iFile::SetWriteFaultHookForTests([](const char*) -> bool { _exit(7); });
        Write(f, fresh);
      },
      ::testing::ExitedWithCode(7), "");
  EXPECT_EQ(testenv::ReadFile(f), old);
  ASSERT_EQ(Write(f, fresh), 0);
  EXPECT_EQ(testenv::ReadFile(f), fresh);
  EXPECT_EQ(Entries(d), 1) << "the killed writer's temporary file is removed";
}

INSTANTIATE_TEST_SUITE_P(BothReplaces, AtomicWriters,
                         ::testing::Values(Writer{"flushed", &ZOV::iFile::SaveData},
                                           Writer{"unflushed", &ZOV::iFile::SaveDataUnflushed}),
                         [](const ::testing::TestParamInfo<Writer>& info) { return std::string(info.param.name); });

// ---- a new file under the first free name

using NewFile = ZOV::iFile::NewFile;
using Claim = ZOV::iFile::Claim;

struct Way {
  const char* name;
  Claim claim;
};
void PrintTo(const Way& w, std::ostream* os) { *os << w.name; }

// Every case runs with the claim starting at each way in turn, as on file
// systems that lack the ways before it.
class NewFiles : public ::testing::TestWithParam<Way> {
 protected:
  void SetUp() override { ZOV::iFile::SetFirstClaimForTests(GetParam().claim); }
  void TearDown() override { ZOV::iFile::SetFirstClaimForTests(Claim::kNoReplaceRename); }
  static NewFile New(const std::string& dir, const std::vector<std::string>& names, const std::string& data,
                     std::string* written) {
    return ifile.SaveNewData(dir.c_str(), names, data.data(), int(data.size()), written);
  }
  static std::set<std::string> Entries(const std::string& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
  }
};

TEST_P(NewFiles, TakeTheFirstFreeNameReplaceNothingAndRefuseWhenNoneIsLeft) {
  const std::string d = testenv::FreshDir(std::string("new-") + GetParam().name);
  testenv::WriteFile(d + "/a", "old a");
  fs::create_symlink(d + "/nowhere", d + "/b");
  fs::create_directory(d + "/c");
  const std::vector<std::string> names = {"a", "b", "c", "d", "e"};
  std::string written;
  ASSERT_EQ(New(d, names, "first", &written), NewFile::kWritten);
  EXPECT_EQ(written, d + "/d");
  ASSERT_EQ(New(d + "/", names, std::string(3000, 's'), &written), NewFile::kWritten);
  EXPECT_EQ(written, d + "/e") << "a folder given with its \"/\" gets no second one";
  EXPECT_EQ(testenv::ReadFile(d + "/d"), "first");
  EXPECT_EQ(testenv::ReadFile(d + "/e"), std::string(3000, 's'));
  const mode_t mask = umask(0);
  umask(mask);
  struct stat st;
  ASSERT_EQ(stat((d + "/d").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0666u & ~mask);
  EXPECT_EQ(st.st_nlink, 1u) << "no second name is left to the file";

  // Every name taken: nothing is written, nothing is left.
  EXPECT_EQ(New(d, names, "third", &written), NewFile::kAllTaken);
  EXPECT_EQ(written, "");
  EXPECT_EQ(Entries(d), (std::set<std::string>{"a", "b", "c", "d", "e"}));
  EXPECT_EQ(testenv::ReadFile(d + "/a"), "old a");
  EXPECT_TRUE(fs::is_symlink(d + "/b"));
  EXPECT_FALSE(fs::exists(d + "/nowhere"));
  EXPECT_TRUE(fs::is_directory(d + "/c"));
  EXPECT_EQ(testenv::ReadFile(d + "/d"), "first");

  // Bad arguments write nothing.
  for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
           {}, {"x/y"}, {".."}, {"."}, {""}, {"f", "g/h"}})
    EXPECT_EQ(New(d, bad, "x", &written), NewFile::kFailed) << bad.size();
  EXPECT_EQ(New(d + "/missing", {"f"}, "x", &written), NewFile::kFailed);
  EXPECT_EQ(ifile.SaveNewData(d.c_str(), {"f"}, "x", -1, &written), NewFile::kFailed);
  EXPECT_EQ(ifile.SaveNewData(d.c_str(), {"f"}, nullptr, 2, &written), NewFile::kFailed);
  EXPECT_EQ(Entries(d), (std::set<std::string>{"a", "b", "c", "d", "e"}));
}

// A writer held still in the middle of its write, or with its temporary
// file whole just before its claim, while another one takes the name it
// meant to take: it takes the next free one, or, with none left, writes
// nothing; the other's file stays as written.
TEST_P(NewFiles, AWriterHeldWhileAnotherTakesItsNameTakesTheNextOne) {
  const struct {
    const char* moment;
    testenv::HeldWrite::SetHook set;
  } moments[] = {{"half-way", &ZOV::iFile::SetWriteFaultHookForTests},
                 {"before the claim", &ZOV::iFile::SetRenameHookForTests}};
  for (const auto& m : moments) {
    for (const bool oneLeft : {false, true}) {
      SCOPED_TRACE(std::string(m.moment) + (oneLeft ? ", one name left" : ", two names"));
      const std::string d = testenv::FreshDir(std::string("held-") + GetParam().name);
      const std::vector<std::string> names =
          oneLeft ? std::vector<std::string>{"1.pzl"} : std::vector<std::string>{"1.pzl", "2.pzl"};
      testenv::HeldWrite held(m.set, [&](std::string* report) {
        const NewFile r = New(d, names, "held writer", report);
        return int(r);
      });
      ASSERT_TRUE(held.Held());
      std::string written;
      ASSERT_EQ(New(d, names, "other writer", &written), NewFile::kWritten);
      EXPECT_EQ(written, d + "/1.pzl");
      const testenv::CopyResult r = held.Finish();
      EXPECT_EQ(testenv::ReadFile(d + "/1.pzl"), "other writer");
      if (oneLeft) {
        EXPECT_EQ(r.code, int(NewFile::kAllTaken));
        EXPECT_EQ(Entries(d), std::set<std::string>{"1.pzl"}) << "nothing is left";
      } else {
        EXPECT_EQ(r.code, int(NewFile::kWritten));
        EXPECT_EQ(r.report, d + "/2.pzl");
        EXPECT_EQ(testenv::ReadFile(d + "/2.pzl"), "held writer");
        EXPECT_EQ(Entries(d), (std::set<std::string>{"1.pzl", "2.pzl"}));
      }
    }
  }
}

// Two writers let go at the same moment, many times over, into one folder:
// every file each wrote is there, whole, under a name of its own.
TEST_P(NewFiles, TwoWritersAtOnceBothKeepTheirFiles) {
  const std::string d = testenv::FreshDir(std::string("together-") + GetParam().name);
  std::vector<std::string> names;
  for (int n = 1; n < 150; ++n) names.push_back(std::to_string(n) + ".pzl");
  std::set<std::string> expected;
  for (int round = 0; round < 50; ++round) {
    std::vector<testenv::CopyWork> works;
    std::vector<std::string> texts;
    for (int copy = 0; copy < 2; ++copy) {
      texts.push_back("round " + std::to_string(round) + " copy " + std::to_string(copy) + " " +
                      std::string(size_t(500 + 300 * copy), 'x'));
      const std::string text = texts.back();
      works.push_back([&, text](std::string* report) { return int(New(d, names, text, report)); });
    }
    const std::vector<testenv::CopyResult> results = testenv::StartTogether(works);
    for (int copy = 0; copy < 2; ++copy) {
      ASSERT_EQ(results[size_t(copy)].code, int(NewFile::kWritten)) << "round " << round << " copy " << copy;
      EXPECT_EQ(testenv::ReadFile(results[size_t(copy)].report), texts[size_t(copy)]) << "round " << round;
      expected.insert(texts[size_t(copy)]);
    }
    ASSERT_NE(results[0].report, results[1].report) << "round " << round;
    std::set<std::string> found;
    for (const auto& e : fs::directory_iterator(d)) found.insert(testenv::ReadFile(e.path().string()));
    ASSERT_EQ(found, expected) << "round " << round << ": every file written is there";
    ASSERT_EQ(Entries(d).size(), expected.size()) << "round " << round << ": and nothing else";
  }
}

INSTANTIATE_TEST_SUITE_P(EachWay, NewFiles,
                         ::testing::Values(Way{"norename", Claim::kNoReplaceRename}, Way{"hardlink", Claim::kHardLink},
                                           Way{"placeholder", Claim::kPlaceholder}),
                         [](const ::testing::TestParamInfo<Way>& info) { return std::string(info.param.name); });

// The claim starting at its first way, on a file system that refuses the
// no-replace rename (EINVAL; ENOSYS from a kernel without renameat2) and
// perhaps hard links too (EPERM): the refusal is the cue to take the next
// way, which then claims every later name; the new file is written whole
// under the first free name, and the file at the name taken stays. Any
// other error of the rename is a failed write that leaves nothing.
TEST(NewFilesOnARefusingFileSystem, TakeTheNextWayAndReplaceNothing) {
  const struct {
    const char* fileSystem;
    int renameError;
    int linkError;
    NewFile result;
    int links;  // hard links tried: at the name taken, then at the free one
  } cases[] = {
      {"no no-replace rename", EINVAL, 0, NewFile::kWritten, 2},
      {"no renameat2", ENOSYS, 0, NewFile::kWritten, 2},
      {"neither no-replace rename nor hard links", EINVAL, EPERM, NewFile::kWritten, 1},
      {"a rename that fails", EIO, 0, NewFile::kFailed, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fileSystem);
    const std::string d = testenv::FreshDir("refusing");
    testenv::WriteFile(d + "/1.pzl", "another save");
    const std::string save = "<Save>" + std::string(4000, 's') + "</Save>";
    std::string written;
    NewFile result;
    int renames = 0, links = 0;
    {
      const testenv::RefusingFileSystem refusing(c.renameError, c.linkError);
      result = ifile.SaveNewData(d.c_str(), {"1.pzl", "2.pzl", "3.pzl"}, save.data(), int(save.size()), &written);
      renames = refusing.NoReplaceRenames();
      links = refusing.Links();
    }
    EXPECT_EQ(renames, 1) << "the rename was refused once, and not tried again at the next name";
    EXPECT_EQ(links, c.links);
    ASSERT_EQ(result, c.result);
    EXPECT_EQ(testenv::ReadFile(d + "/1.pzl"), "another save");
    std::set<std::string> entries;
    for (const auto& e : fs::directory_iterator(d)) entries.insert(e.path().filename().string());
    if (c.result == NewFile::kWritten) {
      EXPECT_EQ(written, d + "/2.pzl");
      EXPECT_EQ(testenv::ReadFile(d + "/2.pzl"), save);
      struct stat st;
      ASSERT_EQ(stat((d + "/2.pzl").c_str(), &st), 0);
      EXPECT_EQ(st.st_nlink, 1u) << "no second name is left to the file";
      EXPECT_EQ(entries, (std::set<std::string>{"1.pzl", "2.pzl"}));
    } else {
      EXPECT_EQ(written, "");
      EXPECT_EQ(entries, std::set<std::string>{"1.pzl"}) << "nothing is left";
    }
  }
}

}  // namespace
