// Dropping into the pocket at 1024 x 768: where the pointer is let go
// decides, not where the carried pieces lie. Let go over the open panel
// (its button included) or over the closed pocket's button, a loose piece
// or a band's selection goes in; let go over the table, it stays out,
// however much of it lies over the panel. The panel as it stands in the
// release's own frame counts, so a panel still sliding open that reaches
// the pointer by then takes the drop.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "GAME/board/pocket.h"
#include "tests/support/board_play_env.h"

namespace {

using boardtest::Board;
using boardtest::Piece;

class PocketDrop : public boardtest::BoardPlayEnv {
 protected:
  // The pocket opened by its button and at rest: it covers (0, 0) to
  // (612, 458).
  void OpenPocket() {
    Step(32, 32, 1);
    Step(32, 32, -1);
    for (int f = 0; f < 100 && board->pocket->motion != PUZZLE_POCKET::kResting; ++f) Step(900, 700);
    ASSERT_TRUE(board->pocket->open);
    ASSERT_EQ(board->pocket->motion, PUZZLE_POCKET::kResting);
  }
  // Three pieces that are no grid neighbours (nothing joins), on the table
  // right of the open panel's place.
  std::vector<Piece*> Laid() {
    Place(0, 0, 700, 150);
    Place(0, 2, 850, 150);
    Place(2, 0, 700, 300);
    return {At(0, 0), At(0, 2), At(2, 0)};
  }
  // A band from the empty table over the three.
  void BandOverThem(const std::vector<Piece*>& them) {
    Step(630, 80);
    Step(630, 80, 1);
    Step(930, 380);
    Step(930, 380, -1);
    for (const Piece* p : them) ASSERT_TRUE(p->selected);
  }
  // Picks at `at`, carries in two frames, lets go at `to`: the release's
  // answer.
  int Carry(JST::iPOINT at, JST::iPOINT to) {
    Step(at.x, at.y);
    Step(at.x, at.y, 1);
    EXPECT_NE(board->held, 0) << "picked";
    Step((at.x + to.x) / 2, (at.y + to.y) / 2);
    Step(to.x, to.y);
    return Step(to.x, to.y, -1);
  }
};

// Where the pointer is let go, for one piece and for a selection, with the
// pocket open or closed. A case's pick point lies off the carried piece's
// centre so that the piece's centre and the pointer fall on different sides
// of the panel's edge.
TEST_F(PocketDrop, ThePointerAtTheReleaseDecidesWhetherTheDropGoesIn) {
  struct Case {
    const char* what;
    bool open, selection;
    JST::iPOINT at, to;  // the pick on the piece at (700, 150), the release
    bool in;
  };
  const Case cases[] = {
      // The piece's centre comes to (610, 200), over the panel; the pointer
      // at (650, 200) is over the table.
      {"one piece, pointer over the table, the piece over the panel", true, false, {740, 150}, {650, 200}, false},
      // The piece's centre comes to (640, 200), on the table; the pointer
      // at (600, 200) is over the panel.
      {"one piece, pointer over the panel, the piece on the table", true, false, {660, 150}, {600, 200}, true},
      {"one piece, pointer over the open pocket's button", true, false, {700, 150}, {32, 32}, true},
      {"one piece, pointer just past the closed pocket's button", false, false, {700, 150}, {70, 70}, false},
      {"one piece, pointer over the closed pocket's button", false, false, {700, 150}, {40, 40}, true},
      {"a selection, pointer over the table, pieces over the panel", true, true, {740, 150}, {650, 200}, false},
      {"a selection, pointer over the panel, pieces on the table", true, true, {660, 150}, {600, 200}, true},
      {"a selection, pointer over the open pocket's button", true, true, {700, 150}, {32, 32}, true},
      {"a selection, pointer just past the closed pocket's button", false, true, {700, 150}, {70, 70}, false},
      {"a selection, pointer over the closed pocket's button", false, true, {700, 150}, {40, 40}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Board& b = Playing(4);
    if (c.open) OpenPocket();
    const std::vector<Piece*> them = Laid();
    if (c.selection) BandOverThem(them);
    ASSERT_EQ(b.pocket->PointInPocket(c.to.x, c.to.y), c.in) << "the release point";
    EXPECT_EQ(Carry(c.at, c.to), c.in ? Board::kResultHintOff : Board::kResultNothing);
    EXPECT_EQ(b.held, 0);
    EXPECT_EQ(b.pocket->open, c.open) << "a drop on the button does not toggle the pocket";
    const std::vector<Piece*> carried = c.selection ? them : std::vector<Piece*>{them[0]};
    for (const Piece* p : carried) {
      EXPECT_EQ(p->inPocket, c.in ? 1 : 0) << p->row << "," << p->column;
      // A selection put away is let go; one let go on the table stays.
      EXPECT_EQ(p->selected, c.selection && !c.in) << p->row << "," << p->column;
    }
    if (!c.selection) {
      EXPECT_EQ(them[1]->inPocket, 0) << "the pieces not carried stay";
      EXPECT_EQ(them[2]->inPocket, 0);
    }
    // Frames later nothing changes its place in or out.
    for (int f = 0; f < 30; ++f) Step(900, 700);
    for (const Piece* p : carried) EXPECT_EQ(p->inPocket, c.in ? 1 : 0) << p->row << "," << p->column;
  }
}

// The panel still sliding open: the release point lies off it when the
// carry begins and under it in the release's frame, where the panel is
// drawn over the pointer, so the drop goes in; a release point the panel
// has not reached by then stays out.
TEST_F(PocketDrop, APanelSlidingOpenTakesTheDropOnceItLiesUnderThePointer) {
  for (const bool reached : {true, false}) {
    SCOPED_TRACE(reached ? "reached" : "not reached");
    Board& b = Playing(4);
    Place(1, 1, 500, 400);
    Piece* p = At(1, 1);
    Step(32, 32, 1);
    Step(32, 32, -1);
    ASSERT_EQ(b.pocket->motion, PUZZLE_POCKET::kOpening);
    Step(500, 400, 1);
    ASSERT_EQ(b.zOrder[size_t(b.held - 1)], p);
    // Each frame slides the panel 19.6 px across and 14.7 down (0.016 s):
    // past the panel's lower-right corner (the 40 px corner piece's) by 30
    // and 22 px, it lies under the pointer two frames on; by 100, not.
    const JST::fPOINT now = b.pocket->Position();
    const JST::iPOINT to = reached ? JST::iPOINT(int(now.x) + 40 + 30, int(now.y) + 40 + 22)
                                   : JST::iPOINT(int(now.x) + 40 + 100, int(now.y) + 40 + 100);
    Step(to.x, to.y);
    ASSERT_FALSE(b.pocket->PointInPocket(to.x, to.y)) << "off the panel as the release comes";
    ASSERT_EQ(b.pocket->motion, PUZZLE_POCKET::kOpening);
    Step(to.x, to.y, -1);
    EXPECT_EQ(b.pocket->PointInPocket(to.x, to.y), reached);
    EXPECT_EQ(p->inPocket, reached ? 1 : 0);
    EXPECT_FLOAT_EQ(p->pos.x, float(to.x)) << "where it was let go";
  }
}

// A band's selection in the hand goes where the pointer takes it, frame by
// frame, and nothing pushes it meanwhile: not the open pocket's rule for
// the pieces it holds (a selection taken up with the pocket open counts as
// in it, and a piece of it right of the pocket's room would slide it up and
// left), nor the play area's (carried over the play panel). Let go over the
// table, it rests where it was let go, pushed back only then, into the
// area.
TEST_F(PocketDrop, ACarriedSelectionFollowsThePointerAndIsPushedOnlyOnceLetGo) {
  struct Case {
    const char* what;
    bool open;
    JST::iPOINT to;  // where the pick at (700, 150) is carried and let go
  };
  const Case cases[] = {
      {"the pocket open, carried about the table", true, {720, 170}},
      {"the pocket closed, carried down over the play panel", false, {700, 690}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Board& b = Playing(4);
    if (c.open) OpenPocket();
    const std::vector<Piece*> them = Laid();
    BandOverThem(them);
    const JST::iPOINT at{700, 150};
    std::vector<JST::fPOINT> offset;
    for (const Piece* p : them) offset.push_back(JST::fPOINT(p->pos.x - float(at.x), p->pos.y - float(at.y)));
    Step(at.x, at.y);
    Step(at.x, at.y, 1);
    ASSERT_NE(b.held, 0);
    // Twenty frames on the way and ten held still at the end.
    for (int f = 1; f <= 30; ++f) {
      const int k = std::min(f, 20);
      const JST::iPOINT now{at.x + (c.to.x - at.x) * k / 20, at.y + (c.to.y - at.y) * k / 20};
      Step(now.x, now.y);
      for (size_t i = 0; i < them.size(); ++i) {
        ASSERT_FLOAT_EQ(them[i]->pos.x, float(now.x) + offset[i].x) << "frame " << f << ", piece " << i;
        ASSERT_FLOAT_EQ(them[i]->pos.y, float(now.y) + offset[i].y) << "frame " << f << ", piece " << i;
      }
    }
    Step(c.to.x, c.to.y, -1);
    EXPECT_EQ(b.held, 0);
    for (int f = 0; f < 120; ++f) Step(900, 100);
    for (const Piece* p : them) {
      EXPECT_EQ(p->inPocket, 0);
      EXPECT_LE(p->pos.y, float(b.playArea.BottomRight().y)) << "pushed back into the area once let go";
    }
  }
}

}  // namespace
