// Every part that comes to rest with the hand free joins what it fits
// where it lies, as a drop there would, however it got there: a quick next
// grab, another slide still going, a join that changed its group; the
// smaller part clicks onto the larger; the fast credit stays with the drop
// that let it go. And what the button held when a window took its release
// ends as a release where it was let go would end it: a band, a piece over
// the pocket or on the table, the pocket drop's answer.
#include <gtest/gtest.h>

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

// Two parts that come to rest side by side in the same frame: the smaller
// clicks onto the larger, which stays where it was laid (a group at its
// place is not pulled toward a piece lying a few pixels off its own).
TEST_F(JoinAtRest, TheSmallerPartClicksOntoTheLarger) {
  for (const JST::iPOINT& off : {JST::iPOINT(5, 3), JST::iPOINT(-6, 0), JST::iPOINT(0, -7)}) {
    SCOPED_TRACE("the loose piece " + std::to_string(off.x) + ", " + std::to_string(off.y) + " px off its place");
    Board& b = Start({{4, 1}, {4, 2}});
    Piece* p = At(4, 3);
    const JST::iPOINT place = b.HomePoint(p);
    p->SetPos(place.x + off.x, place.y + off.y);
    Settle();
    EXPECT_TRUE(b.AtHome(At(4, 1)) && b.AtHome(At(4, 2))) << "the group stays at its place";
    EXPECT_TRUE(b.AtHome(p)) << "the piece clicks onto it, at (" << p->pos.x << ", " << p->pos.y << ")";
    EXPECT_NE(p->group, 0);
    EXPECT_EQ(p->group, At(4, 2)->group);
    board.reset();
    if (HasFailure()) return;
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
