// A press on a play panel's tool is the panel's alone, in a puzzle in play
// through the scene manager on the recording backend. The panel lies over
// the foot of the board: a loose piece resting level with the picture's
// bottom row reaches under it, here right under the point a press on a
// tool aims at. With a band selection of two parts made and the tool shown
// pushed (or, as the control, not), a press held there, a click, and a
// press dragged off the tool (from the piece, and from a point of the tool
// where no piece lies) never take the piece (nothing held, the piece where
// it lay), never start a band, and leave the selection as it was; the
// board's clock runs on while the button is down; and the tool's own click
// behaves as ever (a release on it switches it, a drag off it does not).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "GAME/board/play_area.h"
#include "GAME/shell/play_panel.h"
#include "ST/button.h"
#include "ST/pixel_tools.h"
#include "ST/sprite.h"
#include "tests/support/puzzle_env.h"

namespace scenetest {
namespace {

using Board = GAME::PUZZLE_PIECES_SYSTEM;
using Piece = GAME::PUZZLE_PIECES;

struct ToolCase {
  const char* name;
  int code;
  bool pushed;             // shown pushed before the press
  bool pushedAfterClick;   // after a release on the tool
  bool pushedAfterDragOff; // after a press dragged off it
};
void PrintTo(const ToolCase& t, std::ostream* os) { *os << t.name; }

// One step of a gesture: the pointer's offset from the press point, and
// what the left button does in that frame.
enum Button { kStill, kDown, kUp, kTap };
struct Step {
  int dx, dy;
  Button button;
};
struct Gesture {
  const char* name;
  bool onPiece;  // pressed on the piece's part under the tool, or beside it
  bool clicks;   // the release lands on the tool
  std::vector<Step> steps;
};
void PrintTo(const Gesture& g, std::ostream* os) { *os << g.name; }

// The held press: the pointer comes to rest, the button goes down and stays
// down a quarter of a second, then comes up where it went down.
std::vector<Step> Held() {
  std::vector<Step> s = {{0, 0, kStill}, {0, 0, kDown}};
  for (int i = 0; i < 15; ++i) s.push_back({0, 0, kStill});
  s.push_back({0, 0, kUp});
  return s;
}
// Pressed, dragged in six steps to (dx, dy), let go there.
std::vector<Step> DragTo(int dx, int dy) {
  std::vector<Step> s = {{0, 0, kStill}, {0, 0, kDown}};
  for (int i = 1; i <= 6; ++i) s.push_back({dx * i / 6, dy * i / 6, kStill});
  s.push_back({dx, dy, kUp});
  return s;
}

// Whether (x, y) lies inside the button's hit box (JBUTTONMAP4::Update's),
// a few pixels in from its edge.
bool OnTool(const BUTTONACT& b, int x, int y) {
  return std::abs(x - int(b.position.x)) < b.frame.x / 2 - 3 && std::abs(y - int(b.position.y)) < b.frame.y / 2 - 3;
}

class PressOnATool : public PuzzleEnv, public ::testing::WithParamInterface<std::tuple<ToolCase, Gesture>> {
 protected:
  const BUTTONACT& Tool(int code) const { return *scene->playPanel->Button(code); }

