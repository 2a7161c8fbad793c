// Every part the player has set going (a drop, a turn, a selection's
// carry, a join that changed it) joins what it fits where it comes to rest
// with the hand free, as a drop there would, however it got there: a quick
// next grab, another slide still going, a selection or a fade in between;
// a neighbour that could not join then (selected, faded) joins once it
// can; the smaller part clicks onto the larger, and a part at its place
// stays; the fast credit stays with the drop that let it go, and a
// deselect in between forgets it. What the sort lays joins nothing. And
// what the button held when a window took its release ends as a release
// where it was let go would end it: a band, a piece over the pocket or on
// the table, the pocket drop's answer.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "GAME/board/pocket.h"
#include "tests/support/board_screen_env.h"

namespace {

using boardtest::Board;
using boardtest::Piece;

// ---- every part that comes to rest with the hand free joins

class JoinAtRest : public boardtest::BoardScreenEnv {
 protected:
  // The 35-piece cut of a 4:3 picture at 1024 x 768, the panel's top 61
  // pixels above the foot (the bottom row lies under it); every piece
  // on one point aside, and `home` at their places.
  Board& Start(const std::vector<std::pair<int, int>>& home) {
    SetScreen(1024, 768);
    Board& b = CutPicture(880, 660, 5, 768 - 61);
    EXPECT_EQ(b.gridOrder.size(), 35u);
    std::vector<Piece*> laid;
    for (const auto& [row, col] : home) laid.push_back(At(row, col));
    Lay(laid);
    game().timer.SetDelta(0.05f);
    return b;
  }
  Piece* At(int row, int col) const { return board->gridOrder[size_t(row * board->cols + col)]; }
  // Picks p at its centre and carries it to (x, y) in `frames` frames,
  // still held.
  void Carry(Piece* p, int x, int y, int frames = 4) {
    Board& b = *board;
    b.zOrder.erase(b.zOrder.begin() + b.ZOf(p));
    b.zOrder.push_front(p);
    const int cx = int(p->pos.x), cy = int(p->pos.y);
    Step(cx, cy);
    Step(cx, cy, 1);
    ASSERT_EQ(b.HeldZ(), b.ZOf(p)) << "picked at its centre";
    for (int s = 1; s <= frames; ++s) Step(cx + (x - cx) * s / frames, cy + (y - cy) * s / frames);
  }
  // On the panel under p's place.
  JST::iPOINT UnderPlace(const Piece* p) const { return JST::iPOINT(board->HomePoint(p).x, 768 - 30); }
  // Draws a band from the empty point `from` to `to` (at least two parts
  // inside, so the selection is kept), picks the selection at `by`'s
  // centre, carries it by (dx, dy) in `frames` frames and lets go.
  void BandCarry(JST::iPOINT from, JST::iPOINT to, Piece* by, int dx, int dy, int frames = 4) {
    Board& b = *board;
    ASSERT_EQ(b.WhoIn(from.x, from.y), 0) << "the band starts on the empty table";
    Step(from.x, from.y);
    Step(from.x, from.y, 1);
    for (int s = 1; s <= 3; ++s) Step(from.x + (to.x - from.x) * s / 3, from.y + (to.y - from.y) * s / 3);
    Step(to.x, to.y, -1);
    ASSERT_TRUE(by->selected) << "selected by the band";
    const int cx = int(by->pos.x), cy = int(by->pos.y);
    Step(cx, cy);
    Step(cx, cy, 1);
    ASSERT_NE(b.held, 0) << "the selection picked";
    for (int s = 1; s <= frames; ++s) Step(cx + dx * s / frames, cy + dy * s / frames);
    Step(cx + dx, cy + dy, -1);
  }
  // A click on the empty table, which deselects.
  void ClickOn(JST::iPOINT at) {
    ASSERT_EQ(board->WhoIn(at.x, at.y), 0) << "a click on the empty table";
    Step(at.x, at.y);
    Step(at.x, at.y, 1);
    Step(at.x, at.y, -1);
  }
  // p laid at its place shifted by (dx, dy).
  void LayOff(Piece* p, int dx, int dy) {
    const JST::iPOINT h = board->HomePoint(p);
    p->SetPos(h.x + dx, h.y + dy);
  }
  // p, lying three quarters turned, turned upright in place by the player:
  // a right click at its centre, and the frames of the turn about it, to
  // the one in which it ends. The piece comes to rest where it lies, set
  // going by the player, and nothing else is.
  void TurnUprightInPlace(Piece* p) {
    Board& b = *board;
    b.rotation = true;
    p->rotation = 3;
    p->RotationPoint();
    p->angle = 3 * 1.5707964f;
    const int x = int(p->pos.x), y = int(p->pos.y);
    ASSERT_EQ(b.WhoIn(x, y), b.ZOf(p) + 1) << "the piece on top at its centre";
    Step(x, y, 2);
    ASSERT_TRUE(p->turnProgress > 0.0f) << "turning";
    // The turn about its centre moves it nowhere: the frames until it ends.
    for (int f = 0; f < 100 && p->turnProgress > 0.0f; ++f) Step(-100, -100);
    ASSERT_EQ(p->rotation, 0) << "upright";
  }
};

// A bottom-row piece let go on the panel under its place, beside its
// neighbour lying at its place, comes up while the player already carries
// the next piece to the right to its own place: however soon the next
// piece is taken (0 to 20 frames later), the three end in one group.
TEST_F(JoinAtRest, AQuickNextGrabLeavesNoTwoPiecesAtTheirPlacesUnjoined) {
  for (const int gap : {0, 1, 2, 3, 4, 5, 6, 8, 10, 14, 20}) {
    SCOPED_TRACE("the next piece taken " + std::to_string(gap) + " frames later");
    Board& b = Start({{4, 2}});
    Piece* a = At(4, 2);
    Piece* p = At(4, 3);
    Piece* next = At(4, 4);
    const JST::iPOINT under = UnderPlace(p);
    Carry(p, under.x, under.y);
    Step(under.x, under.y, -1);
    for (int f = 0; f < gap; ++f) Step(under.x, under.y);
    const JST::iPOINT place = b.HomePoint(next);
    Carry(next, place.x, place.y, 6);
    Step(place.x, place.y, -1);
    Settle();
    EXPECT_TRUE(b.AtHome(a) && b.AtHome(p) && b.AtHome(next))
        << "at (" << p->pos.x << ", " << p->pos.y << ") and (" << next->pos.x << ", " << next->pos.y << ")";
    EXPECT_NE(a->group, 0);
    EXPECT_EQ(p->group, a->group);
    EXPECT_EQ(next->group, a->group);
    board.reset();
    if (HasFailure()) return;
  }
}

// Two parts the player deselects side by side, in join position, come to
// rest in the same frame: the smaller clicks onto the larger, which stays
// where it was laid, at its place or off it. Other groups lie about, so
// that the parts' sizes are read from many group ids.
TEST_F(JoinAtRest, OfTwoPartsDeselectedTogetherTheSmallerClicksOntoTheLarger) {
  for (const int lift : {150, 60}) {
    for (const JST::iPOINT& off : {JST::iPOINT(5, 3), JST::iPOINT(-6, 0), JST::iPOINT(0, -7)}) {
      SCOPED_TRACE("carried to " + std::to_string(150 - lift) + " px above its place; the loose piece " +
                   std::to_string(off.x) + ", " + std::to_string(off.y) + " px off");
      Board& b = Start({});
      // Groups of two along rows 0 and 1, their ids mixed in the z-order.
      for (int col = 0; col + 1 < 7; col += 2)
        for (int row = 0; row < 2; ++row) {
          const int g = ++b.cstr;
          for (int c = col; c < col + 2; ++c) {
            At(row, c)->group = g;
            LayOff(At(row, c), 0, 0);
          }
        }
      std::swap(b.zOrder[0], b.zOrder[b.zOrder.size() - 1]);
      Piece* g1 = At(4, 1);
      Piece* g2 = At(4, 2);
      Piece* p = At(4, 3);
      g1->group = g2->group = ++b.cstr;
      b.regCg = b.cstr;
      b.ResetRegistr();
      LayOff(g1, 0, -150);
      LayOff(g2, 0, -150);
      LayOff(p, off.x, off.y - 150);
      Settle();
      const JST::iPOINT h2 = b.HomePoint(g2);
      BandCarry(JST::iPOINT(h2.x - 2 * g2->cellW, h2.y - 150 - g2->cellH),
                JST::iPOINT(h2.x + 2 * g2->cellW, h2.y - 150 + g2->cellH / 2), g2, 0, lift);
      ClickOn(JST::iPOINT(1000, 400));
      ASSERT_FALSE(b.bandActive);
      const JST::fPOINT laid = g2->pos;
      Settle();
      EXPECT_EQ(g2->pos.x, laid.x) << "the group stays where it was laid";
      EXPECT_EQ(g2->pos.y, laid.y) << "the group stays where it was laid";
      EXPECT_EQ(p->group, g2->group) << "the piece clicks onto it";
      EXPECT_EQ(p->pos.x, laid.x + float(p->cellW)) << "at (" << p->pos.x << ", " << p->pos.y << ")";
      EXPECT_EQ(p->pos.y, laid.y);
      board.reset();
      if (HasFailure()) return;
    }
  }
}

// Two loose pieces the player deselects side by side, one exactly at its
// place and one a few pixels off its own: whichever comes first in the
// grid, the piece at its place stays and the other comes to it.
TEST_F(JoinAtRest, OfTwoPiecesInJoinPositionTheOneAtItsPlaceStays) {
  for (const bool leftAtHome : {true, false}) {
    for (const JST::iPOINT& off : {JST::iPOINT(5, 0), JST::iPOINT(-5, 2), JST::iPOINT(3, -6)}) {
      SCOPED_TRACE(std::string(leftAtHome ? "the left" : "the right") + " piece at its place, the other " +
                   std::to_string(off.x) + ", " + std::to_string(off.y) + " px off");
      Board& b = Start({});
      Piece* left = At(2, 2);
      Piece* right = At(2, 3);
      Piece* home = leftAtHome ? left : right;
      Piece* other = leftAtHome ? right : left;
      LayOff(home, 0, -150);
      LayOff(other, off.x, off.y - 150);
      Settle();
      const JST::iPOINT h = b.HomePoint(left);
      BandCarry(JST::iPOINT(h.x - left->cellW, h.y - 150 - left->cellH),
                JST::iPOINT(h.x + 2 * left->cellW, h.y - 150 + left->cellH / 2), home, 0, 150);
      ASSERT_TRUE(b.AtHome(home)) << "laid at its place";
      ASSERT_FALSE(b.AtHome(other));
      ClickOn(JST::iPOINT(1000, 400));
      Settle();
      EXPECT_TRUE(b.AtHome(home)) << "stays at its place: (" << home->pos.x << ", " << home->pos.y << ")";
      EXPECT_TRUE(b.AtHome(other)) << "comes to it: (" << other->pos.x << ", " << other->pos.y << ")";
      EXPECT_NE(home->group, 0);
      EXPECT_EQ(home->group, other->group);
      EXPECT_EQ(b.regCg, 1) << "one join";
      board.reset();
      if (HasFailure()) return;
    }
  }
}

// A piece the player turns in place at its place, with its neighbour a few
// pixels off on each of the four sides, and off both ways: the piece at
// its place stays, the neighbour comes to it, and both end exactly at
// their places.
TEST_F(JoinAtRest, AtRestTheNeighbourComesExactlyToThePieceAtItsPlaceFromEverySide) {
  struct Case {
    const char* side;  // where the piece at its place lies from its neighbour
    int row, col;      // the piece at its place
    int nRow, nCol;    // its neighbour
    JST::iPOINT off;   // the neighbour's offset from its place
  };
  const Case cases[] = {
      {"right of", 2, 3, 2, 2, {4, -3}},  {"right of", 2, 3, 2, 2, {-5, 6}},
      {"left of", 2, 2, 2, 3, {-4, 3}},   {"left of", 2, 2, 2, 3, {6, -2}},
      {"below", 2, 2, 1, 2, {3, 5}},      {"below", 2, 2, 1, 2, {-6, -4}},
      {"above", 2, 2, 3, 2, {-2, -6}},    {"above", 2, 2, 3, 2, {5, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("the piece at its place ") + c.side + " its neighbour, which lies " +
                 std::to_string(c.off.x) + ", " + std::to_string(c.off.y) + " px off");
    Board& b = Start({});
    Piece* home = At(c.row, c.col);
    Piece* other = At(c.nRow, c.nCol);
    LayOff(home, 0, 0);
    LayOff(other, c.off.x, c.off.y);
    Settle();
    ASSERT_EQ(other->group, 0) << "laid, not moved: unjoined";
    TurnUprightInPlace(home);
    Settle();
    EXPECT_TRUE(b.AtHome(home)) << "stays at its place: (" << home->pos.x << ", " << home->pos.y << ")";
    EXPECT_TRUE(b.AtHome(other)) << "comes exactly to its place: (" << other->pos.x << ", " << other->pos.y << ")";
    EXPECT_NE(home->group, 0);
    EXPECT_EQ(home->group, other->group);
    EXPECT_EQ(b.regCg, 1);
    board.reset();
    if (HasFailure()) return;
  }
}

// A loose piece that joins where it comes to rest makes every join of its
// part in that same update: it comes to rest between two neighbours it
// fits, or its neighbour, coming to it, then fits a third piece (one that
// did not fit it before, 11 px apart across their side).
TEST_F(JoinAtRest, EveryJoinOfAPieceAtRestComesInTheSameUpdate) {
  struct Laid {
    int row, col;
    JST::iPOINT off;
  };
  struct Case {
    const char* name;
    std::vector<Laid> laid;
  };
  const Case cases[] = {
      {"between two neighbours it fits", {{2, 1, {5, 3}}, {2, 3, {-4, -2}}}},
      {"its neighbour then fits another", {{2, 1, {5, 0}}, {1, 1, {-6, 0}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board& b = Start({});
    Piece* p = At(2, 2);
    LayOff(p, 0, 0);
    for (const Laid& l : c.laid) LayOff(At(l.row, l.col), l.off.x, l.off.y);
    Settle();
    ASSERT_EQ(b.regCg, 0) << "laid, not moved: unjoined";
    TurnUprightInPlace(p);
    int frames = 0;
    while (p->group == 0 && frames < 200) {
      Step(-100, -100);
      ++frames;
    }
    ASSERT_NE(p->group, 0) << "joined where it came to rest";
    EXPECT_EQ(b.regCg, int(c.laid.size())) << "every join in the update of the first";
    for (const Laid& l : c.laid) {
      const Piece* q = At(l.row, l.col);
      EXPECT_EQ(q->group, p->group) << "(" << l.row << "," << l.col << ")";
      EXPECT_TRUE(b.AtHome(q)) << "(" << l.row << "," << l.col << ") at (" << q->pos.x << ", " << q->pos.y << ")";
    }
    EXPECT_TRUE(b.AtHome(p));
    board.reset();
    if (HasFailure()) return;
  }
}

// A part that comes to rest while the player draws a band waits for the
// band's end: no join moves pieces under it; once it ends, the part joins.
TEST_F(JoinAtRest, APartAtRestWaitsForTheBandsEnd) {
  Board& b = Start({{4, 2}});
  Piece* a = At(4, 2);
  Piece* p = At(4, 3);
  const JST::iPOINT under = UnderPlace(p);
  Carry(p, under.x, under.y);
  Step(under.x, under.y, -1);
  const JST::iPOINT from(600, 120);
  Step(from.x, from.y);
  Step(from.x, from.y, 1);
  for (int f = 0; f < 40; ++f) {
    Step(from.x + 40 + f, from.y + 30 + f);
    ASSERT_TRUE(b.bandActive) << "frame " << f;
  }
  ASSERT_TRUE(b.AtHome(p)) << "up at its place, at (" << p->pos.x << ", " << p->pos.y << ")";
  EXPECT_EQ(p->group, 0) << "no join while a band is drawn";
  EXPECT_EQ(b.regCg, 0);
  Step(from.x + 80, from.y + 70, -1);
  Step(from.x + 80, from.y + 70);
  EXPECT_NE(p->group, 0) << "joined once the band has ended";
  EXPECT_EQ(p->group, a->group);
}

// A loose piece that joins where it comes to rest is tried again as the
// group it now belongs to: the group's other members join what they fit
// (a piece lying at its place beside the group, never moved), in the same
// rest.
TEST_F(JoinAtRest, ALoosePieceJoinedAtRestIsTriedAgainAsItsGroup) {
  Board& b = Start({{4, 2}, {3, 2}});
  Piece* above = At(2, 2);
  LayOff(above, 0, 0);
  Settle();
  ASSERT_EQ(above->group, 0) << "laid, not moved: unjoined";
  Piece* p = At(4, 3);
  const JST::iPOINT under = UnderPlace(p);
  Carry(p, under.x, under.y);
  Step(under.x, under.y, -1);
  Settle();
  EXPECT_NE(p->group, 0);
  EXPECT_EQ(p->group, At(4, 2)->group);
  EXPECT_EQ(above->group, p->group) << "the group's member joins the piece above it";
  EXPECT_EQ(b.regCg, 3);
}

// A piece shown again when "edges only" ends joins what it fits where it
// lies: an inner piece let go off the table's edge slides back beside its
// neighbour while the tool fades it, rests there faded, and joins once the
// tool is switched off.
TEST_F(JoinAtRest, AFadedPieceShownAgainJoinsWhereItLies) {
  Board& b = Start({});
  game().timer.SetDelta(0.01f);
  Piece* p = At(2, 1);
  Piece* a = At(2, 2);
  ASSERT_FALSE(p->edge || a->edge);
  const int left = b.playArea.TopLeft().x + p->cellW / 2;
  a->SetPos(left + a->cellW, 400);
  Settle(200, 0.01f);
  Carry(p, left - 200, 400);
  Step(left - 200, 400, -1);
  ASSERT_TRUE(b.SetBorder()) << "edges only";
  for (int f = 0; f < 40; ++f) Step(-100, -100);
  ASSERT_LT(p->alpha, 1.0f) << "faded";
  EXPECT_EQ(p->pos.x, float(left)) << "slid back beside its neighbour";
  EXPECT_EQ(p->group, 0) << "no join while faded";
  ASSERT_FALSE(b.SetBorder()) << "edges only off";
  for (int f = 0; f < 150; ++f) Step(-100, -100);
  Settle(400, 0.01f);
  EXPECT_EQ(p->alpha, 1.0f);
  EXPECT_NE(p->group, 0) << "joined once shown again";
  EXPECT_EQ(p->group, a->group);
}

// A piece that joins while it still glides after the sort stops gliding:
// the board comes to rest, and the joined pieces lie side by side.
TEST_F(JoinAtRest, APieceThatJoinsWhileItGlidesStopsGliding) {
  for (const int lead : {1, 3, 6}) {
    SCOPED_TRACE("taken " + std::to_string(lead) + " frames after the sort");
    Board& b = Start({});
    Piece* p = At(2, 2);
    Piece* q = At(2, 3);
    p->SetPos(300, 300);
    q->SetPos(700, 300);
    Settle();
    b.Sort();
    for (int f = 0; f < lead; ++f) Step(-100, -100);
    ASSERT_TRUE(q->velocity.x != 0 || q->velocity.y != 0) << "q glides";
    // p taken and let go beside q where q lies in the frame of the drop.
    const int cx = int(p->pos.x), cy = int(p->pos.y);
    b.zOrder.erase(b.zOrder.begin() + b.ZOf(p));
    b.zOrder.push_front(p);
    Step(cx, cy);
    Step(cx, cy, 1);
    ASSERT_EQ(b.HeldZ(), b.ZOf(p));
    // Both glide on in the frame of the drop, before it is taken.
    const float px = p->pos.x + float(p->velocity.x) * 0.05f, py = p->pos.y + float(p->velocity.y) * 0.05f;
    const float tx = q->pos.x + float(q->velocity.x) * 0.05f - float(p->cellW);
    const float ty = q->pos.y + float(q->velocity.y) * 0.05f;
    Step(cx + int(std::lround(tx - px)), cy + int(std::lround(ty - py)), -1);
    ASSERT_NE(q->group, 0) << "joined by the drop";
    ASSERT_EQ(p->group, q->group);
    EXPECT_TRUE(p->velocity.x == 0 && p->velocity.y == 0 && q->velocity.x == 0 && q->velocity.y == 0)
        << "a piece that joins stops gliding: " << q->velocity.x << ", " << q->velocity.y;
    Settle(400);
    EXPECT_TRUE(p->velocity.x == 0 && p->velocity.y == 0 && q->velocity.x == 0 && q->velocity.y == 0)
        << "the glide ended: " << q->velocity.x << ", " << q->velocity.y;
    EXPECT_EQ(q->pos.x - p->pos.x, float(p->cellW));
    EXPECT_EQ(q->pos.y, p->pos.y);
    board.reset();
    if (HasFailure()) return;
  }
}

// The sort lays pieces where it will, and what it lays joins nothing and
// scores nothing, however often it is pressed; a piece the player then
// lets go beside one it laid joins as a drop does.
TEST_F(JoinAtRest, TheSortJoinsNothing) {
  Board& b = Start({});
  Settle();
  for (int press = 0; press < 20; ++press) {
    b.Sort();
    Settle(400);
    ASSERT_EQ(b.regCg, 0) << "press " << press;
    ASSERT_EQ(b.regSc, 0) << "press " << press;
  }
}

// A part that comes to rest while the player holds another piece waits for
// the free hand: it neither joins nor moves the held piece's place in the
// z-order; let go, it joins at once.
TEST_F(JoinAtRest, APartAtRestWaitsForTheFreeHand) {
  Board& b = Start({{4, 2}});
  Piece* a = At(4, 2);
  Piece* p = At(4, 3);
  Piece* other = At(0, 0);
  const JST::iPOINT under = UnderPlace(p);
  Carry(p, under.x, under.y);
  Step(under.x, under.y, -1);
  Carry(other, 300, 200);
  for (int f = 0; f < 40; ++f) {
    Step(300 + f % 2, 200);
    ASSERT_EQ(b.HeldZ(), b.ZOf(other)) << "frame " << f;
    ASSERT_EQ(b.ZOf(other), 0) << "the held piece stays on top, frame " << f;
  }
  ASSERT_TRUE(b.AtHome(p)) << "up at its place, at (" << p->pos.x << ", " << p->pos.y << ")";
  EXPECT_EQ(p->group, 0) << "no join while a piece is held";
  Step(301, 200, -1);
  Step(301, 200);
  EXPECT_NE(p->group, 0) << "joined once the hand is free";
  EXPECT_EQ(p->group, a->group);
}

// Each part's own rest counts: a bottom-row piece that has come up to its
// place joins while another loose piece is still sliding back from far off
// the table.
TEST_F(JoinAtRest, APieceJoinsOnceItRestsThoughAnotherStillSlides) {
  Start({{4, 2}});
  game().timer.SetDelta(0.01f);
  Piece* p = At(4, 3);
  Piece* far = At(0, 0);
  // Far off the left edge: half a second of slide.
  Carry(far, -500, 300);
  Step(-500, 300, -1);
  const JST::iPOINT under = UnderPlace(p);
  Carry(p, under.x, under.y);
  Step(under.x, under.y, -1);
  bool joinedWhileOtherSlid = false;
  for (int f = 0; f < 300 && !joinedWhileOtherSlid; ++f) {
    const JST::fPOINT farBefore = far->pos;
    Step(-100, -100);
    const bool farSlides = far->pos.x != farBefore.x || far->pos.y != farBefore.y;
    joinedWhileOtherSlid = p->group != 0 && farSlides;
    if (p->group != 0 && !farSlides) break;
  }
  EXPECT_TRUE(joinedWhileOtherSlid) << "joined at (" << p->pos.x << ", " << p->pos.y << "), group " << p->group
                                     << "; the other at (" << far->pos.x << ", " << far->pos.y << ")";
}

// The fast credit of a join made at rest is the hold of the drop that let
// that part go, not of a drop made in between: a piece (or a group, taken
// by either member) let go on the panel within two seconds of its pick,
// then another piece held three seconds and let go elsewhere while the
// first comes up, makes one fast join; and the other way round, none.
TEST_F(JoinAtRest, TheFastCreditIsTheHoldOfTheDropThatLetThePartGo) {
  struct Case {
    const char* name;
    bool group;   // the piece and the one above it, one group
    bool byUpper;  // the group taken by its upper member
    float hold, otherHold;
    int fast;
  };
  const Case cases[] = {
      {"a quick drop, then a slow one", false, false, 0.3f, 3.0f, 1},
      {"a slow drop, then a quick one", false, false, 3.0f, 0.3f, 0},
      {"a group taken by its bottom piece", true, false, 0.3f, 3.0f, 1},
      {"a group taken by its upper piece", true, true, 0.3f, 3.0f, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board& b = Start({{4, 2}});
    Piece* p = At(4, 3);
    Piece* up = At(3, 3);
    if (c.group) {
      // Joined, away from their places.
      p->SetPos(300, 450);
      up->SetPos(300, 450 - p->cellH);
      p->group = up->group = ++b.cstr;
      ++b.regCg;
      b.ResetRegistr();
      Settle();
    }
    Piece* taken = c.byUpper ? up : p;
    const JST::iPOINT under = UnderPlace(p);
    const JST::iPOINT to(under.x + int(taken->pos.x - p->pos.x), under.y + int(taken->pos.y - p->pos.y));
    Carry(taken, to.x, to.y, int(c.hold / 0.05f));
    Step(to.x, to.y, -1);
    Piece* other = At(0, 0);
    Carry(other, 300, 150, int(c.otherHold / 0.05f));
    Step(300, 150, -1);
    Settle();
    ASSERT_EQ(p->group, At(4, 2)->group) << "joined where it came up";
    EXPECT_EQ(b.regFastGlue, c.fast);
    board.reset();
    if (HasFailure()) return;
  }
}

// A selection's carry earns no fast join, and leaves none of an earlier
// drop's: a piece let go after a quick hold, band-selected at once (its
// shadow still coming down), carried beside its neighbour and deselected
// there joins, but not as a fast join, whether the selection was carried
// for three seconds or a tenth of one.
TEST_F(JoinAtRest, ASelectionsCarryEarnsNoFastJoin) {
  for (const int carryFrames : {60, 2}) {
    SCOPED_TRACE("the selection carried " + std::to_string(carryFrames) + " frames");
    Board& b = Start({{2, 2}});
    Piece* a = At(2, 2);
    Piece* p = At(2, 3);
    Piece* dummy = At(0, 0);
    const int x = 760, y = 160;
    dummy->SetPos(x + p->cellW + 30, y + 10);
    Settle();
    Carry(p, x, y, 2);
    Step(x, y, -1);
    ASSERT_EQ(p->group, 0);
    const JST::iPOINT h = b.HomePoint(p);
    BandCarry(JST::iPOINT(x - p->cellW, y - p->cellH), JST::iPOINT(x + 2 * p->cellW + 40, y + p->cellH), p,
              h.x - x, h.y - y, carryFrames);
    ASSERT_EQ(p->group, 0) << "a selection never joins where it is let go";
    ClickOn(JST::iPOINT(1000, 400));
    Settle();
    EXPECT_EQ(p->group, a->group) << "joined where it was deselected";
    EXPECT_NE(p->group, 0);
    EXPECT_EQ(b.regFastGlue, 0) << "not a fast join";
    board.reset();
    if (HasFailure()) return;
  }
}

// A part the player turns in place into join position beside a neighbour
// joins it once the turn has ended, as a drop there would: a loose piece,
// and a group (turned about one of its pieces), three quarter turns away
// from upright and then the fourth back.
TEST_F(JoinAtRest, APartTurnedInPlaceIntoJoinPositionJoins) {
  for (const bool group : {false, true}) {
    SCOPED_TRACE(group ? "a group of two" : "a loose piece");
    Board& b = Start({});
    b.rotation = true;
    Piece* a = At(2, 2);
    Piece* p = At(2, 3);
    Piece* below = At(3, 3);
    const int x = 400 + p->cellW, y = 300;
    a->SetPos(400, y);
    p->SetPos(x, y);
    if (group) {
      below->SetPos(x, y + p->cellH);
      p->group = below->group = ++b.cstr;
      ++b.regCg;
      b.ResetRegistr();
    }
    Settle();
    ASSERT_EQ(a->group, 0) << "laid, not moved: unjoined";
    for (int turn = 1; turn <= 4; ++turn) {
      Step(x, y, 2);
      ASSERT_GT(p->turnProgress, 0.0f) << "turn " << turn;
      // A piece turned about its centre stays where it lies: to the turn's
      // end, then until nothing moves.
      for (int f = 0; f < 100 && p->turnProgress > 0.0f; ++f) Step(-100, -100);
      Settle();
      if (turn < 4) ASSERT_EQ(a->group, 0) << "turned away, turn " << turn;
    }
    ASSERT_EQ(p->rotation, 0);
    EXPECT_NE(p->group, 0);
    EXPECT_EQ(p->group, a->group) << "joined once upright beside its neighbour, at (" << p->pos.x << ", "
                                  << p->pos.y << ")";
    if (group) EXPECT_EQ(below->group, a->group);
    board.reset();
    if (HasFailure()) return;
  }
}

// An edge piece let go beside an inner piece that "edges only" has faded
// does not join it while it is faded, and joins it once the tool is
// switched off and the neighbour shows again where it lies.
TEST_F(JoinAtRest, APieceLetGoBesideAFadedNeighbourJoinsItOnceItShowsAgain) {
  Board& b = Start({});
  Piece* a = At(1, 2);
  Piece* p = At(0, 2);
  ASSERT_FALSE(a->edge);
  ASSERT_TRUE(p->edge);
  a->SetPos(500, 400);
  p->SetPos(800, 200);
  Settle();
  ASSERT_TRUE(b.SetBorder()) << "edges only";
  for (int f = 0; f < 40; ++f) Step(-100, -100);
  ASSERT_EQ(a->alpha, 0.0f) << "faded";
  Carry(p, 502, 400 - p->cellH + 1);
  Step(502, 400 - p->cellH + 1, -1);
  Settle();
  EXPECT_EQ(p->group, 0) << "no join while the neighbour is faded";
  ASSERT_FALSE(b.SetBorder()) << "edges only off";
  for (int f = 0; f < 60; ++f) Step(-100, -100);
  Settle();
  ASSERT_EQ(a->alpha, 1.0f);
  EXPECT_NE(p->group, 0);
  EXPECT_EQ(p->group, a->group) << "joined once the neighbour shows again";
}

// A neighbour that is selected when a part the player let go comes to rest
// beside it is passed over, and joins that part once the player deselects
// it: whether the selected one is the neighbour (never moved) or the piece
// let go, band-selected while it slides back in from the table's edge.
TEST_F(JoinAtRest, APartPassedOverWhileSelectedJoinsOnceDeselected) {
  for (const bool neighbourSelected : {true, false}) {
    SCOPED_TRACE(neighbourSelected ? "the neighbour selected" : "the piece let go selected");
    Board& b = Start({});
    Piece* p = At(2, 1);
    Piece* a = At(2, 2);
    Piece* r = At(0, 5);
    const int left = b.playArea.TopLeft().x + p->cellW / 2;
    a->SetPos(left + a->cellW, 400);
    // A piece away from both, which the band takes as well.
    if (neighbourSelected)
      r->SetPos(600, 200);
    else
      r->SetPos(left, 620);
    p->SetPos(500, 620);
    Settle();
    Carry(p, left - 200, 400, 2);
    Step(left - 200, 400, -1);
    // A band at once over two parts, which keeps them selected: the
    // neighbour and the piece away, or the piece let go and the piece away.
    const JST::iPOINT from = neighbourSelected ? JST::iPOINT(700, 480) : JST::iPOINT(-150, 300);
    const JST::iPOINT to = neighbourSelected ? JST::iPOINT(left + a->cellW - 10, 150) : JST::iPOINT(left + 10, 690);
    ASSERT_EQ(b.WhoIn(from.x, from.y), 0);
    Step(from.x, from.y);
    Step(from.x, from.y, 1);
    Step((from.x + to.x) / 2, (from.y + to.y) / 2);
    Step(to.x, to.y);
    Step(to.x, to.y, -1);
    Piece* selected = neighbourSelected ? a : p;
    Piece* other = neighbourSelected ? p : a;
    ASSERT_TRUE(selected->selected && r->selected) << "the band's selection kept";
    ASSERT_FALSE(other->selected);
    Settle();
    ASSERT_EQ(p->pos.x, float(left)) << "slid back beside its neighbour";
    ASSERT_EQ(a->pos.x, float(left + a->cellW));
    EXPECT_EQ(p->group, 0) << "no join with a selected part";
    ClickOn(JST::iPOINT(1000, 400));
    ASSERT_FALSE(selected->selected);
    Settle();
    EXPECT_NE(p->group, 0);
    EXPECT_EQ(p->group, a->group) << "joined once deselected";
    EXPECT_EQ(r->group, 0);
    board.reset();
    if (HasFailure()) return;
  }
}

// A drop that joins makes the merged part, which joins where it comes to
// rest what it fits there (a piece the board laid beside the piece it
// joined), fast by the hold of that drop: a quick drop makes two fast
// joins.
TEST_F(JoinAtRest, AJoinOfTheMergedPartAtRestIsFastByTheDropThatMadeIt) {
  Board& b = Start({});
  Piece* c = At(2, 1);
  Piece* a = At(2, 2);
  Piece* p = At(2, 3);
  a->SetPos(500, 300);
  c->SetPos(500 - c->cellW, 300);
  p->SetPos(800, 520);
  Settle();
  ASSERT_EQ(a->group, 0) << "laid side by side, unjoined";
  ASSERT_EQ(c->group, 0);
  Carry(p, 500 + p->cellW + 3, 302, 2);
  Step(500 + p->cellW + 3, 302, -1);
  ASSERT_NE(p->group, 0);
  ASSERT_EQ(p->group, a->group) << "the drop's join";
  ASSERT_EQ(c->group, 0) << "the drop joins what the piece let go fits";
  ASSERT_EQ(b.regFastGlue, 1);
  Settle();
  EXPECT_EQ(c->group, a->group) << "the merged part joins where it comes to rest";
  EXPECT_EQ(b.regFastGlue, 2) << "fast by the hold of the drop";
}

// A deselect forgets the hold of the drop before it: a piece let go after
// a quick hold off the table's left edge, taken at once by a band over it
// alone (which keeps no selection: the release deselects it) while it
// slides back in beside its neighbour, joins it there, but not as a fast
// join.
TEST_F(JoinAtRest, ADeselectForgetsTheHoldOfTheDropBeforeIt) {
  Board& b = Start({});
  Piece* p = At(2, 1);
  Piece* a = At(2, 2);
  const int left = b.playArea.TopLeft().x + p->cellW / 2;
  a->SetPos(left + a->cellW, 400);
  p->SetPos(500, 620);
  Settle();
  // Off the table (not over the pocket at its left edge), ten pixels a
  // frame back in.
  game().timer.SetDelta(0.01f);
  Carry(p, left - 200, 400, 2);
  Step(left - 200, 400, -1);
  ASSERT_EQ(p->inPocket, 0);
  // The band from the empty table below the two, left of the neighbour
  // and right of the pocket, to the left, off the table.
  ASSERT_NE(b.pocket, nullptr);
  JST::iPOINT from(-1, 400 + p->cellH);
  for (int x = int(a->pos.x) - 10; x > 0 && from.x < 0; --x)
    if (!b.pocket->PointInPocket(x, from.y) && b.WhoIn(x, from.y) == 0) from.x = x;
  ASSERT_GE(from.x, 0) << "a point to start the band";
  Step(from.x, from.y);
  Step(from.x, from.y, 1);
  // The band marks what it covers in the frame after it reaches it.
  Step(-250, 400 - p->cellH / 2);
  Step(-250, 400 - p->cellH / 2);
  ASSERT_TRUE(p->selected) << "taken by the band at (" << p->pos.x << ", " << p->pos.y << ")";
  ASSERT_FALSE(a->selected);
  Step(-250, 400 - p->cellH / 2, -1);
  ASSERT_FALSE(p->selected) << "one part: deselected";
  Settle();
  EXPECT_NE(p->group, 0);
  EXPECT_EQ(p->group, a->group) << "joined where it came to rest, at (" << p->pos.x << ", " << p->pos.y << ")";
  EXPECT_EQ(b.regFastGlue, 0) << "not a fast join";
}

// The board's frame without the mouse (a window has the input) ends what
// the button held from a release it did not see: a piece is put down where
// it was let go, and a band ends, keeping its selection.
TEST_F(JoinAtRest, AFrameWithoutTheMouseEndsAHeldPieceAndABand) {
  Board& b = Start({});
  Piece* p = At(1, 1);
  Piece* q = At(1, 4);
  p->SetPos(500, 300);
  q->SetPos(700, 360);
  Settle();
  ASSERT_EQ(b.WhoIn(400, 220), 0);
  Step(400, 220);
  Step(400, 220, 1);
  for (int s = 1; s <= 3; ++s) Step(400 + 400 * s / 3, 220 + 200 * s / 3);
  ASSERT_TRUE(b.bandActive);
  input().EventMouseLkm(false);
  StepWithoutMouse(600, 320);
  EXPECT_FALSE(b.bandActive) << "the band ended";
  EXPECT_TRUE(p->selected && q->selected) << "its selection kept";
  b.ResetAllocation();
  Settle();
  Carry(q, 700, 400);
  input().EventMouseLkm(false);
  StepWithoutMouse(100, 100);
  EXPECT_EQ(b.held, 0) << "put down";
  EXPECT_EQ(q->pos.x, 700.0f);
  EXPECT_EQ(q->pos.y, 400.0f);
}

}  // namespace

namespace {

// A release a window took ends what the button held as a release there
// would: a band ends (and keeps a selection of two parts), a piece the
// pointer last carried over the pocket goes into it wherever the pointer
// has gone since, one last carried on the table stays there though the
// pointer has gone over the pocket, and the answer of the put-down (the
// pocket drop's, which lets the hint tool go) is the frame's result though
// no press follows.
TEST_F(JoinAtRest, WhatTheButtonHeldEndsAsAReleaseWhereItWasLetGo) {
  Board& b = Start({});
  ASSERT_NE(b.pocket, nullptr);
  // A point over the closed pocket, and one on the empty table.
  JST::iPOINT pocket(-1, -1);
  for (int y = 0; y < 768 && pocket.x < 0; y += 4)
    for (int x = 0; x < 1024 && pocket.x < 0; x += 4)
      if (b.pocket->PointInPocket(x, y) && b.WhoIn(x, y) == 0) pocket = JST::iPOINT(x, y);
  ASSERT_GE(pocket.x, 0) << "a point over the pocket";
  JST::iPOINT table(-1, -1);
  for (int y = 120; y < 300 && table.x < 0; y += 8)
    for (int x = 120; x < 400 && table.x < 0; x += 8)
      if (!b.pocket->PointInPocket(x, y) && b.WhoIn(x, y) == 0) table = JST::iPOINT(x, y);
  ASSERT_GE(table.x, 0) << "an empty point on the table";
  // The window takes the release: the board is not run while the button
  // goes up and the pointer moves to `to`; then one frame with the button
  // up, whose result is returned.
  auto windowTakesRelease = [&](JST::iPOINT to) {
    input().EventMouseMove(to.x, to.y);
    input().EventMouseLkm(false);
    EndFrame();
    EndFrame();
    return Step(to.x, to.y);
  };

  {
    SCOPED_TRACE("a band over two pieces");
    Piece* p = At(0, 0);
    Piece* q = At(0, 4);
    p->SetPos(table.x + 2 * p->cellW, table.y + p->cellH);
    q->SetPos(table.x + 3 * p->cellW, table.y + 2 * p->cellH);
    Settle();
    ASSERT_EQ(b.WhoIn(table.x, table.y), 0);
    Step(table.x, table.y, 1);
    for (int s = 1; s <= 3; ++s) Step(table.x + 4 * p->cellW * s / 3, table.y + 3 * p->cellH * s / 3);
    ASSERT_TRUE(b.bandActive);
    windowTakesRelease(pocket);
    EXPECT_FALSE(b.bandActive) << "the band ended";
    EXPECT_EQ(b.bandStart.x, b.bandEnd.x);
    EXPECT_EQ(b.bandStart.y, b.bandEnd.y);
    EXPECT_TRUE(p->selected && q->selected) << "its selection kept";
    b.ResetAllocation();
    Settle();
  }
  {
    SCOPED_TRACE("a piece last carried over the pocket");
    Piece* p = At(1, 1);
    Carry(p, pocket.x, pocket.y);
    b.hintShown = true;
    EXPECT_EQ(windowTakesRelease(table), Board::kResultHintOff) << "the pocket drop's answer";
    EXPECT_NE(p->inPocket, 0) << "into the pocket";
    EXPECT_EQ(b.held, 0);
    Settle();
  }
  {
    SCOPED_TRACE("a piece last carried on the table");
    Piece* p = At(2, 2);
    Carry(p, table.x, table.y);
    windowTakesRelease(pocket);
    EXPECT_EQ(p->inPocket, 0) << "left on the table";
    EXPECT_EQ(p->pos.x, float(table.x));
    EXPECT_EQ(p->pos.y, float(table.y));
    EXPECT_EQ(b.held, 0);
  }
}

}  // namespace
