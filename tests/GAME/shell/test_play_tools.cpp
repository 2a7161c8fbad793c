// The play panel's tools clicked in a puzzle in play, through the scene
// manager as a player clicks them: each acts on the board, and the toggles
// and the hint show their button pushed while they are on.
#include <gtest/gtest.h>

#include <algorithm>

#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>

#include "GAME/shell/play_panel.h"
#include "ST/button.h"
#include "ST/game.h"
#include "tests/support/puzzle_env.h"

namespace scenetest {
namespace {

using Board = GAME::PUZZLE_PIECES_SYSTEM;


struct Tool {
  const char* name;
  int code;
  // Whether the tool's button stays pushed afterwards.
  bool pushed;
  // The tool's effect, looked at once the board has played a few frames.
  std::function<void(const Board&)> check;
};

// Test listings name a case by its name alone.
void PrintTo(const Tool& t, std::ostream* os) { *os << t.name; }

int HintPieces(const Board& b) {
  int n = 0;
  for (const GAME::PUZZLE_PIECES* p : b.zOrder) n += p->hint ? 1 : 0;
  return n;
}

class PlayTools : public PuzzleEnv, public ::testing::WithParamInterface<Tool> {};

TEST_P(PlayTools, AClickOnTheToolActsOnTheBoard) {
  WriteCatalogue({{Picture("01")}});
  Load();
  Key(plat::VK_RETURN);
  ASSERT_TRUE(WaitForPlay());
  ASSERT_TRUE(WaitForRest());
  const Tool& tool = GetParam();
  Click(scene->playPanel->Button(tool.code));
  player->Frames(3);
  ASSERT_TRUE(WaitForRest());
  tool.check(*scene->board);
  EXPECT_EQ(!scene->playPanel->Button(tool.code)->active, tool.pushed) << "the button's look";
}

// The play panel's top edge is where the board's play area ends (less its
// inset): pieces land above it, and one dropped onto the panel over the
// picture's columns comes back up to the picture's bottom row, where the
// finished picture's pieces lie, or above the panel, whichever is lower.
TEST_F(PuzzleEnv, APieceDroppedOnThePlayPanelComesBackLevelWithThePicturesFoot) {
  WriteCatalogue({{Picture("01")}});
  Load();
  Key(plat::VK_RETURN);
  ASSERT_TRUE(WaitForPlay());
  ASSERT_TRUE(WaitForRest());
  Board& b = *scene->board;
  const int top = scene->playPanel->TopEdge();
  EXPECT_EQ(b.playArea.BottomRight().y, top - GAME::PLAY_AREA::kInset);
  auto under = [&] {
    std::string out;
    for (const GAME::PUZZLE_PIECES* p : b.gridOrder)
      if (p->pos.y + float(p->rotation % 2 ? p->cellW : p->cellH) / 2.0f > float(top))
        out += std::to_string(p->row) + "," + std::to_string(p->column) + " at y " + std::to_string(p->pos.y) + "; ";
    return out;
  };
  EXPECT_EQ(under(), "") << "landed under the panel's top " << top;
  const GAME::PUZZLE_PIECES* p = b.zOrder.front();
  ASSERT_TRUE(player->DragPieceTo(b, p, 660, top + 30));
  player->Frames(3);
  ASSERT_TRUE(WaitForRest());
  player->Frames(60);
  EXPECT_EQ(b.held, 0) << "the piece was put down";
  const int line = b.playArea.BottomRight().y - GAME::PushMargin(p->cellW);
  const int bottomRow = b.HomePoint(b.gridOrder.back()).y;
  EXPECT_FLOAT_EQ(p->pos.y, float(std::max(line, bottomRow))) << "the panel's top " << top;
  EXPECT_LT(p->pos.y, float(top)) << "its centre in sight";
  EXPECT_NEAR(p->pos.x, 660.0f, 1.0f) << "straight up";
}

INSTANTIATE_TEST_SUITE_P(
    Tools, PlayTools,
    ::testing::Values(
        Tool{"Hint", PLAY_PANEL::kHelp, true,
             [](const Board& b) {
               EXPECT_TRUE(b.hintShown);
               EXPECT_EQ(b.regH, 1) << "one hint counted";
               EXPECT_EQ(HintPieces(b), 2);
               // The two pulsing pieces are grid neighbours.
               EXPECT_EQ(std::abs(b.hintFirst.x - b.hintSecond.x) + std::abs(b.hintFirst.y - b.hintSecond.y), 1);
             }},
        Tool{"Sort", PLAY_PANEL::kSort, false,
             [](const Board& b) {
               EXPECT_TRUE(b.regGVN2) << "the sort is marked as used";
               // The four corner pieces rest in the play area's corners.
               const int c = b.gridOrder[0]->cellW;
               const int w = b.cols, h = b.rows;
               const struct {
                 int index, x, y;
               } corners[] = {{0, b.playArea.TopLeft().x + c, b.playArea.TopLeft().y + c},
                              {w - 1, b.playArea.BottomRight().x - c, b.playArea.TopLeft().y + c},
                              {(h - 1) * w, b.playArea.TopLeft().x + c, b.playArea.BottomRight().y - c},
                              {h * w - 1, b.playArea.BottomRight().x - c, b.playArea.BottomRight().y - c}};
               for (const auto& k : corners) {
                 const GAME::PUZZLE_PIECES* p = b.gridOrder[size_t(k.index)];
                 EXPECT_NEAR(p->pos.x, k.x, GAME::PUZZLE_PIECES::kGlideStop) << "grid piece " << k.index;
                 EXPECT_NEAR(p->pos.y, k.y, GAME::PUZZLE_PIECES::kGlideStop) << "grid piece " << k.index;
               }
             }},
        Tool{"EdgesOnly", PLAY_PANEL::kBorder, true, [](const Board& b) { EXPECT_TRUE(b.edgesOnly); }},
        Tool{"FadedPicture", PLAY_PANEL::kFrame, true, [](const Board& b) { EXPECT_TRUE(b.showFrame); }},
        Tool{"PreviewFrame", PLAY_PANEL::kFly, true, [](const Board& b) { EXPECT_TRUE(b.showLitleFrame); }},
        Tool{"Magnifier", PLAY_PANEL::kMagnifier, true, [](const Board& b) { EXPECT_TRUE(b.MagnifierOn()); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace scenetest