  // A loose edge piece (edges only still shows it) laid level with the
  // picture's bottom row, where the push back brings a piece dropped on the
  // panel, so that a part of it lies under (x, y); the piece.
  const Piece* LayUnder(int x, int y) {
    Board& b = *scene->board;
    const int bottomRow = b.HomePoint(b.gridOrder.back()).y;
    for (const Piece* p : b.zOrder) {
      if (p->group != 0 || !p->edge || p->rotation != 0) continue;
      const int rest = std::max(b.playArea.BottomRight().y - GAME::PushMargin(p->cellW), bottomRow);
      // The nearest place to straight above (x, y) where the piece covers
      // the point with room to spare.
      for (int d = 0; d <= p->cellW / 2; d += 2)
        for (int dx : {d, -d}) {
          bool covers = true;
          for (int ox = -6; ox <= 6; ox += 6)
            for (int oy = -6; oy <= 6; oy += 6)
              covers = covers && GAMETOOLS::InsideObj(p->outline, x + dx, rest, x + ox, y + oy);
          if (!covers) continue;
          if (!player->DragPieceTo(b, p, x + dx, rest + 30)) return nullptr;
          player->Frames(3);
          if (!WaitForRest()) return nullptr;
          player->Frames(30);
          return p;
        }
    }
    return nullptr;
  }
  // A band drawn over the board above `below`'s row, from a point where no
  // piece lies; true when it selected two parts or more and not `below`.
  bool SelectAbove(const Piece* below) {
    const Board& b = *scene->board;
    int sx = -1, sy = -1;
    for (int y = 120; y <= 300 && sx < 0; y += 5)
      for (int x = 1010; x >= 600 && sx < 0; x -= 5)
        if (b.WhoIn(x, y) == 0) sx = x, sy = y;
    if (sx < 0) return false;
    player->Drag(sx, sy, 40, int(below->pos.y) - below->cellH / 2 - 1);
    player->Frames(2);
    return Parts(Selection()) >= 2 && !below->selected;
  }
  std::vector<const Piece*> Selection() const {
    std::vector<const Piece*> out;
    for (const Piece* p : scene->board->gridOrder)
      if (p->selected) out.push_back(p);
    return out;
  }
  static int Parts(const std::vector<const Piece*>& pieces) {
    std::vector<int> groups;
    int loose = 0;
    for (const Piece* p : pieces) {
      if (p->group == 0)
        ++loose;
      else if (std::find(groups.begin(), groups.end(), p->group) == groups.end())
        groups.push_back(p->group);
    }
    return loose + int(groups.size());
  }
  // The band's sprite is drawn at its size: none while no band is drawn.
  bool BandDrawn() const {
    const JSPRITE* s = scene->board->Selection();
    return s && (QuadWidth(*s) != 0.0f || QuadHeight(*s) != 0.0f);
  }
};

TEST_P(PressOnATool, TakesNoPieceDrawsNoBandAndKeepsTheSelection) {
  const ToolCase& tool = std::get<0>(GetParam());
  const Gesture& gesture = std::get<1>(GetParam());
  WriteCatalogue({{Picture("01")}});
  Load();
  Key(plat::VK_RETURN);
  ASSERT_TRUE(WaitForPlay());
  ASSERT_TRUE(WaitForRest());
  Board& b = *scene->board;
  // Where a press on the tool aims: on its place, just under the panel's
  // top edge (the tool rises to meet the pointer).
  const int toolX = int(Tool(tool.code).position.x);
  const int pressY = scene->playPanel->TopEdge() + 18;
  const Piece* piece = LayUnder(toolX, pressY);
  ASSERT_NE(piece, nullptr) << "no edge piece reaches under the tool";
  ASSERT_EQ(b.WhoIn(toolX, pressY), b.ZOf(piece) + 1) << "the piece lies under the press ";
  ASSERT_TRUE(SelectAbove(piece)) << "the band took fewer than two parts";
  if (tool.pushed) {
    Click(&Tool(tool.code));
    player->Frames(2);
  }
  ASSERT_EQ(!Tool(tool.code).active, tool.pushed) << "the tool's look before the press";
  const std::vector<const Piece*> selected = Selection();
  ASSERT_GE(Parts(selected), 2);
  // The press point: on the piece, or on the tool where no piece lies.
  int px = toolX, py = pressY;
  if (!gesture.onPiece) {
    px = -1;
    for (int dx = -24; dx <= 24 && px < 0; dx += 2)
      if (b.WhoIn(toolX + dx, pressY) == 0) px = toolX + dx;
    ASSERT_GE(px, 0) << "the piece covers the tool's whole width";
  }
  const JST::fPOINT lay = piece->pos;
  double clockDown = -1.0, clockHeld = -1.0;
  int heldFrames = 0;
  for (size_t i = 0; i < gesture.steps.size(); ++i) {
    const Step& s = gesture.steps[i];
    player->MoveMouse(px + s.dx, py + s.dy);
    if (s.button == kDown || s.button == kTap) player->Post(plat::WM_LBUTTONDOWN);
    if (s.button == kUp || s.button == kTap) player->Post(plat::WM_LBUTTONUP);
    player->Frame();
    if (s.button == kDown) {
      ASSERT_TRUE(OnTool(Tool(tool.code), px, py)) << "the press missed the tool";
      clockDown = b.regTa;
    } else if (clockDown >= 0.0 && s.button == kStill && s.dx == 0 && s.dy == 0) {
      ++heldFrames;
      clockHeld = b.regTa;
    }
    SCOPED_TRACE(std::string("step ") + std::to_string(i));
    ASSERT_EQ(b.held, 0) << "the press took a piece";
    ASSERT_FALSE(b.bandActive) << "the press started a band";
    ASSERT_FALSE(BandDrawn()) << "the band's sprite is drawn";
    ASSERT_EQ(piece->pos.x, lay.x) << "the piece moved";
    ASSERT_EQ(piece->pos.y, lay.y) << "the piece moved";
  }
  player->Frames(3);
  EXPECT_EQ(b.held, 0);
  EXPECT_FALSE(b.bandActive);
  EXPECT_EQ(piece->pos.x, lay.x);
  EXPECT_EQ(piece->pos.y, lay.y);
  EXPECT_EQ(Selection(), selected) << "the selection changed";
  // The board's own frame ran on while the button was held on the tool.
  if (heldFrames > 0) {
    EXPECT_NEAR(clockHeld - clockDown, heldFrames * 0.016, 1e-4) << "the puzzle's clock stopped under the press";
  }
  const bool pushed = gesture.clicks ? tool.pushedAfterClick : tool.pushedAfterDragOff;
  EXPECT_EQ(!Tool(tool.code).active, pushed) << "the tool's own click";
}

INSTANTIATE_TEST_SUITE_P(
    Tools, PressOnATool,
    ::testing::Combine(
        ::testing::Values(
            // The faded picture, edges only and the preview frame switch off
            // on a click; the hint tool asks for a new hint and stays pushed;
            // the magnifier goes off at the press, as any click with it on.
            ToolCase{"FadedPicturePushed", PLAY_PANEL::kFrame, true, false, true},
            ToolCase{"EdgesOnlyPushed", PLAY_PANEL::kBorder, true, false, true},
            ToolCase{"PreviewFramePushed", PLAY_PANEL::kFly, true, false, true},
            ToolCase{"HintPushed", PLAY_PANEL::kHelp, true, true, true},
            ToolCase{"MagnifierPushed", PLAY_PANEL::kMagnifier, true, false, false},
            ToolCase{"FadedPictureReleased", PLAY_PANEL::kFrame, false, true, false}),
        ::testing::Values(Gesture{"Held", true, true, Held()},
                          Gesture{"Click", true, true, {{0, 0, kStill}, {0, 0, kTap}, {0, 0, kStill}}},
                          Gesture{"DraggedOffFromThePiece", true, false, DragTo(0, -250)},
                          Gesture{"DraggedOffBesideThePiece", false, false, DragTo(-120, -160)})),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

}  // namespace
}  // namespace scenetest
