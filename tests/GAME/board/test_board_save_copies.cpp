// Two copies of the game saving into one player folder at once (child
// processes forked from a board in play): new saves started at the same
// moment, many times over, and a copy held still in the middle of its save
// while the other saves. Every save is there, whole, under a number of its
// own; with one number left one save is written and the other refused as
// a full folder, writing nothing; a resumed save is written back under its
// own name; a new save cut off by a kill leaves only what the player
// folder's sweep removes, and a held one's file survives that sweep.
#include "GAME/config/player_files.h"
#include "tests/support/cut_write.h"
#include "tests/support/other_copies.h"
#include "tests/support/save_env.h"

using namespace savetest;

namespace {

// What a copy's save gives back: SavePuzzleState's result as its exit code,
// the board's save path as its report.
testenv::CopyWork SaveAs(Board& b, const std::string& dir, float regTa, bool fresh = true) {
  return [&b, dir, regTa, fresh](std::string* report) {
    if (fresh) b.savePath.clear();
    b.regTa = regTa;
    const int r = b.SavePuzzleState(dir.c_str(), 0);
    *report = b.savePath;
    return r;
  };
}

// The "regTa" of every entry of the folder (each must be a whole save);
// a temporary file or anything else left fails the test.
std::multiset<double> SavedTimes(const std::string& dir) {
  std::multiset<double> times;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    EXPECT_TRUE(GAME::IsSaveFileName(name) && name.find(".~") == std::string::npos) << name << " left";
    SAVED_GAME s;
    EXPECT_EQ(GAME::ReadSavedGame(e.path().c_str(), &s), SaveRead::kOk) << name;
    EXPECT_EQ(s.pieces.size(), 9u) << name;
    times.insert(s.regTa);
  }
  return times;
}

TEST_F(SaveTest, TwoCopiesSavingNewPuzzlesAtOnceKeepBothSaves) {
  Board& b = RoundTripBoard(*this, Playing(3, false));
  std::multiset<double> expected;
  std::vector<testenv::CopyResult> last;
  for (int round = 0; round < 50; ++round) {
    const float times[2] = {float(1000 + 2 * round), float(1001 + 2 * round)};
    last = testenv::StartTogether({SaveAs(b, dir_, times[0]), SaveAs(b, dir_, times[1])});
    for (int copy = 0; copy < 2; ++copy) {
      const testenv::CopyResult& r = last[size_t(copy)];
      ASSERT_EQ(r.code, Board::kSaveWritten) << "round " << round << " copy " << copy;
      SAVED_GAME s;
      ASSERT_EQ(GAME::ReadSavedGame(r.report.c_str(), &s), SaveRead::kOk) << r.report;
      EXPECT_EQ(s.regTa, times[copy]) << "round " << round << ": " << r.report << " holds the copy's own save";
      expected.insert(times[copy]);
    }
    ASSERT_NE(last[0].report, last[1].report) << "round " << round;
    ASSERT_EQ(SavedTimes(dir_), expected) << "round " << round << ": every save of every round is there";
  }
  // The last two load on a board.
  for (int copy = 0; copy < 2; ++copy) {
    Board& r = Make();
    ASSERT_EQ(r.LoadPuzzleState(last[size_t(copy)].report.data(), nullptr, 0), Board::kLoadOk);
    EXPECT_EQ(r.regTa, float(1098 + copy));
    EXPECT_EQ(r.savePath, last[size_t(copy)].report);
  }
}

TEST_F(SaveTest, TwoCopiesAtOnceWithOneNumberLeftWriteOneSaveAndRefuseTheOther) {
  Board& b = RoundTripBoard(*this, Playing(3, false));
  C_MAX_SAVES = 4;
  for (int round = 0; round < 20; ++round) {
    dir_ = testenv::FreshDir("one-left") + "/";
    testenv::WriteFile(Path(1), "earlier save 1");
    testenv::WriteFile(Path(2), "earlier save 2");
    const auto results = testenv::StartTogether({SaveAs(b, dir_, 1.0f), SaveAs(b, dir_, 2.0f)});
    const int winner = results[0].code == Board::kSaveWritten ? 0 : 1;
    ASSERT_EQ(results[size_t(winner)].code, Board::kSaveWritten) << "round " << round;
    EXPECT_EQ(results[size_t(winner)].report, Path(3));
    EXPECT_EQ(results[size_t(1 - winner)].code, Board::kSaveFolderFull) << "round " << round;
    EXPECT_EQ(results[size_t(1 - winner)].report, "") << "the refused copy has no save";
    EXPECT_EQ(testenv::ReadFile(Path(1)), "earlier save 1");
    EXPECT_EQ(testenv::ReadFile(Path(2)), "earlier save 2");
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.insert(e.path().filename());
    ASSERT_EQ(names, (std::set<std::string>{"1.pzl", "2.pzl", "3.pzl"})) << "round " << round;
    SAVED_GAME s;
    ASSERT_EQ(GAME::ReadSavedGame(Path(3).c_str(), &s), SaveRead::kOk);
    EXPECT_EQ(s.regTa, float(winner + 1)) << "round " << round;
  }
}

