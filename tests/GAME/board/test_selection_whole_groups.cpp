// A selection holds whole groups, whatever is let go beside it: a part
// dropped in join position beside a selected piece joins nothing there, so
// no group holds selected and unselected pieces; the selection's carry and
// its quarter turns move the selected pieces and leave the group whole
// where it lies; once the selection ends, the two join where they lie.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/support/board_screen_env.h"

namespace {

using boardtest::Board;
using boardtest::Piece;

class SelectionWholeGroups : public boardtest::BoardScreenEnv {
 protected:
  // The 35-piece cut of a 4:3 picture at 1024 x 768 (cells about 125 x
  // 132), rotation on, every piece on one point aside.
  Board& Start() {
    SetScreen(1024, 768);
    Board& b = CutPicture(880, 660, 5, 768 - 61);
    EXPECT_EQ(b.gridOrder.size(), 35u);
    b.rotation = true;
    Lay({});
    game().timer.SetDelta(0.05f);
    return b;
  }
  Piece* At(int row, int col) const { return board->gridOrder[size_t(row * board->cols + col)]; }
  // Empty when every group's pieces are all selected or none, else the
  // groups that are split.
  std::string Split() const {
    std::ostringstream why;
    for (const Piece* p : board->gridOrder)
      for (const Piece* q : board->gridOrder)
        if (p->group != 0 && q->group == p->group && p->selected && !q->selected)
          why << "group " << p->group << ": (" << p->row << "," << p->column << ") selected, (" << q->row << ","
              << q->column << ") not; ";
    return why.str();
  }
  // A press and release at (x, y), with the frame before it there.
  void Click(int x, int y) {
    Step(x, y);
    Step(x, y, 1);
    Step(x, y, -1);
  }
  // Picks what lies at (x, y), carries it by (dx, dy) in four frames and
  // lets go.
  void Carry(int x, int y, int dx, int dy) {
    Step(x, y);
    Step(x, y, 1);
    ASSERT_NE(board->held, 0) << "picked at (" << x << ", " << y << ")";
    for (int s = 1; s <= 4; ++s) Step(x + dx * s / 4, y + dy * s / 4);
    Step(x + dx, y + dy, -1);
  }
};

// A loose piece band-selected with another, and a group of two let go
// beside it in join position, 3 pixels off: no join at the drop, no group
// split. The selection is turned four quarters about the selected piece
// and carried away and back: the group lies whole where it was let go,
// none of its pieces selected, moved or turned. A click on the table ends
// the selection, and the piece joins the group where it lies.
TEST_F(SelectionWholeGroups, APartLetGoBesideASelectedPieceJoinsOnlyOnceTheSelectionEnds) {
  Board& b = Start();
  Piece* s = At(2, 2);
  Piece* other = At(0, 4);
  Piece* g1 = At(2, 3);
  Piece* g2 = At(1, 3);
  const int cw = s->cellW, ch = s->cellH;
  s->SetPos(400, 380);
  other->SetPos(230, 380);
  g1->group = g2->group = ++b.cstr;
  b.regCg = 1;
  b.ResetRegistr();
  g1->SetPos(760, 560);
  g2->SetPos(760, 560 - ch);
  Settle();
  // The band over the piece and the other loose one.
  const JST::iPOINT from(150, 480), to(420, 360);
  ASSERT_EQ(b.WhoIn(from.x, from.y), 0) << "the band starts on the empty table";
  Step(from.x, from.y);
  Step(from.x, from.y, 1);
  for (int k = 1; k <= 3; ++k) Step(from.x + (to.x - from.x) * k / 3, from.y + (to.y - from.y) * k / 3);
  Step(to.x, to.y, -1);
  ASSERT_TRUE(s->selected && other->selected) << "the band's selection";
  ASSERT_FALSE(g1->selected || g2->selected);
  // The group let go with its piece 3 pixels right of and 2 below where it
  // fits the selected piece.
  Carry(int(g1->pos.x), int(g1->pos.y), 400 + cw + 3 - int(g1->pos.x), 380 + 2 - int(g1->pos.y));
  EXPECT_EQ(Split(), "") << "after the drop";
  Settle();
  EXPECT_EQ(Split(), "") << "at rest";
  ASSERT_TRUE(s->selected) << "the selection kept";
  EXPECT_EQ(s->group, 0) << "a selected piece joins nothing";
  EXPECT_EQ(b.regCg, 1);
  const JST::fPOINT laid1 = g1->pos, laid2 = g2->pos;
  auto groupStays = [&](const char* when) {
    EXPECT_EQ(Split(), "") << when;
    EXPECT_TRUE(g1->pos.x == laid1.x && g1->pos.y == laid1.y && g2->pos.x == laid2.x && g2->pos.y == laid2.y)
        << when << ": the group at (" << g1->pos.x << ", " << g1->pos.y << ") and (" << g2->pos.x << ", "
        << g2->pos.y << ")";
    EXPECT_TRUE(g1->rotation == 0 && g2->rotation == 0 && !(g1->turnProgress > 0.0f) && !(g2->turnProgress > 0.0f))
        << when << ": the group turned";
  };
  // Four quarter turns of the selection about the selected piece's centre.
  for (int turn = 1; turn <= 4; ++turn) {
    Step(int(s->pos.x), int(s->pos.y), 2);
    EXPECT_TRUE(s->turnProgress > 0.0f || s->rotation == turn % 4) << "the selection turns, turn " << turn;
    Settle();
    EXPECT_EQ(s->rotation, turn % 4);
    EXPECT_EQ(other->rotation, turn % 4);
    groupStays(("turn " + std::to_string(turn)).c_str());
    if (HasFailure()) return;
  }
  // Carried away and back.
  const JST::fPOINT at = s->pos;
  Carry(int(s->pos.x), int(s->pos.y), 0, 150);
  EXPECT_EQ(s->pos.y, at.y + 150);
  groupStays("carried away");
  Carry(int(s->pos.x), int(s->pos.y), 0, -150);
  Settle();
  groupStays("carried back");
  ASSERT_EQ(s->pos.x, at.x);
  ASSERT_EQ(s->pos.y, at.y);
  EXPECT_EQ(s->group, 0);
  // The selection ends: the piece joins the group where it lies.
  Click(900, 150);
  ASSERT_FALSE(s->selected);
  Settle();
  EXPECT_NE(s->group, 0) << "joined once deselected";
  EXPECT_EQ(s->group, g1->group);
  EXPECT_EQ(g1->pos.x - s->pos.x, float(cw)) << "side by side";
  EXPECT_EQ(g1->pos.y, s->pos.y);
  EXPECT_EQ(b.regCg, 2);
}

}  // namespace
