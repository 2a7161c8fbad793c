// Mouse play on the board: picks and refused picks, dragging, quarter turns,
// the hint and magnifier answers, the band's selection rule, settling and
// push-back, and the pocket (the fast collector: test_board_fast_collector).
// Input goes through the game's input state, one frame a step.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "GAME/board/pocket.h"
#include "tests/support/board_play_env.h"

namespace {

using boardtest::Board;
using boardtest::Piece;
using BoardPlay = boardtest::BoardPlayEnv;

TEST_F(BoardPlay, APickedLoosePieceComesToTheFrontAndFollowsTheMouse) {
  Board& b = Playing();
  Place(1, 1, 500, 300);
  Piece* p = At(1, 1);
  ASSERT_NE(b.zOrder.front(), p);
  EXPECT_EQ(Step(500, 300, 1), 0);
  EXPECT_EQ(b.zOrder.front(), p);
  EXPECT_EQ(b.held, 1);
  EXPECT_EQ(p->shadowDir, Piece::kShadowRising);
  Step(510, 305);
  Step(530, 290);
  EXPECT_FLOAT_EQ(p->pos.x, 530.0f);
  EXPECT_FLOAT_EQ(p->pos.y, 290.0f);
  EXPECT_EQ(Step(530, 290, -1), 0);
  EXPECT_EQ(b.held, 0);
  EXPECT_EQ(p->shadowDir, Piece::kShadowFalling);
}

// The pick that cancels a hint returns at once; the drag that follows must
// still move the picked piece, not the one that lay above it before.
TEST_F(BoardPlay, APickThatCancelsTheHintKeepsHoldingThePickedPiece) {
  Board& b = Playing();
  Place(1, 1, 500, 300);
  Piece* p = At(1, 1);
  const int z = b.ZOf(p);
  ASSERT_GT(z, 0);
  Piece* above = b.zOrder[size_t(z - 1)];
  const JST::fPOINT abovePos = above->pos;
  b.hintShown = true;
  b.hintFirst = JST::iPOINT(0, 0);
  b.hintSecond = JST::iPOINT(0, 1);
  EXPECT_EQ(Step(500, 300, 1), Board::kResultHintOff);
  EXPECT_FALSE(b.hintShown);
  Step(540, 320);
  EXPECT_FLOAT_EQ(p->pos.x, 540.0f);
  EXPECT_FLOAT_EQ(p->pos.y, 320.0f);
  EXPECT_FLOAT_EQ(above->pos.x, abovePos.x) << "the old neighbour stays";
  EXPECT_FLOAT_EQ(above->pos.y, abovePos.y);
}

TEST_F(BoardPlay, APickedGroupComesToTheTopInItsOwnOrderAndMovesWhole) {
  Board& b = Playing();
  Place(0, 0, 300, 300);
  Place(0, 1, 400, 300);
  At(0, 0)->group = At(0, 1)->group = 3;
  b.cstr = 3;
  const int za = b.ZOf(At(0, 0)), zb = b.ZOf(At(0, 1));
  Step(400, 300, 1);
  EXPECT_EQ(b.zOrder[0], za < zb ? At(0, 0) : At(0, 1));
  EXPECT_EQ(b.zOrder[1], za < zb ? At(0, 1) : At(0, 0));
  EXPECT_EQ(b.zOrder[size_t(b.held - 1)], At(0, 1));
  Step(420, 330);
  EXPECT_FLOAT_EQ(At(0, 0)->pos.x, 320.0f);
  EXPECT_FLOAT_EQ(At(0, 0)->pos.y, 330.0f);
  EXPECT_FLOAT_EQ(At(0, 1)->pos.x, 420.0f);
}

TEST_F(BoardPlay, RefusedPicksStartABandAndMoveNothing) {
  struct Case {
    const char* name;
    void (*set)(Board&, Piece*);
  };
  const Case cases[] = {
      {"locked", [](Board&, Piece* p) { p->locked = true; }},
      {"in the closed pocket", [](Board&, Piece* p) { p->inPocket = 1; }},
      {"group with a locked member",
       [](Board& b, Piece* p) {
         p->group = 2;
         b.gridOrder[8]->group = 2;
         b.gridOrder[8]->locked = true;
       }},
      {"the finished frame",
       [](Board& b, Piece* p) {
         p->group = 1;
         b.gridOrder[0]->group = 1;
         // At its home on the picture, where the complete frame stays.
         b.gridOrder[0]->SetPos(412, 284);
         b.regBr = 1;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board& b = Playing();
    Place(1, 1, 500, 300);
    Piece* p = At(1, 1);
    c.set(b, p);
    EXPECT_EQ(Step(500, 300, 1), 0);
    EXPECT_EQ(b.held, 0);
    EXPECT_TRUE(b.bandActive);
    Step(560, 350);
    EXPECT_FLOAT_EQ(p->pos.x, 500.0f);
    EXPECT_FLOAT_EQ(p->pos.y, 300.0f);
    Step(560, 350, -1);
  }
}

TEST_F(BoardPlay, RightClicks) {
  struct Case {
    const char* name;
    bool rotation, hint, onPiece, locked, magnifier;
    int want;
    bool turns;
    ZOV::ST_A** sound;
  };
  const Case cases[] = {
      {"turns a loose piece", true, false, true, false, false, Board::kResultHintOff, true, &eElRotation},
      {"rotation off", false, false, true, false, false, 0, false, &eElRotationWrong},
      {"empty board, hint shown", true, true, false, false, false, Board::kResultHintOff, false, nullptr},
      {"empty board", true, false, false, false, false, 0, false, nullptr},
      {"locked group", true, false, true, true, false, 0, false, &eElRotationWrong},
      {"magnifier on", true, false, true, false, true, Board::kResultMagnifierOff, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board& b = Playing(3, c.rotation);
    RealPlaySounds();
    Place(1, 1, 500, 300);
    Piece* p = At(1, 1);
    if (c.locked) {
      p->group = At(2, 2)->group = 4;
      At(2, 2)->locked = true;
    }
    b.hintShown = c.hint;
    b.magnifierOn = c.magnifier;
    EXPECT_EQ(Step(c.onPiece ? 500 : 900, c.onPiece ? 300 : 100, 2), c.want);
    EXPECT_EQ(p->turnProgress > 0.0f || p->rotation == 1, c.turns);
    EXPECT_EQ(b.held, 0);
    for (ZOV::ST_A** s : {&eElRotation, &eElRotationWrong}) EXPECT_EQ(Plays(*s), s == c.sound ? 1 : 0);
  }
}

// A release seen in the same frame as the pointer's last move (a quick
// flick at a slow frame rate, or a touchpad's lift) lands the held piece or
// part where the pointer let it go, not where the frame before left it; a
// loose piece let go beside its neighbour joins it there.
TEST_F(BoardPlay, AReleaseInTheFrameOfThePointersLastMoveLandsWhereThePointerLetGo) {
  struct Case {
    const char* name;
    bool part;      // (1,1) and (1,2) joined, else (1,1) loose
    int releaseX;   // the pointer's x at the release; y 340 (a part) or 300
    bool joins;     // a loose (1,1) let go beside (1,2) at (700, 300)
  };
  const Case cases[] = {
      {"a loose piece", false, 560, false},
      {"a part of two", true, 560, false},
      {"a loose piece let go beside its neighbour", false, 600, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board& b = Playing();
    Place(1, 1, 500, 300);
    Place(1, 2, c.part ? 600 : 700, 300);
    if (c.part) {
      At(1, 1)->group = At(1, 2)->group = 2;
      b.cstr = 2;
    }
    const int joins = b.regCg;
    Step(500, 300, 1);
    Step(520, 300);
    const int releaseY = c.part ? 340 : 300;
    Step(c.releaseX, releaseY, -1);
    EXPECT_EQ(b.held, 0);
    EXPECT_FLOAT_EQ(At(1, 1)->pos.x, float(c.releaseX)) << "short of the pointer";
    EXPECT_FLOAT_EQ(At(1, 1)->pos.y, float(releaseY));
    if (c.part) {
      EXPECT_FLOAT_EQ(At(1, 2)->pos.x, float(c.releaseX + 100)) << "the part moves whole";
      EXPECT_FLOAT_EQ(At(1, 2)->pos.y, float(releaseY));
    }
    EXPECT_EQ(b.regCg, joins + (c.joins ? 1 : 0));
    if (c.joins) {
      EXPECT_NE(At(1, 1)->group, 0);
      EXPECT_EQ(At(1, 1)->group, At(1, 2)->group);
    }
  }
}

// Random drags of a loose piece, a few held frames of random moves, then a
// release with a move of its own: wherever it lands without a join, the
// piece has travelled exactly as far as the pointer.
TEST_F(BoardPlay, RandomDragsLandThePieceWhereThePointerLetGo) {
  std::mt19937 rng(1212);
  std::uniform_int_distribution<int> px(200, 900), py(150, 450), held(0, 4);
  int landed = 0;
  for (int i = 0; i < 200; ++i) {
    SCOPED_TRACE(i);
    Board& b = Playing();
    const int x0 = px(rng), y0 = py(rng);
    Place(1, 1, float(x0), float(y0));
    Step(x0, y0, 1);
    ASSERT_EQ(b.zOrder[size_t(b.held - 1)], At(1, 1));
    for (int k = held(rng); k > 0; --k) Step(px(rng), py(rng));
    const int x1 = px(rng), y1 = py(rng);
    Step(x1, y1, -1);
    ASSERT_EQ(b.held, 0);
    if (At(1, 1)->group != 0 || At(1, 1)->inPocket) continue;
    EXPECT_FLOAT_EQ(At(1, 1)->pos.x, float(x1));
    EXPECT_FLOAT_EQ(At(1, 1)->pos.y, float(y1));
    ++landed;
  }
  EXPECT_GT(landed, 150) << "most drags land without a join";
}

TEST_F(BoardPlay, ARightClickWhileDraggingTurnsTheDraggedPiece) {
  Board& b = Playing(3, true);
  Place(1, 1, 500, 300);
  Place(2, 2, 700, 300);
  Step(500, 300, 1);
  Step(600, 300);
  Step(700, 300, 2);  // over the other piece
  EXPECT_TRUE(At(1, 1)->turnProgress > 0.0f || At(1, 1)->rotation == 1);
  EXPECT_EQ(At(2, 2)->rotation, 0);
  EXPECT_FALSE(At(2, 2)->turnProgress > 0.0f);
  EXPECT_EQ(b.zOrder[size_t(b.held - 1)], At(1, 1)) << "still held";
  Step(700, 300, -1);
}

// Both buttons pressed on a piece before one frame, in either order: the
// left press still takes the piece, and the carry after it moves it, with
// rotation off and on.
TEST_F(BoardPlay, BothButtonsPressedWithinOneFrameStillTakeAndCarryThePiece) {
  for (bool rotation : {false, true}) {
    for (bool leftFirst : {true, false}) {
      SCOPED_TRACE(std::string(rotation ? "rotation on, " : "rotation off, ") + (leftFirst ? "left first" : "right first"));
      Board& b = Playing(3, rotation);
      Place(1, 1, 500, 300);
      Piece* p = At(1, 1);
      input().EventMouseMove(500, 300);
      for (int button : {leftFirst ? 0 : 1, leftFirst ? 1 : 0}) input().EventMouseButton(button, true, 500, 300);
      for (int frame = 0; frame < 3; ++frame) {
        board->Update(0, 0.0f);
        EndFrame();
      }
      ASSERT_NE(b.held, 0) << "the left press took a piece";
      EXPECT_EQ(b.zOrder[size_t(b.held - 1)], p);
      input().EventMouseRkm(false);
      EndFrame();
      const float x0 = p->pos.x, y0 = p->pos.y;
      for (int i = 1; i <= 10; ++i) Step(500 + 20 * i, 300 + 10 * i);
      EXPECT_NEAR(p->pos.x - x0, 200.0f, 1.0f) << "the carry moved the piece";
      EXPECT_NEAR(p->pos.y - y0, 100.0f, 1.0f);
      Step(700, 400, -1);
      EXPECT_EQ(b.held, 0);
    }
  }
}

TEST_F(BoardPlay, TheMagnifierIsSwitchedOffByALeftClick) {
  Board& b = Playing();
  b.magnifierOn = true;
  EXPECT_EQ(Step(500, 300, 1), Board::kResultMagnifierOff);
  EXPECT_FALSE(b.magnifierOn);
}

// Frames whose mouse the caller keeps to itself: a press on a piece, its
// drag and its release, and a press and drag on bare board, take no piece,
// draw no band and leave the selection, while the clocks and a part's slide
// back into the play area run on.
TEST_F(BoardPlay, FramesWithoutTheMouseRunTheRulesButTakeNoPieceAndDrawNoBand) {
  Board& b = Playing();
  game().timer.SetDelta(0.016f);
  Place(1, 1, 500, 300);
  Place(0, 0, 200, 200);
  Place(0, 2, 700, 200);
  At(0, 0)->selected = true;
  At(0, 2)->selected = true;
  Place(2, 2, 954, 300);  // 30 px out of the play area on the right
  const JST::fPOINT lay = At(1, 1)->pos;
  const double clock = b.regTa;
  const float bandW = QuadWidth(*b.Selection()), bandH = QuadHeight(*b.Selection());
  const struct {
    int x, y, button;
  } steps[] = {{500, 300, 1}, {520, 320, 0}, {560, 340, 0}, {560, 340, -1}, {560, 340, 0},
               {150, 400, 1}, {300, 450, 0}, {350, 480, 0}, {350, 480, -1}};
  for (const auto& s : steps) {
    SCOPED_TRACE(testing::Message() << "at (" << s.x << ", " << s.y << ") button " << s.button);
    EXPECT_EQ(StepWithoutMouse(s.x, s.y, s.button), Board::kResultNothing);
    EXPECT_EQ(b.held, 0);
    EXPECT_FALSE(b.bandActive);
    EXPECT_EQ(QuadWidth(*b.Selection()), bandW) << "the band's sprite was sized";
    EXPECT_EQ(QuadHeight(*b.Selection()), bandH) << "the band's sprite was sized";
    EXPECT_EQ(At(1, 1)->pos.x, lay.x);
    EXPECT_EQ(At(1, 1)->pos.y, lay.y);
  }
  EXPECT_TRUE(At(0, 0)->selected && At(0, 2)->selected) << "the selection was dropped";
  EXPECT_FALSE(At(1, 1)->selected);
  EXPECT_NEAR(b.regTa - clock, std::size(steps) * 0.016, 1e-4) << "the puzzle's clock";
  EXPECT_FLOAT_EQ(At(2, 2)->pos.x, 924.0f) << "the slide back stopped";
}

// A piece still held from a press whose release the board did not see (a
// window took it) is put down in the first frame without the mouse, as the
// next frame with it would put it down.
TEST_F(BoardPlay, AFrameWithoutTheMousePutsDownAPieceLeftHeld) {
  Board& b = Playing();
  Place(1, 1, 500, 300);
  Piece* p = At(1, 1);
  Step(500, 300, 1);
  Step(540, 320);
  ASSERT_EQ(b.zOrder[size_t(b.HeldZ())], p);
  input().EventMouseLkm(false);
  EndFrame();
  EndFrame();
  ASSERT_NE(b.held, 0) << "the board saw the release";
  StepWithoutMouse(700, 740, 1);
  EXPECT_EQ(b.held, 0);
  EXPECT_EQ(p->shadowDir, Piece::kShadowFalling);
  EXPECT_FLOAT_EQ(p->pos.x, 540.0f);
  EXPECT_FLOAT_EQ(p->pos.y, 320.0f);
}

TEST_F(BoardPlay, ABandKeepsItsSelectionOnlyWithTwoParts) {
  struct Case {
    const char* name;
    std::vector<int> selected;  // grid indices
    std::vector<int> grouped;   // grid indices in group 5
    bool keep;
  };
  const Case cases[] = {
      {"two loose pieces", {0, 4}, {}, true},
      {"one loose piece", {4}, {}, false},
      {"one group", {0, 1}, {0, 1}, false},
      {"a group and a loose piece", {0, 1, 4}, {0, 1}, true},
      {"nothing", {}, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board& b = Playing();
    for (int k : c.grouped) b.gridOrder[size_t(k)]->group = 5;
    for (int k : c.selected) b.gridOrder[size_t(k)]->selected = true;
    b.CheckCountAllocation();
    for (int k : c.selected) EXPECT_EQ(b.gridOrder[size_t(k)]->selected, c.keep);
  }
}

// Two groups dropped within one settling time both go under the loose
// pieces once their shadows are down.
TEST_F(BoardPlay, EveryDroppedGroupGoesUnderTheLoosePiecesHoweverManySettleAtOnce) {
  Board& b = Playing();
  game().timer.SetDelta(0.02f);
  Place(0, 0, 300, 200);
  Place(0, 1, 400, 200);
  Place(2, 0, 300, 600);
  Place(2, 1, 400, 600);
  At(0, 0)->group = At(0, 1)->group = 1;
  At(2, 0)->group = At(2, 1)->group = 2;
  b.cstr = 2;
  // The first is held long enough that its shadow is still coming down
  // when the second is dropped.
  for (int y : {200, 600}) {
    Step(400, y, 1);
    for (int f = 1; f <= (y == 200 ? 10 : 2); ++f) Step(400 + f, y);
    Step(410, y, -1);
  }
  game().timer.SetDelta(0.25f);
  for (int f = 0; f < 6; ++f) Step(900, 100);
  size_t lastLoose = 0, firstGrouped = b.zOrder.size();
  for (size_t z = 0; z < b.zOrder.size(); ++z) {
    if (b.zOrder[z]->group == 0) lastLoose = z;
    else firstGrouped = std::min(firstGrouped, z);
  }
  EXPECT_LT(lastLoose, firstGrouped) << "every loose piece above both groups";
  EXPECT_EQ(b.glowGroup, Board::kIndexIdle);
}

TEST_F(BoardPlay, HoverGlowsAGroupButNeverTheFinishedFrame) {
  for (bool frameDone : {false, true}) {
    SCOPED_TRACE(frameDone);
    Board& b = Playing();
    Place(0, 0, 300, 300);
    Place(0, 1, 400, 300);
    At(0, 0)->group = At(0, 1)->group = 1;
    if (frameDone) b.regBr = 1;
    Step(400, 300);
    EXPECT_EQ(At(0, 0)->highlight, !frameDone);
  }
}

TEST_F(BoardPlay, AGroupDroppedBesideItsNeighbourJoinsIt) {
  Board& b = Playing();
  Place(0, 0, 300, 300);
  Place(0, 1, 400, 300);
  At(0, 0)->group = At(0, 1)->group = 1;
  b.cstr = 1;
  Place(0, 2, 700, 300);
  Step(400, 300, 1);
  Step(500, 300);
  Step(596, 302);
  EXPECT_EQ(Step(596, 302, -1), 0);
  EXPECT_EQ(At(0, 2)->group, 2);
  EXPECT_EQ(At(0, 0)->group, 2);
  EXPECT_FLOAT_EQ(At(0, 1)->pos.x, 600.0f);
  EXPECT_EQ(b.regCg, 1);
}

// ---- push-back (play area (50, 50) - (974, 718), margin 50: centres
// from 100 to 924)

TEST_F(BoardPlay, ARestingPartSlidesBackOnceAFrameByItsLargestOvershoot) {
  struct Case {
    const char* name;
    std::vector<std::vector<float>> pieces;  // row, col, x, y; all in one group when more than one
    float dt;
    int frames;
    std::vector<float> wantX;
  };
  const Case cases[] = {
      {"loose, 30 px out, 16 px a frame", {{1, 1, 954, 300}}, 0.016f, 1, {938}},
      {"loose, stops at the margin", {{1, 1, 954, 300}}, 0.016f, 3, {924}},
      {"loose, left side", {{1, 1, 70, 300}}, 0.016f, 1, {86}},
      {"group, two pieces out: moved once", {{0, 0, 854, 300}, {0, 1, 954, 300}, {0, 2, 1054, 300}}, 0.05f, 1,
       {804, 904, 1004}},
      {"group, back exactly to the margin", {{0, 0, 854, 300}, {0, 1, 954, 300}, {0, 2, 1054, 300}}, 0.05f, 4,
       {724, 824, 924}},
      {"group wider than the area", {{0, 0, 60, 300}, {2, 2, 990, 300}}, 0.05f, 2, {60, 990}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board& b = Playing();
    game().timer.SetDelta(c.dt);
    for (const auto& q : c.pieces) {
      Place(int(q[0]), int(q[1]), q[2], q[3]);
      if (c.pieces.size() > 1) At(int(q[0]), int(q[1]))->group = 1;
    }
    b.cstr = 1;
    for (int f = 0; f < c.frames; ++f) b.Update(0, 0.0f);
    for (size_t i = 0; i < c.pieces.size(); ++i)
      EXPECT_FLOAT_EQ(At(int(c.pieces[i][0]), int(c.pieces[i][1]))->pos.x, c.wantX[i]) << i;
  }
}

TEST_F(BoardPlay, ALiftedPieceIsNotPushed) {
  Board& b = Playing();
  Place(1, 1, 1000, 300);
  At(1, 1)->shadowLevel = 0.5f;
  b.Update(0, 0.0f);
  EXPECT_FLOAT_EQ(At(1, 1)->pos.x, 1000.0f);
}

TEST_F(BoardPlay, ADroppedGroupGoesUnderTheLoosePiecesOnceItsShadowIsDown) {
  Board& b = Playing();
  Place(0, 0, 300, 300);
  Place(0, 1, 400, 300);
  At(0, 0)->group = At(0, 1)->group = 1;
  b.cstr = 1;
  Step(400, 300, 1);
  Step(410, 300);
  Step(410, 300, -1);
  EXPECT_EQ(b.zOrder[0]->group, 1) << "on top while its shadow comes down";
  game().timer.SetDelta(0.25f);
  for (int f = 0; f < 4; ++f) Step(900, 100);
  EXPECT_EQ(b.zOrder[b.zOrder.size() - 1]->group, 1);
  EXPECT_EQ(b.zOrder[b.zOrder.size() - 2]->group, 1);
  EXPECT_EQ(b.glowGroup, Board::kIndexIdle);
}

// A part put down over a part that cannot be moved (one locked at home, or
// the finished frame) settles under the loose pieces but above it: the
// player can take it off again. 4 x 4, home of (r, c): (362 + 100 c,
// 234 + 100 r); the immovable part lies at home at the bottom of the
// z-order, the movable part is dropped across its top-left corner.
TEST_F(BoardPlay, APartSettlesAboveTheFinishedFrameAndThePartsLockedAtHome) {
  struct Case {
    const char* name;
    std::vector<int> immovable;  // grid indices
    std::vector<int> movable;
    bool frame;  // the immovable part is the finished frame, else locked
  };
  const Case cases[] = {
      {"a part locked at home", {0, 1}, {10, 11}, false},
      {"the finished frame", {0, 1, 2, 3, 4, 7, 8, 11, 12, 13, 14, 15}, {5, 6}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board& b = Playing(4);
    game().timer.SetDelta(0.05f);
    int loose = 0;
    for (Piece* p : b.gridOrder) p->SetPos(100 + 80 * loose++, 660);  // a row along the bottom
    for (int k : c.immovable) {
      Piece* p = b.gridOrder[size_t(k)];
      p->SetPos(362 + 100 * p->column, 234 + 100 * p->row);
      p->group = 1;
      p->locked = !c.frame;
    }
    const Piece* first = b.gridOrder[size_t(c.movable[0])];
    for (int k : c.movable) {
      Piece* p = b.gridOrder[size_t(k)];
      p->SetPos(300 + 100 * (p->column - first->column), 500);
      p->group = 2;
    }
    b.cstr = 2;
    b.regCg = int(c.immovable.size() + c.movable.size()) - 2;
    b.regF = 16 - b.regCg;
    if (c.frame) {
      b.regBr = 1;
      b.regFinishP = 12;
      b.frameLight = Board::kIndexDone;
    } else {
      b.regBr = 11;  // (0, 0) and (0, 1) one border part, (2, 3) another
    }
    b.SwapStrUp(2, false);
    b.SwapStrUp(1, false);
    // Taken by its first piece and put down over the immovable corner.
    Step(300, 500, 1);
    Step(350, 350);
    Step(400, 250);
    Step(400, 250, -1);
    game().timer.SetDelta(0.25f);
    for (int f = 0; f < 8; ++f) Step(900, 100);
    ASSERT_EQ(b.glowGroup, Board::kIndexIdle) << "settled";
    ASSERT_EQ(first->group, 2) << "joined nothing";
    std::vector<int> ranks;  // 0 loose, 1 the dropped part, 2 the immovable one
    for (const Piece* p : b.zOrder) ranks.push_back(p->group == 0 ? 0 : p->group == 2 ? 1 : 2);
    EXPECT_TRUE(std::is_sorted(ranks.begin(), ranks.end())) << testing::PrintToString(ranks);
    const int z = b.WhoIn(400, 250) - 1;
    ASSERT_GE(z, 0);
    EXPECT_EQ(b.zOrder[size_t(z)]->group, 2) << "the dropped part is the one a pick takes";
    Step(400, 250, 1);
    EXPECT_NE(b.held, 0);
    Step(400, 250, -1);
  }
}

TEST_F(BoardPlay, ABandDrawnOverPiecesSelectsThemAndTheSelectionDragsTogether) {
  struct Case {
    const char* name;
    int x1, y1, x2, y2;  // the band, from an empty spot
    bool keep;
  };
  // (1,1) at (300, 250), (1,2) at (500, 250); (0,0)+(0,1) a group at (300, 400)/(400, 400).
  const Case cases[] = {
      {"one loose piece", 250, 150, 350, 320, false},
      {"two loose pieces", 250, 150, 560, 320, true},
      {"a loose piece and a group", 250, 150, 340, 450, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board& b = Playing();
    Place(1, 1, 300, 250);
    Place(1, 2, 500, 250);
    Place(0, 0, 300, 400);
    Place(0, 1, 400, 400);
    At(0, 0)->group = At(0, 1)->group = 2;
    b.cstr = 2;
    Step(c.x1, c.y1, 1);
    EXPECT_TRUE(b.bandActive);
    Step((c.x1 + c.x2) / 2, (c.y1 + c.y2) / 2);
    Step(c.x2, c.y2);
    Step(c.x2, c.y2);  // the selection follows the band of the frame before
    EXPECT_TRUE(At(1, 1)->selected) << "selected while the band is drawn";
    Step(c.x2, c.y2, -1);
    EXPECT_FALSE(b.bandActive);
    EXPECT_EQ(At(1, 1)->selected, c.keep);
    if (!c.keep) continue;
    // Dragging one selected piece moves every selected one.
    std::vector<Piece*> chosen;
    for (Piece* p : b.gridOrder)
      if (p->selected) chosen.push_back(p);
    std::vector<JST::fPOINT> before;
    for (Piece* p : chosen) before.push_back(p->pos);
    Step(300, 250, 1);
    Step(320, 240);
    for (size_t i = 0; i < chosen.size(); ++i) {
      EXPECT_FLOAT_EQ(chosen[i]->pos.x, before[i].x + 20.0f) << i;
      EXPECT_FLOAT_EQ(chosen[i]->pos.y, before[i].y - 10.0f) << i;
    }
    Step(320, 240, -1);
    EXPECT_FALSE(At(1, 1)->selected && b.held != 0);
  }
}

TEST_F(BoardPlay, ABandOverOnePieceOfAGroupSelectsTheWholeGroupWhereverItLiesInTheZOrder) {
  // (0,0)+(0,1) a group at (300, 400)/(400, 400), a loose piece between
  // them in the z-order; the band covers (0,0) and the loose (1,1) only.
  for (bool insideOnTop : {true, false}) {
    SCOPED_TRACE(insideOnTop);
    Board& b = Playing();
    Place(0, 0, 300, 400);
    Place(0, 1, 400, 400);
    Place(1, 1, 300, 250);
    At(0, 0)->group = At(0, 1)->group = 2;
    b.cstr = 2;
    Piece* inside = At(0, 0);
    Piece* outside = At(0, 1);
    std::vector<Piece*> top = insideOnTop ? std::vector<Piece*>{inside, At(2, 2), outside}
                                          : std::vector<Piece*>{outside, At(2, 2), inside};
    for (auto it = top.rbegin(); it != top.rend(); ++it) {
      b.zOrder.erase(std::find(b.zOrder.begin(), b.zOrder.end(), *it));
      b.zOrder.push_front(*it);
    }
    b.bandStart = JST::iPOINT(250, 150);
    b.bandEnd = JST::iPOINT(340, 450);
    b.pointerInPocket = false;
    b.CheckTheSelection();
    EXPECT_TRUE(inside->selected);
    EXPECT_TRUE(outside->selected) << "the whole group";
    EXPECT_TRUE(At(1, 1)->selected);
    EXPECT_FALSE(At(2, 2)->selected);
    // The band shrunk off the group lets the whole group go.
    b.bandEnd = JST::iPOINT(340, 320);
    b.CheckTheSelection();
    EXPECT_FALSE(inside->selected);
    EXPECT_FALSE(outside->selected);
    EXPECT_TRUE(At(1, 1)->selected);
  }
}

// The pocket at 1024 x 768: 614 x 460; closed, its button (64 x 64 at
// (32, 32)) is the area over it.
TEST_F(BoardPlay, APieceDroppedOverTheClosedPocketGoesToARandomSpotInIt) {
  Board& b = Playing();
  ASSERT_NE(b.pocket, nullptr);
  ASSERT_FALSE(b.pocket->open);
  Place(1, 1, 500, 300);
  Step(500, 300, 1);
  Step(200, 150);
  Step(40, 40);
  EXPECT_EQ(Step(40, 40, -1), Board::kResultHintOff);
  const Piece* p = At(1, 1);
  EXPECT_EQ(p->inPocket, 1);
  EXPECT_EQ(b.held, 0);
  EXPECT_GE(p->pos.x, 0.0f);
  EXPECT_LE(p->pos.x, 514.0f);
  EXPECT_GE(p->pos.y, 0.0f);
  EXPECT_LE(p->pos.y, 360.0f);
  EXPECT_NE(b.WhoIn(p->GetPosX(), p->GetPosY()), b.ZOf(p) + 1) << "the closed pocket's pieces are not found";
}

TEST_F(BoardPlay, APieceDraggedOutOfTheOpenPocketLeavesIt) {
  Board& b = Playing();
  Place(1, 1, 200, 200);
  At(1, 1)->inPocket = 1;
  b.pocket->open = true;
  Step(200, 200, 1);
  EXPECT_EQ(b.zOrder[size_t(b.held - 1)], At(1, 1));
  Step(600, 600);
  Step(700, 600);
  EXPECT_EQ(Step(700, 600, -1), 0);
  EXPECT_EQ(At(1, 1)->inPocket, 0);
  EXPECT_FLOAT_EQ(At(1, 1)->pos.x, 700.0f);
}

}  // namespace
