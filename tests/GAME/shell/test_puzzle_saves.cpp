// The scene manager on the recording backend, built by the real loader from
// the built packs: what leaving a puzzle, Ctrl+Q and closing the window
// write, a save resumed from the saves tab (also one made at another screen
// size), and a save that fails keeping the puzzle in play with its box.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "GAME/board/resolution_message.h"
#include "GAME/board/score.h"
#include "GAME/config/config_tables.h"
#include "GAME/shell/faq_screen.h"
#include "GAME/shell/frame_group.h"
#include "GAME/shell/play_panel.h"
#include "GAME/shell/puzzle_book.h"
#include "GAME/shell/questions.h"
#include "GAME/shell/save_panel.h"
#include "GAME/shell/setup_strip.h"
#include "GAME/ui/shared_assets.h"
#include "ST/button.h"
#include "ST/button_layout.h"
#include "ST/file.h"
#include "ST/font.h"
#include "ST/slider.h"
#include "platform/sys.h"
#include "tests/support/draw_record.h"
#include "tests/support/puzzle_env.h"
#include "tests/support/text_record.h"

namespace scenetest {
namespace {

using Board = GAME::PUZZLE_PIECES_SYSTEM;
using Puzzle = GAME::PUZZLE;


class SceneManager : public PuzzleEnv {};

TEST_F(SceneManager, SaveQuestionYesSavesAndTheSavesTabResumesIt) {
  WriteCatalogue({{Picture("01"), Picture("02")}});
  Load();
  Key(plat::VK_RETURN);
  ASSERT_TRUE(WaitForPlay());
  ASSERT_TRUE(JoinFirstTwo());
  Key(plat::VK_ESCAPE);
  Key(plat::VK_RETURN);
  ASSERT_NE(scene->saveQuestion, nullptr) << "something was joined";
  Key(plat::VK_RETURN);
  EXPECT_EQ(scene->state, Puzzle::kMenu);
  EXPECT_EQ(Saves().size(), 1u);
  EXPECT_TRUE(scene->hasSaves);
  EXPECT_TRUE(scene->book->SavesShown());
  scene->ActivateButton(GAME::PUZZLE_BOOK::kSavesTab);
  EXPECT_EQ(scene->category, Puzzle::kSavesCategory);
  EXPECT_FALSE(scene->buttonCut->active);
  Key(plat::VK_RETURN);
  ASSERT_EQ(scene->state, Puzzle::kPlay);
  EXPECT_EQ(scene->board->state, Board::kStatePlay);
  EXPECT_EQ(scene->board->regCg, 1);
  EXPECT_EQ(scene->faqWindow, nullptr);
}

TEST_F(SceneManager, ASaveGoneFromDiskLeavesTheMenuAsItWas) {
  WriteCatalogue({{Picture("01"), Picture("02")}});
  Load();
  Key(plat::VK_RETURN);
  ASSERT_TRUE(WaitForPlay());
  ASSERT_TRUE(JoinFirstTwo());
  Key(plat::VK_ESCAPE);
  Key(plat::VK_RETURN);
  Key(plat::VK_RETURN);
  ASSERT_EQ(Saves().size(), 1u);
  fs::remove(playerDir + Saves()[0]);
  scene->ActivateButton(GAME::PUZZLE_BOOK::kSavesTab);
  Key(plat::VK_RETURN);
  EXPECT_EQ(scene->state, Puzzle::kMenu);
  EXPECT_EQ(scene->board, nullptr) << "the board of the failed resume is deleted";
}

// A save made at another screen size, resumed from the saves tab: the
// question over it shows the saved score, answers only its buttons (Escape
// or Enter under it opens no quit question and leaves it open), Cancel goes
// back to the menu with the save kept, and OK plays on, where Escape asks
// again.
TEST_F(SceneManager, TheScreenSizeQuestionOfAResumedSaveAnswersOnlyItsButtons) {
  WriteCatalogue({{Picture("01"), Picture("02")}});
  Load();
  Key(plat::VK_RETURN);
  ASSERT_TRUE(WaitForPlay());
  ASSERT_TRUE(JoinFirstTwo());
  const int score = scene->board->regSc;
  ASSERT_GT(score, 0);
  Key(plat::VK_ESCAPE);
  Key(plat::VK_RETURN);
  Key(plat::VK_RETURN);
  ASSERT_EQ(scene->state, Puzzle::kMenu);
  ASSERT_EQ(Saves().size(), 1u);
  const std::string save = playerDir + Saves()[0];
  std::string text = testenv::ReadFile(save);
  const size_t at = text.find("regRes=\"");
  ASSERT_NE(at, std::string::npos);
  text.replace(at, text.find('"', at + 8) - at + 1, "regRes=\"480000\"");
  testenv::WriteFile(save, text);
  for (const bool cancel : {true, false}) {
    SCOPED_TRACE(cancel ? "Cancel" : "OK");
    scene->ActivateButton(GAME::PUZZLE_BOOK::kSavesTab);
    Key(plat::VK_RETURN);
    ASSERT_EQ(scene->state, Puzzle::kPlay);
    ASSERT_NE(scene->board->resolutionMessage, nullptr);
    EXPECT_EQ(int(scene->board->score->Shown()), score) << "the saved score, under the question";
    for (const int vk : {int(plat::VK_ESCAPE), int(plat::VK_RETURN)}) {
      Key(vk);
      EXPECT_EQ(scene->quitQuestion, nullptr) << vk << " asks nothing under the question";
      ASSERT_NE(scene->board, nullptr) << vk;
      ASSERT_NE(scene->board->resolutionMessage, nullptr) << vk << " leaves the question open";
      EXPECT_EQ(int(scene->board->score->Shown()), score) << vk;
    }
    const PUZZLE_MESSAGE_RESOLUTION& question = *scene->board->resolutionMessage;
    Click(cancel ? question.CancelButton() : question.OkButton());
    if (cancel) {
      EXPECT_EQ(scene->state, Puzzle::kMenu);
      EXPECT_EQ(scene->board, nullptr);
      EXPECT_EQ(Saves().size(), 1u) << "the save is kept";
      continue;
    }
    ASSERT_EQ(scene->state, Puzzle::kPlay);
    ASSERT_NE(scene->board, nullptr);
    EXPECT_EQ(scene->board->resolutionMessage, nullptr);
    EXPECT_EQ(scene->quitQuestion, nullptr);
    Key(plat::VK_ESCAPE);
    EXPECT_NE(scene->quitQuestion, nullptr) << "in play Escape asks again";
  }
}

// The message boxes shown while it lives, caption and text; afterwards
// they go to standard error again, as in every test.
std::vector<std::string> gBoxes;
struct BoxRecord {
  BoxRecord() {
    gBoxes.clear();
    plat::SetMessageBoxHook([](const char* text, const char* caption) {
      gBoxes.push_back(std::string(caption) + ": " + text);
      return 1;
    });
  }
  ~BoxRecord() {
    plat::SetMessageBoxHook([](const char* text, const char* caption) {
      std::fprintf(stderr, "[message box] %s: %s\n", caption, text);
      return 1;
    });
  }
};

// The player is told why the puzzle stays in play, in the configured text
// (the built-in one is Russian, like the rest of the game).
TEST_F(SceneManager, SaveQuestionYesStaysInPlayWhenTheSaveFails) {
  WriteCatalogue({{Picture("01"), Picture("02")}});
  C_MAX_SAVES = 3;
  Load();
  EXPECT_STREQ(chTEXT_ERROR_MESSAGE_SAVE_FULL, "Не удалось сохранить пазл: для ещё одной сохранённой игры нет места.");
  GAME::cfg::AssignText(&chTEXT_ERROR_MESSAGE_SAVE_FULL, "Места для сохранения нет");
  const BoxRecord boxes;
  // Every save number taken: the folder is full.
  for (int i = 0; i < 3; ++i) testenv::WriteFile(playerDir + std::to_string(i) + ".pzl", "x");
  Key(plat::VK_RETURN);
  ASSERT_TRUE(WaitForPlay());
  ASSERT_TRUE(JoinFirstTwo());
  Key(plat::VK_ESCAPE);
  Key(plat::VK_RETURN);
  ASSERT_NE(scene->saveQuestion, nullptr);
  Key(plat::VK_RETURN);
  EXPECT_EQ(scene->lastSaveResult, Board::kSaveFolderFull);
  EXPECT_EQ(scene->state, Puzzle::kPlay) << "the puzzle is kept";
  ASSERT_NE(scene->board, nullptr);
  EXPECT_EQ(scene->board->regCg, 1);
  EXPECT_EQ(scene->saveQuestion, nullptr);
  EXPECT_EQ(gBoxes, std::vector<std::string>{"Error: Места для сохранения нет"});
}

// The ways out of the game that save first, each refused in the two ways a
// save is refused: the box the save question shows, the game running on,
// the puzzle in play as it was, every save in the folder untouched, one
// save tried however long the keys are held. Once the cause is gone, the
// same way out saves and ends the game.
struct RefusedCase {
  const char* name;
  bool folderFull;  // else every write fails
  bool ctrlQ;       // else the window is closed
};

class SceneRefusedSave : public PuzzleEnv, public ::testing::WithParamInterface<RefusedCase> {
 protected:
  void TearDown() override {
    ZOV::iFile::SetWriteFaultHookForTests(nullptr);
    PuzzleEnv::TearDown();
  }
  void WayOut() {
    if (GetParam().ctrlQ) {
      // Held for several frames, as a player's keys are.
      player->Post(plat::WM_KEYDOWN, Puzzle::kKeyCtrl);
      player->Post(plat::WM_KEYDOWN, Puzzle::kKeyQ);
      player->Frames(4);
      player->Post(plat::WM_KEYUP, Puzzle::kKeyQ);
      player->Post(plat::WM_KEYUP, Puzzle::kKeyCtrl);
      player->Frame();
    } else {
      player->Post(plat::WM_CLOSE);
      player->Frame();
    }
  }
  // Every file of the player's folder but the record, with its bytes.
  std::map<std::string, std::string> Folder() const {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(playerDir))
      if (e.path().filename() != "set.bin") files[e.path().filename()] = testenv::ReadFile(e.path());
    return files;
  }
};

TEST_P(SceneRefusedSave, KeepsThePuzzleInPlayWithTheSaveQuestionsBox) {
  const RefusedCase c = GetParam();
  WriteCatalogue({{Picture("01"), Picture("02")}});
  Load();
  // Saves 1 and 2 from before; with a limit of 3 every number is taken.
  testenv::WriteFile(playerDir + "1.pzl", "an earlier save");
  testenv::WriteFile(playerDir + "2.pzl", "another earlier save");
  if (c.folderFull) {
    C_MAX_SAVES = 3;
  } else {
    ZOV::iFile::SetWriteFaultHookForTests([](const char*) { return false; });
  }
  Key(plat::VK_RETURN);
  ASSERT_TRUE(WaitForPlay());
  ASSERT_TRUE(JoinFirstTwo());
  const std::map<std::string, std::string> before = Folder();
  std::vector<std::pair<float, float>> where;
  for (const GAME::PUZZLE_PIECES* p : scene->board->gridOrder) where.push_back({p->pos.x, p->pos.y});
  {
    const BoxRecord boxes;
    WayOut();
    player->Frames(3);
    EXPECT_EQ(game_->running, 1) << "the game goes on";
    EXPECT_EQ(scene->lastSaveResult, c.folderFull ? Board::kSaveFolderFull : Board::kSaveFailed);
    const char* why = c.folderFull ? chTEXT_ERROR_MESSAGE_SAVE_FULL : chTEXT_ERROR_MESSAGE_SAVE_FAILED;
    EXPECT_EQ(gBoxes, std::vector<std::string>{std::string("Error: ") + why}) << "one save tried, one box";
  }
  ASSERT_EQ(scene->state, Puzzle::kPlay);
  ASSERT_NE(scene->board, nullptr);
  EXPECT_EQ(scene->board->state, Board::kStatePlay);
  EXPECT_EQ(scene->board->regCg, 1);
  ASSERT_EQ(scene->board->gridOrder.size(), where.size());
  for (size_t i = 0; i < where.size(); ++i) {
    EXPECT_FLOAT_EQ(scene->board->gridOrder[i]->pos.x, where[i].first) << i;
    EXPECT_FLOAT_EQ(scene->board->gridOrder[i]->pos.y, where[i].second) << i;
  }
  EXPECT_EQ(Folder(), before) << "no save changed, none added";
  // The player frees a number (or the disk writes again): the same way out
  // now saves and ends the game.
  if (c.folderFull) {
    fs::remove(playerDir + "2.pzl");
  } else {
    ZOV::iFile::SetWriteFaultHookForTests(nullptr);
  }
  const BoxRecord none;
  WayOut();
  EXPECT_EQ(game_->running, 0);
  EXPECT_EQ(scene->lastSaveResult, Board::kSaveWritten);
  EXPECT_TRUE(gBoxes.empty());
  EXPECT_EQ(Saves().size(), c.folderFull ? 2u : 3u);
}

INSTANTIATE_TEST_SUITE_P(CausesAndWays, SceneRefusedSave,
                         ::testing::Values(RefusedCase{"FolderFullCtrlQ", true, true},
                                           RefusedCase{"FolderFullWindowClosed", true, false},
                                           RefusedCase{"WriteFailsCtrlQ", false, true},
                                           RefusedCase{"WriteFailsWindowClosed", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneManager, SaveQuestionNoLeavesWithoutSaving) {
  WriteCatalogue({{Picture("01"), Picture("02")}});
  Load();
  Key(plat::VK_RETURN);
  ASSERT_TRUE(WaitForPlay());
  ASSERT_TRUE(JoinFirstTwo());
  Key(plat::VK_ESCAPE);
  Key(plat::VK_RETURN);
  ASSERT_NE(scene->saveQuestion, nullptr);
  Key(plat::VK_ESCAPE);
  EXPECT_EQ(scene->state, Puzzle::kMenu);
  EXPECT_TRUE(Saves().empty());
}

// At the frame rate of software drawing (13 frames a second, a frame of 80
// ms), a right click with no hold, pressed and released within one frame,
// turns the piece under the pointer, each time.
struct CloseCase {
  const char* name;
  bool ctrlQ;
};

class SceneClose : public PuzzleEnv, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(SceneClose, EndingTheGameInPlaySavesAPuzzleThatResumesExactly) {
  WriteCatalogue({{Picture("01"), Picture("02")}});
  Load();
  Key(plat::VK_RETURN);
  ASSERT_TRUE(WaitForPlay());
  ASSERT_TRUE(JoinFirstTwo());
  std::vector<std::pair<float, float>> where;
  for (const GAME::PUZZLE_PIECES* p : scene->board->gridOrder) where.push_back({p->pos.x, p->pos.y});
  if (GetParam().ctrlQ) {
    CtrlQ();
  } else {
    player->Post(plat::WM_CLOSE);
    player->Frame();
  }
  EXPECT_EQ(game_->running, 0);
  ASSERT_EQ(Saves().size(), 1u);
  // The next run finds the save and resumes it.
  Unload();
  Load();
  ASSERT_TRUE(scene->hasSaves);
  scene->ActivateButton(GAME::PUZZLE_BOOK::kSavesTab);
  Key(plat::VK_RETURN);
  ASSERT_EQ(scene->state, Puzzle::kPlay);
  ASSERT_EQ(scene->board->gridOrder.size(), where.size());
  EXPECT_EQ(scene->board->regCg, 1);
  for (size_t i = 0; i < where.size(); ++i) {
    EXPECT_NEAR(scene->board->gridOrder[i]->pos.x, where[i].first, 1.0f) << i;
    EXPECT_NEAR(scene->board->gridOrder[i]->pos.y, where[i].second, 1.0f) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Ways, SceneClose,
                         ::testing::Values(CloseCase{"WindowClosed", false}, CloseCase{"CtrlQ", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneManager, CtrlQAfterTheLastJoinWritesNoSave) {
  OneSmallPicture();
  Load();
  Key(plat::VK_RETURN);
  ASSERT_TRUE(WaitForPlay());
  WaitForRest();
  Board& b = *scene->board;
  ASSERT_EQ(b.gridOrder.size(), 12u);
  ASSERT_TRUE(SolveByDragging()) << b.regF << " parts left";
  player->Frames(5);
  EXPECT_FALSE(scene->Savable());
  CtrlQ();
  EXPECT_EQ(game_->running, 0);
  EXPECT_TRUE(Saves().empty());
}

TEST_F(SceneManager, ClosingTheWindowBeforeAnyJoinWritesNothing) {
  WriteCatalogue({{Picture("01"), Picture("02")}});
  Load();
  Key(plat::VK_RETURN);
  ASSERT_TRUE(WaitForPlay());
  player->Post(plat::WM_CLOSE);
  player->Frame();
  EXPECT_EQ(game_->running, 0);
  EXPECT_TRUE(Saves().empty());
}

}  // namespace
}  // namespace scenetest