// One copy held still half-way through writing its save, or with it whole
// just before it takes its number, while the other copy saves a new puzzle
// and takes that number first.
TEST_F(SaveTest, ACopyHeldInItsSaveWhileTheOtherSavesKeepsBothSaves) {
  const struct {
    const char* moment;
    testenv::HeldWrite::SetHook set;
  } moments[] = {{"half-way", &ZOV::iFile::SetWriteFaultHookForTests},
                 {"before its number is taken", &ZOV::iFile::SetRenameHookForTests}};
  enum Held { kNewSave, kNewSaveOneNumberLeft, kResumedSave };
  Board& other = RoundTripBoard(*this, Playing(3, false));
  for (const auto& m : moments) {
    for (const Held held : {kNewSave, kNewSaveOneNumberLeft, kResumedSave}) {
      SCOPED_TRACE(std::string(m.moment) + ", held: " +
                   (held == kNewSave ? "a new save" : held == kNewSaveOneNumberLeft ? "a new save, one number left"
                                                                                    : "a resumed save"));
      dir_ = testenv::FreshDir("held") + "/";
      C_MAX_SAVES = held == kNewSaveOneNumberLeft ? 2 : 150;
      Board& b = held == kResumedSave ? Make() : RoundTripBoard(*this, Playing(3, false));
      if (held == kResumedSave) {
        other.savePath.clear();
        ASSERT_EQ(other.SavePuzzleState(dir_.c_str(), 0), Board::kSaveWritten);
        ASSERT_EQ(b.LoadPuzzleState(Path(1).data(), nullptr, 0), Board::kLoadOk);
      }
      testenv::HeldWrite copy(m.set, SaveAs(b, dir_, 1.0f, held != kResumedSave));
      ASSERT_TRUE(copy.Held());
      // The other copy's new save takes the number the held one found
      // free (or, for the resumed one, the next after its file).
      other.savePath.clear();
      other.regTa = 2.0f;
      ASSERT_EQ(other.SavePuzzleState(dir_.c_str(), 0), Board::kSaveWritten);
      const std::string otherPath = other.savePath;
      EXPECT_EQ(otherPath, Path(held == kResumedSave ? 2 : 1));
      const testenv::CopyResult r = copy.Finish();
      std::multiset<double> expected = {2.0};
      if (held == kNewSaveOneNumberLeft) {
        EXPECT_EQ(r.code, Board::kSaveFolderFull);
        EXPECT_EQ(r.report, "");
      } else {
        EXPECT_EQ(r.code, Board::kSaveWritten);
        EXPECT_EQ(r.report, Path(held == kResumedSave ? 1 : 2)) << "a resumed save keeps its name";
        expected.insert(1.0);
      }
      EXPECT_EQ(SavedTimes(dir_), expected);
      SAVED_GAME s;
      ASSERT_EQ(GAME::ReadSavedGame(otherPath.c_str(), &s), SaveRead::kOk);
      EXPECT_EQ(s.regTa, 2.0) << "the other copy's save is its own";
    }
  }
}

// The player folder's start-up sweep removes what a new save cut off by a
// kill left, and leaves the temporary file of a copy that is still saving.
TEST_F(SaveTest, ANewSaveCutOffLeavesWhatTheSweepRemovesAndALivingOnesFileStays) {
  Board& b = RoundTripBoard(*this, Playing(3, false));
  b.savePath.clear();
  const std::string temp = testenv::LeaveCutOffWrite(dir_, [&] { b.SavePuzzleState(dir_.c_str(), 0); });
  ASSERT_EQ(temp.rfind("1.pzl.~", 0), 0u) << temp;
  const auto sweep = [&] {
    testing::internal::CaptureStdout();
    const int removed = ZOV::ifile.RemoveStaleTempFiles(dir_.c_str(), GAME::PlayerFolderFiles());
    testing::internal::GetCapturedStdout();
    return removed;
  };
  EXPECT_EQ(sweep(), 1);
  EXPECT_TRUE(fs::is_empty(dir_));

  testenv::HeldWrite copy(&ZOV::iFile::SetRenameHookForTests, SaveAs(b, dir_, 3.0f));
  ASSERT_TRUE(copy.Held());
  EXPECT_EQ(sweep(), 0);
  const testenv::CopyResult r = copy.Finish();
  EXPECT_EQ(r.code, Board::kSaveWritten);
  EXPECT_EQ(r.report, Path(1));
  EXPECT_EQ(SavedTimes(dir_), std::multiset<double>{3.0});
}

}  // namespace
