// The fast collector on the board: a piece dropped near its home, upright,
// snaps there and is locked once its part lies whole at home; a selection
// snapped home joins nothing and leaves nothing locked; parts holding
// snapped pieces off home can still be taken. Input goes through the game's
// input state, one frame a step.
#include <gtest/gtest.h>

#include "GAME/config/player_record.h"
#include "tests/support/board_play_env.h"

namespace {

using boardtest::Board;
using boardtest::Piece;

class FastCollector : public boardtest::BoardPlayEnv {
 protected:
  // A 3 x 3 board in play for a player whose fast collector is on; the
  // player's record outlives every board the test makes.
  Board& Collecting() {
    Board& b = Playing();
    player_.FastCollector = true;
    b.profile = &player_;
    return b;
  }

 private:
  GAME::PUZZLE_PLAYER_PROFILE player_;
};

TEST_F(FastCollector, TheFastCollectorSnapsAnUprightPieceNearItsHomeAndLocksIt) {
  // The 300 x 300 picture centred at (512, 384): cell (1, 2) is at home at
  // (612, 384).
  struct Case {
    const char* name;
    float x, y;
    int rotation;
    bool snaps;
  };
  const Case cases[] = {
      {"near", 630, 370, 0, true},
      {"32 px away", 644, 384, 0, true},
      {"33 px away", 645, 384, 0, false},
      {"turned", 630, 370, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board& b = Playing();
    Place(1, 2, c.x, c.y, c.rotation);
    EXPECT_EQ(b.TestFastCollector(Z(1, 2)), c.snaps ? 1 : 0);
    EXPECT_EQ(At(1, 2)->locked, c.snaps);
    if (c.snaps) {
      EXPECT_FLOAT_EQ(At(1, 2)->pos.x, 612.0f);
      EXPECT_FLOAT_EQ(At(1, 2)->pos.y, 384.0f);
    }
  }
}

// A drop near home snaps the piece there; joined to nothing it stays free
// and on top. The neighbour dropped near its own home joins it, and the
// two, lying wholly at home, are locked.
TEST_F(FastCollector, WithTheFastCollectorOnADropNearHomeSnapsThePieceAndAJoinAtHomeLocksThem) {
  Board& b = Collecting();
  Place(1, 2, 500, 300);
  Step(500, 300, 1);
  Step(620, 390);
  Step(620, 390, -1);
  EXPECT_FLOAT_EQ(At(1, 2)->pos.x, 612.0f);
  EXPECT_FLOAT_EQ(At(1, 2)->pos.y, 384.0f);
  EXPECT_FALSE(At(1, 2)->locked) << "alone, it is not held";
  EXPECT_EQ(b.zOrder.front(), At(1, 2)) << "it stays on top";
  Place(1, 1, 300, 300);
  Step(300, 300, 1);
  Step(505, 390);
  Step(505, 390, -1);
  EXPECT_NE(At(1, 1)->group, 0);
  EXPECT_EQ(At(1, 1)->group, At(1, 2)->group);
  EXPECT_FLOAT_EQ(At(1, 1)->pos.x, 512.0f);
  EXPECT_TRUE(b.IsLockedPart(At(1, 1)));
  EXPECT_TRUE(b.IsLockedPart(At(1, 2)));
  Step(512, 384, 1);
  EXPECT_EQ(b.held, 0) << "a locked part at home is not taken";
  Step(512, 384, -1);
}

// 3 x 3 (home of (r, c): (412 + 100 c, 284 + 100 r)) with the fast
// collector: a band selects the loose piece (2, 2) and the part (0, 0) +
// (0, 1), and the selection is dropped with its held piece near home. The
// snap moves the whole selection by one offset, so the part lands where
// the case puts it. Of the part, no piece is left locked unless the whole
// part lies at home and holds the snapped piece, and a locked part is
// locked whole; a part left free can still be taken.
TEST_F(FastCollector, AFastCollectorSnapOfASelectionLeavesNoPieceOfAPartOffHomeLocked) {
  struct Case {
    const char* name;
    int held;               // grid index of the piece picked and dropped
    JST::iPOINT partLands;  // where (0, 0) ends, less its home
  };
  const Case cases[] = {
      {"a loose piece held, the part lands 15 px right of home", 8, {15, 0}},
      {"a loose piece held, the part lands 20 px above home", 8, {0, -20}},
      {"a loose piece held, the part lands 5 px off home", 8, {3, 4}},
      {"a loose piece held, the part lands at home", 8, {0, 0}},
      {"a piece of the part held", 1, {0, 0}},
  };
  auto home = [](const Piece* p) { return JST::fPOINT(float(412 + 100 * p->column), float(284 + 100 * p->row)); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board& b = Collecting();
    game().timer.SetDelta(0.05f);
    int k = 0;
    for (Piece* p : b.gridOrder) p->SetPos(100 + 110 * k++, 130);  // a row along the top
    Piece* loose = At(2, 2);
    Piece* held = b.gridOrder[size_t(c.held)];
    loose->SetPos(700, 620);
    // Where the part starts: for a held loose piece, so that the snap's
    // offset (the loose piece's home less its start) brings it to
    // home + partLands.
    JST::fPOINT start(300, 450);
    if (held == loose) {
      const JST::fPOINT h = home(loose), p0 = home(At(0, 0));
      start = JST::fPOINT(p0.x + float(c.partLands.x) - (h.x - 700.0f), p0.y + float(c.partLands.y) - (h.y - 620.0f));
    }
    Place(0, 0, start.x, start.y);
    Place(0, 1, start.x + 100, start.y);
    At(0, 0)->group = At(0, 1)->group = 5;
    b.cstr = 5;
    b.regCg = 1;
    b.regF = 8;
    b.regBr = 7;
    // The band around both.
    Step(230, 330, 1);
    Step(500, 500);
    Step(770, 690);
    Step(770, 690);
    Step(770, 690, -1);
    ASSERT_TRUE(loose->selected && At(0, 0)->selected && At(0, 1)->selected);
    // Taken, dragged and dropped 8, 5 px from home.
    const JST::fPOINT to = home(held);
    Step(int(held->pos.x), int(held->pos.y), 1);
    ASSERT_NE(b.held, 0);
    Step(int(to.x) + 4, int(to.y) + 2);
    Step(int(to.x) + 8, int(to.y) + 5);
    Step(int(to.x) + 8, int(to.y) + 5, -1);
    ASSERT_FLOAT_EQ(held->pos.x, to.x) << "snapped home";
    ASSERT_FLOAT_EQ(held->pos.y, to.y);
    EXPECT_NEAR(At(0, 0)->pos.x, home(At(0, 0)).x + float(c.partLands.x), 0.5f);
    EXPECT_NEAR(At(0, 0)->pos.y, home(At(0, 0)).y + float(c.partLands.y), 0.5f);
    // Only the held piece's own part may be held at home, and then whole;
    // another part of the selection is never locked, wherever it lands.
    auto check = [&](const char* when) {
      SCOPED_TRACE(when);
      const bool atHome = b.AtHome(At(0, 0)) && b.AtHome(At(0, 1));
      const bool own = held->group == At(0, 0)->group;
      const bool anyLocked = At(0, 0)->locked || At(0, 1)->locked;
      if (!own || !atHome) {
        EXPECT_FALSE(anyLocked) << "a piece of the part locked " << (atHome ? "for another piece's snap" : "off home");
      } else if (anyLocked) {
        EXPECT_TRUE(At(0, 0)->locked && At(0, 1)->locked) << "the part locked piece by piece";
      }
    };
    check("the drop's frame");
    for (int f = 0; f < 10; ++f) Step(900, 700);
    check("settled");
    if (!b.IsLockedPart(At(0, 0))) {
      // Free, it is taken again.
      Step(int(At(0, 1)->pos.x), int(At(0, 1)->pos.y), 1);
      EXPECT_NE(b.held, 0) << "the part is taken";
      Step(int(At(0, 1)->pos.x), int(At(0, 1)->pos.y), -1);
    }
  }
}

// 3 x 3 (home of (r, c): (412 + 100 c, 284 + 100 r)) with the fast
// collector: the four pieces of the top-left square lie side by side, all
// by one offset from home, and a band selects them. Taken by one of them and
// dropped near home, the selection snaps home whole, every piece beside its
// neighbours in its exact place; still it joins nothing, and nothing of it
// is locked, however long it lies there.
TEST_F(FastCollector, ASelectionSnappedHomeByTheFastCollectorJoinsNothing) {
  struct Case {
    const char* name;
    bool part;  // (0, 0) and (0, 1) one part
    int row, col;  // the piece taken
  };
  const Case cases[] = {
      {"four loose pieces, one taken", false, 1, 1},
      {"a part and two loose pieces, a loose piece taken", true, 1, 1},
      {"a part and two loose pieces, a piece of the part taken", true, 0, 1},
  };
  const JST::iPOINT off(-250, 200);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board& b = Collecting();
    game().timer.SetDelta(0.05f);
    // The others far apart along the foot of the screen.
    int k = 0;
    for (Piece* p : b.gridOrder)
      if (p->row == 2 || p->column == 2) p->SetPos(120 + 170 * k++, 700);
    for (int r = 0; r < 2; ++r)
      for (int col = 0; col < 2; ++col) Place(r, col, float(412 + 100 * col + off.x), float(284 + 100 * r + off.y));
    if (c.part) {
      At(0, 0)->group = At(0, 1)->group = 5;
      b.cstr = 5;
      b.regCg = 1;
      b.regF = 8;
    }
    const int parts = b.regF, joins = b.regCg;
    // The four selected, as a band around them leaves them, before any
    // frame: loose and in join position, they would join as they lie at
    // rest.
    for (int r = 0; r < 2; ++r)
      for (int col = 0; col < 2; ++col) At(r, col)->selected = true;
    for (int r = 0; r < 2; ++r)
      for (int col = 0; col < 2; ++col) ASSERT_TRUE(At(r, col)->selected) << r << "," << col;
    // Taken and dropped 8, 5 px from home.
    Piece* held = At(c.row, c.col);
    Step(int(held->pos.x), int(held->pos.y), 1);
    ASSERT_NE(b.held, 0);
    Step(int(held->pos.x) - off.x / 2, int(held->pos.y) - off.y / 2);
    const int tx = 412 + 100 * c.col + 8, ty = 284 + 100 * c.row + 5;
    Step(tx, ty);
    Step(tx, ty, -1);
    auto check = [&](const char* when) {
      SCOPED_TRACE(when);
      for (int r = 0; r < 2; ++r)
        for (int col = 0; col < 2; ++col) {
          const Piece* p = At(r, col);
          EXPECT_TRUE(b.AtHome(p)) << r << "," << col << " at " << p->pos.x << "," << p->pos.y;
          EXPECT_FALSE(p->locked) << r << "," << col;
          const bool inPart = c.part && r == 0;
          EXPECT_EQ(p->group, inPart ? 5 : 0) << r << "," << col;
        }
      EXPECT_EQ(b.regF, parts);
      EXPECT_EQ(b.regCg, joins);
    };
    check("the drop's frame");
    for (int f = 0; f < 20; ++f) Step(900, 600);
    check("settled");
  }
}

// 3 x 3 (home of (r, c): (412 + 100 c, 284 + 100 r)): every piece but the
// edge piece (0, 1) is one part lying 20 px right of home. The last piece,
// dropped near home, snaps there and joins nothing: it stays on top and
// free, and the part moved home takes it.
TEST_F(FastCollector, AFastCollectorSnapThatJoinsNothingLeavesThePieceOnTopAndFree) {
  Board& b = Collecting();
  game().timer.SetDelta(0.05f);
  for (Piece* p : b.gridOrder) {
    if (p == At(0, 1)) continue;
    p->SetPos(432 + 100 * p->column, 284 + 100 * p->row);
    p->group = 1;
  }
  b.cstr = 1;
  b.regF = 2;
  b.regBr = 2;
  b.regCg = 7;
  b.SwapStrUp(1, false);
  Place(0, 1, 800, 650);
  Step(800, 650, 1);
  Step(600, 400);
  Step(520, 290);
  Step(520, 290, -1);
  EXPECT_FLOAT_EQ(At(0, 1)->pos.x, 512.0f) << "snapped home";
  EXPECT_EQ(At(0, 1)->group, 0) << "no join: the part lies off home";
  for (int f = 0; f < 20; ++f) Step(900, 700);
  EXPECT_FALSE(b.IsLockedPart(At(0, 1)));
  EXPECT_EQ(b.zOrder.front(), At(0, 1)) << "on top";
  EXPECT_EQ(b.WhoIn(512, 284), 1);
  // The part dragged home (by its piece (2, 2)) joins it.
  Step(652, 484, 1);
  Step(640, 484);
  Step(632, 484);
  Step(632, 484, -1);
  EXPECT_EQ(b.regF, 1);
}

// 3 x 3 with the fast collector: the top row lies 6 px above home, the
// bottom row 6 px below. Each middle piece dropped at home snaps there and
// joins one row, which moves it 6 px off home: two parts, each holding a
// snapped piece, off home in opposite directions. Neither is locked, and
// one dropped beside the other finishes the puzzle.
TEST_F(FastCollector, TwoPartsHoldingSnappedPiecesOffHomeCanStillBeTakenAndMeet) {
  Board& b = Collecting();
  game().timer.SetDelta(0.05f);
  for (int c = 0; c < 3; ++c) {
    Place(0, c, 412 + 100 * c, 278);
    Place(2, c, 412 + 100 * c, 490);
    At(0, c)->group = 1;
    At(2, c)->group = 2;
  }
  Place(1, 0, 200, 650);
  Place(1, 1, 750, 650);
  Place(1, 2, 900, 650);
  b.cstr = 2;
  b.regF = 5;
  b.regBr = 4;
  b.regCg = 4;
  auto drop = [&](int row, int col) {
    Piece* p = At(row, col);
    const int x = int(p->pos.x), y = int(p->pos.y);
    Step(x, y, 1);
    Step(412 + 100 * col + 2, 384 + 2);
    Step(412 + 100 * col + 2, 384 + 2, -1);
    for (int f = 0; f < 20; ++f) Step(900, 700);
  };
  drop(1, 0);
  drop(1, 2);
  drop(1, 1);
  ASSERT_EQ(b.regF, 2);
  const int top = At(0, 0)->group, bottom = At(2, 0)->group;
  ASSERT_NE(top, bottom);
  EXPECT_FALSE(b.IsLockedPart(At(0, 0)));
  EXPECT_FALSE(b.IsLockedPart(At(2, 0)));
  // The top part taken by (0, 0) and dropped 12 px lower, beside the other.
  const int x = int(At(0, 0)->pos.x), y = int(At(0, 0)->pos.y);
  Step(x, y, 1);
  EXPECT_NE(b.held, 0) << "the pick is taken";
  Step(x, y + 6);
  Step(x, y + 12);
  Step(x, y + 12, -1);
  EXPECT_EQ(b.regF, 1);
}

}  // namespace
