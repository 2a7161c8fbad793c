// The play area: its corners for a screen and the play panel's top edge,
// the push back's overshoot and its rest over the picture's own place (and
// a bottom-row piece's rise to its row under its place), and,
// on real boards cut at many screen sizes, that every resting piece lies
// where the player sees it whole: above the play panel's top edge and
// inside the screen, after the scatter of the cut and after the sort; that
// a piece dropped onto the panel comes back into sight or, over the
// picture's columns, up to its bottom row; that a piece laid at the
// picture's foot stays level with its row; where "over the columns" ends
// (a cell's width beside them, judged where the area's push leaves the
// piece); that the pocket's pieces keep to the pocket's rule; and the
// sorted layout's shape about the area's centre, above the screen's where
// the panel stands above the foot.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>

#include "GAME/board/play_area.h"
#include "GAME/board/pocket.h"
#include "tests/support/board_screen_env.h"

namespace {

using boardtest::Board;
using boardtest::Piece;
using GAME::PLAY_AREA;

TEST(PlayArea, RunsInsideTheScreenAndEndsAboveThePanelWhileThePanelIsAboveTheFoot) {
  const struct {
    int w, h, panelTop;
    int left, top, right, bottom, cx, cy;
  } rows[] = {
      {1024, 768, PLAY_AREA::kNoPanel, 50, 50, 974, 718, 512, 384},  // no panel: the screen less 50
      {1024, 768, 670, 50, 50, 974, 620, 512, 335},                  // the panel at 1024 x 768
      {1920, 1080, 969, 50, 50, 1870, 919, 960, 484},
      {1280, 1024, 990, 50, 50, 1230, 940, 640, 495},
      {1024, 768, 768, 50, 50, 974, 718, 512, 384},   // the panel stepped to the foot
      {1024, 768, 2000, 50, 50, 974, 718, 512, 384},  // below the foot: nothing hidden
  };
  for (const auto& r : rows) {
    const PLAY_AREA a = GAME::PlayAreaFor(r.w, r.h, r.panelTop);
    const std::string at = std::to_string(r.w) + "x" + std::to_string(r.h) + " panel " + std::to_string(r.panelTop);
    EXPECT_EQ(a.TopLeft().x, r.left) << at;
    EXPECT_EQ(a.TopLeft().y, r.top) << at;
    EXPECT_EQ(a.BottomRight().x, r.right) << at;
    EXPECT_EQ(a.BottomRight().y, r.bottom) << at;
    EXPECT_EQ(a.Centre().x, r.cx) << at;
    EXPECT_EQ(a.Centre().y, r.cy) << at;
  }
}

TEST(PlayArea, OvershootBringsACentreBackHalfACellWidthInsideEachEdgeAndTheFoot) {
  // 1024 x 768, the panel's top at 670: the area (50, 50) to (974, 620);
  // a cell 100 wide keeps its centre in (100..924, 100..570).
  const PLAY_AREA a = GAME::PlayAreaFor(1024, 768, 670);
  const struct {
    float x, y;
    float nx, ny;
  } rows[] = {
      {500, 300, 0, 0},      {100, 100, 0, 0},       {924, 570, 0, 0},      {40, 300, 60, 0},
      {960, 300, -36, 0},    {500, 70, 0, 30},       {500, 690, 0, -120},   {500, 600, 0, -30},
      {10, 740, 90, -170},   {1000, 20, -76, 80},
  };
  for (const auto& r : rows) {
    const JST::fPOINT d = GAME::Overshoot(a, r.x, r.y, 100);
    EXPECT_FLOAT_EQ(d.x, r.nx) << r.x << "," << r.y;
    EXPECT_FLOAT_EQ(d.y, r.ny) << r.x << "," << r.y;
  }
  EXPECT_EQ(GAME::PushMargin(101), 50) << "half the cell width, integer division";
}

TEST(PlayArea, RestMoveKeepsACentreOverThePicturesPlaceOrBringsItToTheNearestPointWhereItMayRest) {
  // 1024 x 768, the panel's top at 700: the area (50, 50) to (974, 650); a
  // cell 125 wide keeps its centre in (112..912, 112..588). The picture's
  // place: centres from (134, 120) to (884, 648), cells 125 x 132, so a
  // cell overlaps its columns while its centre lies between 9 and 1009,
  // and its rows between -12 and 780.
  const PLAY_AREA a = GAME::PlayAreaFor(1024, 768, 700);
  const GAME::PICTURE_PLACE place{JST::iPOINT(134, 120), JST::iPOINT(884, 648), 125, 132};
  // 1366 x 768: the same picture centred: centres from 180 to 1180 overlap
  // its columns.
  const PLAY_AREA wide = GAME::PlayAreaFor(1366, 768, 700);
  const GAME::PICTURE_PLACE widePlace{JST::iPOINT(305, 120), JST::iPOINT(1055, 648), 125, 132};
  // A place whose columns run past both sides of the first area (centres
  // from (100, 250) to (960, 500)).
  const GAME::PICTURE_PLACE pastSides{JST::iPOINT(100, 250), JST::iPOINT(960, 500), 125, 132};
  const struct {
    const char* what;
    const PLAY_AREA& area;
    const GAME::PICTURE_PLACE* place;
    float x, y;
    float nx, ny;
  } rows[] = {
      {"inside the area", a, &place, 500, 300, 0, 0},
      {"over the columns, above the bottom row's level", a, &place, 500, 640, 0, 0},
      {"level with the bottom row", a, &place, 500, 648, 0, 0},
      {"at the bottom-right place's side", a, &place, 900, 648, 0, 0},
      {"15 below the bottom row", a, &place, 500, 663, 0, -15},
      {"on the panel, over the columns", a, &place, 500, 740, 0, -92},
      {"on the panel at the right edge: the side push ends over the columns", a, &place, 1000, 740, -88, -92},
      {"left of the area beside the rows: the area's edge is nearer", a, &place, 40, 300, 72, 0},
      {"above the area over the columns", a, &place, 500, 60, 0, 52},
      {"no place: the area alone", a, nullptr, 500, 663, 0, -75},
      {"on the panel outside the columns", wide, &widePlace, 1250, 740, 0, -152},
      {"on the panel over the columns of a wide screen", wide, &widePlace, 1100, 740, 0, -92},
      {"beside the columns, level with the bottom row", wide, &widePlace, 1200, 648, 0, -60},
      // Beyond the right edge 131 beside the last column, on the panel: the
      // side push leaves it 28 beside the column, so it rests over the
      // columns, level with the bottom row, not up at the area's foot.
      {"on the panel a cell beyond the last column: judged where the side push leaves it", a, &place, 1015, 740,
       -103, -92},
      // Off the right side and 140 below the bottom row: the foot's push
      // leaves it 88 below, so it lies over the rows and comes in only to
      // the last column's level.
      {"off the side a cell below the bottom row: judged where the foot's push leaves it", a, &pastSides, 1000,
       640, -40, -52},
  };
  for (const auto& r : rows) {
    const JST::fPOINT d = GAME::RestMove(r.area, r.place, r.x, r.y, 125);
    EXPECT_FLOAT_EQ(d.x, r.nx) << r.what;
    EXPECT_FLOAT_EQ(d.y, r.ny) << r.what;
  }
}

// A cell overlaps the picture's columns (rows) only while its centre lies
// less than a cell beside the place: a centre exactly a cell beside is clear
// of them, one a pixel nearer is over them, on each side of each axis.
// Across, the place's columns run past the area's sides (a picture wider
// than the area less its margins), so that a piece off a side comes back
// only to the last column's level where it lies over the rows.
TEST(PlayArea, RestMoveCountsACellOverThePlaceOnlyWhileItsCentreLiesLessThanACellBeside) {
  // 1366 x 768, the panel's top at 700: a cell 125 wide keeps its centre in
  // (112..1254, 112..588). The place: centres from (305, 120) to (1055,
  // 648), cells 125 x 132: the columns end a cell beside at 180 and 1180.
  const PLAY_AREA wide = GAME::PlayAreaFor(1366, 768, 700);
  const GAME::PICTURE_PLACE columns{JST::iPOINT(305, 120), JST::iPOINT(1055, 648), 125, 132};
  // 1024 x 768, the panel's top at 700: the centre kept in (112..912,
  // 112..588). The place: centres from (100, 250) to (960, 400), past both
  // sides of that; its rows end a cell beside at 118 and 532.
  const PLAY_AREA a = GAME::PlayAreaFor(1024, 768, 700);
  const GAME::PICTURE_PLACE rows{JST::iPOINT(100, 250), JST::iPOINT(960, 400), 125, 132};
  const struct {
    const char* what;
    const PLAY_AREA& area;
    const GAME::PICTURE_PLACE& place;
    float x, y;
    float nx, ny;
  } cases[] = {
      // On the panel beside the columns: up to the area's foot (588), or,
      // over them, to the bottom row's level (648).
      {"a cell right of the last column", wide, columns, 1180, 740, 0, -152},
      {"a pixel less right of the last column", wide, columns, 1179, 740, 0, -92},
      {"a cell left of the first column", wide, columns, 180, 740, 0, -152},
      {"a pixel less left of the first column", wide, columns, 181, 740, 0, -92},
      // Off a side beside the rows: in to the area's side (912 or 112), or,
      // over them, to the nearest column's level (960 or 100).
      {"off the right side a cell below the bottom row", a, rows, 1000, 532, -88, 0},
      {"off the right side a pixel less below the bottom row", a, rows, 1000, 531, -40, 0},
      {"off the right side a cell above the top row", a, rows, 1000, 118, -88, 0},
      {"off the right side a pixel less above the top row", a, rows, 1000, 119, -40, 0},
      {"off the left side a cell below the bottom row", a, rows, 20, 532, 92, 0},
      {"off the left side a pixel less below the bottom row", a, rows, 20, 531, 80, 0},
  };
  for (const auto& c : cases) {
    const JST::fPOINT d = GAME::RestMove(c.area, &c.place, c.x, c.y, 125);
    EXPECT_FLOAT_EQ(d.x, c.nx) << c.what << " (" << c.x << ", " << c.y << ")";
    EXPECT_FLOAT_EQ(d.y, c.ny) << c.what << " (" << c.x << ", " << c.y << ")";
  }
}

// A piece of the picture's bottom row, upright, under its own place (its
// centre within the join band of its column, where the side push leaves
// it) and below the area's foot less the margin, comes up to its row,
// though the row lies above that line; once lifted (`rising`) it goes on
// up to its row inside the area. Let go inside the area it stays; turned,
// beside its column or of another row, a piece comes up as any other.
TEST(PlayArea, RestMoveBringsABottomRowPieceUpUnderItsPlaceToItsRow) {
  // 1024 x 768, the panel's top at 700: the area (50, 50) to (974, 650); a
  // cell 125 wide keeps its centre in (112..912, 112..588). The place:
  // centres from (134, 120) to (884, 570), cells 125 x 132: the bottom row
  // lies 18 above the line at 588.
  const PLAY_AREA a = GAME::PlayAreaFor(1024, 768, 700);
  const GAME::PICTURE_PLACE place{JST::iPOINT(134, 120), JST::iPOINT(884, 570), 125, 132};
  // The same picture a column to the right: its last column at the area's
  // right edge less the margin (912).
  const GAME::PICTURE_PLACE atEdge{JST::iPOINT(162, 120), JST::iPOINT(912, 570), 125, 132};
  // A place whose bottom row (648) lies below the line.
  const GAME::PICTURE_PLACE low{JST::iPOINT(134, 120), JST::iPOINT(884, 648), 125, 132};
  const JST::iPOINT bottom(509, 570), rowAbove(509, 438), edgeBottom(912, 570), lowBottom(509, 648);
  const struct {
    const char* what;
    const GAME::PICTURE_PLACE* place;
    const JST::iPOINT* home;
    bool rising;
    float x, y;
    float nx, ny;
  } rows[] = {
      {"on the panel under its place: up to its row", &place, &bottom, false, 509, 740, 0, -170},
      {"on the panel 9 beside its column", &place, &bottom, false, 518, 740, 0, -170},
      {"on the panel 9 beside on the other side", &place, &bottom, false, 500, 740, 0, -170},
      {"on the panel 10 beside its column: up to the line", &place, &bottom, false, 519, 740, 0, -152},
      {"25 below its place, below the line", &place, &bottom, false, 509, 595, 0, -25},
      {"15 below its place, inside the area: stays", &place, &bottom, false, 509, 585, 0, 0},
      {"15 below its place inside the area, lifted the frame before", &place, &bottom, true, 509, 585, 0, -15},
      {"at its row, lifted the frame before", &place, &bottom, true, 509, 570, 0, 0},
      {"above its row, lifted the frame before", &place, &bottom, true, 509, 500, 0, 0},
      {"lifted the frame before, 10 beside its column", &place, &bottom, true, 519, 585, 0, 0},
      {"turned (no home): up to the line", &place, nullptr, false, 509, 740, 0, -152},
      {"of the row above, under its column: up to the line", &place, &rowAbove, false, 509, 740, 0, -152},
      {"of the row above, lifted the frame before", &place, &rowAbove, true, 509, 585, 0, 0},
      {"off the right side on the panel: lined up where the side push leaves it", &atEdge, &edgeBottom, false,
       1000, 740, -88, -170},
      {"its row below the line: up to its row, as before", &low, &lowBottom, false, 509, 740, 0, -92},
      {"no place: the area alone", nullptr, &bottom, false, 509, 740, 0, -152},
  };
  for (const auto& r : rows) {
    const JST::fPOINT d = GAME::RestMove(a, r.place, r.x, r.y, 125, r.home, r.rising);
    EXPECT_FLOAT_EQ(d.x, r.nx) << r.what;
    EXPECT_FLOAT_EQ(d.y, r.ny) << r.what;
  }
}

TEST(PlayArea, HoldInsideKeepsAPointMarginInsideOrAtTheMiddleWhereThereIsNoRoom) {
  const JST::iPOINT tl(50, 50), br(974, 620);
  const struct {
    int x, y, margin, hx, hy;
  } rows[] = {
      {500, 300, 50, 500, 300}, {0, 0, 50, 100, 100}, {2000, 2000, 50, 924, 570},
      {500, 700, 300, 500, 335},  // 570 high less two margins of 300: the middle
  };
  for (const auto& r : rows) {
    const JST::iPOINT h = GAME::HoldInside(tl, br, JST::iPOINT(r.x, r.y), r.margin);
    EXPECT_EQ(h.x, r.hx) << r.x << "," << r.y << " margin " << r.margin;
    EXPECT_EQ(h.y, r.hy) << r.x << "," << r.y << " margin " << r.margin;
  }
}

// ---- real boards at many screen sizes

struct Screen {
  int w, h;
};

class PlayAreaBoard : public boardtest::BoardScreenEnv {
 protected:
  // The pieces that a player does not see whole: a resting piece's cell, as
  // it lies turned, must be inside the screen and above the panel's top
  // edge, and its centre inside the play area. With `goal`, each piece is
  // taken where its glide ends instead; with `place`, a piece whose centre
  // lies over the picture's own place (where the finished picture's pieces
  // lie, though the panel may cover its foot) counts as seen. Empty when
  // every piece is seen.
  std::string Hidden(int panelTop, const std::string& when, bool goal = false, bool place = false) {
    const Board& b = *board;
    const int w = game().GetScreenWidth(), h = game().GetScreenHeight();
    const int foot = std::min(h, panelTop);
    const JST::iPOINT a = b.playArea.TopLeft(), z = b.playArea.BottomRight();
    std::ostringstream out;
    for (size_t i = 0; i < b.gridOrder.size(); ++i) {
      const Piece* p = b.gridOrder[i];
      if (p->inPocket) continue;
      const JST::fPOINT at = goal ? JST::fPOINT(float(p->destination.x), float(p->destination.y)) : p->pos;
      const bool across = p->rotation == 1 || p->rotation == 3;
      const float hx = float(across ? p->cellH : p->cellW) / 2.0f, hy = float(across ? p->cellW : p->cellH) / 2.0f;
      const bool inArea = at.x - hx >= 0.0f && at.x + hx <= float(w) && at.y - hy >= 0.0f &&
                          at.y + hy <= float(foot) && at.x >= float(a.x) && at.x <= float(z.x) &&
                          at.y >= float(a.y) && at.y <= float(z.y);
      const Piece* f = b.gridOrder.front();
      const JST::iPOINT first = b.HomePoint(f), last = b.HomePoint(b.gridOrder.back());
      // Over the place: its cell overlaps the picture's columns, its centre
      // within the rows of places.
      const bool overPlace = place && at.x > float(first.x - f->cellW) && at.x < float(last.x + f->cellW) &&
                             at.y >= float(first.y) && at.y <= float(last.y);
      const bool seen = inArea || overPlace;
      if (!seen)
        out << when << ": piece " << i << " at (" << at.x << ", " << at.y << ") cell " << p->cellW << "x"
            << p->cellH << " turn " << p->rotation << ", panel top " << panelTop << "; ";
    }
    return out.str();
  }

  // Drags the topmost piece under its own centre to (x, y) and drops it
  // there; false when no piece is topmost at its centre.
  bool DropTopmostAt(int x, int y) {
    const Board& b = *board;
    for (const Piece* p : b.zOrder) {
      const int cx = int(p->pos.x), cy = int(p->pos.y);
      const int z = b.WhoIn(cx, cy) - 1;
      if (z < 0 || b.zOrder[size_t(z)] != p || p->group != 0 || p->inPocket) continue;
      Step(cx, cy);
      Step(cx, cy, 1);
      for (int s = 1; s <= 4; ++s) Step(cx + (x - cx) * s / 4, cy + (y - cy) * s / 4);
      Step(x, y, -1);
      dropped_ = p;
      return true;
    }
    return false;
  }

  // A board cut from a w x h picture, `cut` pieces along its shorter side,
  // on the current screen with the play panel's top at panelTop, every
  // piece upright and at rest where the scatter sent it.
  Board& CutPicture(int w, int h, int cut, int panelTop) {
    Board& b = BoardScreenEnv::CutPicture(w, h, cut, panelTop);
    Settle();
    return b;
  }

  const Piece* dropped_ = nullptr;
};

TEST_F(PlayAreaBoard, APartOnItsPlaceInThePictureStaysThereThoughThePanelCoversIt) {
  // A 660 x 660 picture of 110-pixel cells centred on the 1024 x 768 screen:
  // its bottom row's places (y 659) lie below the play area's foot (620,
  // the panel's top at 670). A piece and a group put there stay, and so
  // does a piece put level with its row beside its place, over the
  // picture's last column; one beside the picture slides up into the area.
  Board& b = Cut(6, false, 110);
  b.SetPanelTop(670);
  for (Piece* p : b.gridOrder) p->SetPos(p->destination.x, p->destination.y);
  Piece* alone = At(5, 0);
  Piece* left = At(5, 2);
  Piece* right = At(5, 3);
  Piece* off = At(5, 5);
  Piece* away = At(4, 5);
  left->group = right->group = 1;
  b.cstr = 1;
  for (Piece* p : {alone, left, right}) {
    const JST::iPOINT home = b.HomePoint(p);
    p->SetPos(home.x, home.y);
  }
  ASSERT_EQ(b.HomePoint(alone).y, 659);
  const JST::iPOINT beside = b.HomePoint(off);
  off->SetPos(beside.x + 30, beside.y);
  away->SetPos(beside.x + 115, beside.y + 20);
  game().timer.SetDelta(0.05f);
  for (int f = 0; f < 20; ++f) Step(-100, -100);
  for (Piece* p : {alone, left, right}) EXPECT_TRUE(b.AtHome(p)) << "grid piece " << p->row << "," << p->column;
  EXPECT_FLOAT_EQ(off->pos.y, float(beside.y)) << "level with its row over the picture's columns";
  EXPECT_FLOAT_EQ(off->pos.x, float(beside.x + 30));
  EXPECT_FLOAT_EQ(away->pos.y, float(620 - 55)) << "beside the picture, a piece is kept above the panel";
}

// Whether a piece lies over the picture's columns is judged by the cell's
// width, on cells clearly taller than wide: at 1366 x 768 with the panel's
// top at 670 (the play area's foot at 620), a 540 x 628 picture cut 3 has
// cells 180 x 209, its places' columns at x 503 to 863 and its bottom row
// at y 592, below the area's foot less the margin (530). A piece put down
// level with the bottom row or on the panel 170 beside the columns (its
// cell overlaps them) rests level with the bottom row; one 195 beside
// (clear of them by its width, though not by its height) comes up to 530.
TEST_F(PlayAreaBoard, OverTheColumnsIsJudgedByTheCellsWidthWhereCellsAreTallerThanWide) {
  SetScreen(1366, 768);
  Board& b = CutPicture(540, 628, 3, 670);
  const Piece* first = b.gridOrder.front();
  ASSERT_EQ(first->cellW, 180);
  ASSERT_EQ(first->cellH, 209);
  const JST::iPOINT firstPlace = b.HomePoint(first), lastPlace = b.HomePoint(b.gridOrder.back());
  ASSERT_EQ(firstPlace.x, 503);
  ASSERT_EQ(lastPlace.x, 863);
  ASSERT_EQ(lastPlace.y, 592);
  const int line = b.playArea.BottomRight().y - GAME::PushMargin(first->cellW);
  ASSERT_EQ(line, 530);
  const struct {
    const char* what;
    int x;
    bool over;
  } cases[] = {
      {"170 right of the last column", lastPlace.x + 170, true},
      {"195 right of the last column", lastPlace.x + 195, false},
      {"170 left of the first column", firstPlace.x - 170, true},
      {"195 left of the first column", firstPlace.x - 195, false},
  };
  // A piece of the top row, whose own place lies far above.
  Piece* q = At(0, 1);
  for (const auto& c : cases) {
    for (const int y : {lastPlace.y, 700}) {
      q->SetPos(c.x, y);
      Settle();
      EXPECT_FLOAT_EQ(q->pos.x, float(c.x)) << c.what << ", put at y " << y;
      EXPECT_FLOAT_EQ(q->pos.y, float(c.over ? lastPlace.y : line))
          << c.what << ", put at y " << y << (c.over ? ": over the columns" : ": beside the columns");
    }
  }
}

// Whether a piece lies over the picture's columns is judged where the
// area's push leaves it, all the way while it slides, whatever the frame
// time. At 1024 x 768 with the panel's top at 670 (the area from 50 to 974
// across), an 880 x 660 picture cut fine (15 along its shorter side: cells
// of 44) has its places' columns at x 94 to 930 and its bottom row at y
// 692, under the panel. A piece put down below that row in the strip
// between the area's side and the screen's, more than a cell beside the
// columns, is pushed in to 952 (72 on the left), a cell's half inside the
// area and less than a cell beside the columns: it slides up to the
// bottom row's level and never above it, however far one frame moves it.
TEST_F(PlayAreaBoard, APieceOffTheSideBelowThePicturesFootIsJudgedWhereTheSidePushLeavesIt) {
  Board& b = CutPicture(880, 660, 15, 670);
  const Piece* first = b.gridOrder.front();
  ASSERT_EQ(first->cellW, 44);
  const JST::iPOINT firstPlace = b.HomePoint(first), lastPlace = b.HomePoint(b.gridOrder.back());
  ASSERT_EQ(firstPlace.x, 94);
  ASSERT_EQ(lastPlace.x, 930);
  ASSERT_EQ(lastPlace.y, 692);
  const int left = b.playArea.TopLeft().x + GAME::PushMargin(44);
  const int right = b.playArea.BottomRight().x - GAME::PushMargin(44);
  ASSERT_EQ(left, 72);
  ASSERT_EQ(right, 952);
  Piece* q = At(0, 5);
  for (const float dt : {0.011f, 0.05f, 0.1f, 0.25f}) {
    game().timer.SetDelta(dt);
    for (const int x : {976, 1000, 1022, 48, 25, 2}) {
      for (const int y : {700, 740, 766}) {
        std::ostringstream at;
        at << "put at (" << x << ", " << y << "), frames of " << dt << " s";
        q->SetPos(x, y);
        float lowest = float(y);
        for (int f = 0; f < 100; ++f) {
          const JST::fPOINT before = q->pos;
          Step(-100, -100);
          lowest = std::min(lowest, q->pos.y);
          if (q->pos.x == before.x && q->pos.y == before.y) break;
        }
        EXPECT_GE(lowest, float(lastPlace.y)) << at.str() << ": it rose above the bottom row";
        EXPECT_FLOAT_EQ(q->pos.x, float(x > 512 ? right : left)) << at.str();
        EXPECT_FLOAT_EQ(q->pos.y, float(lastPlace.y)) << at.str();
      }
    }
  }
}

// The pocket's pieces lie in the pocket's own frame: the push back judges
// them by the play area and the pocket's room, never by the picture's
// place, where a loose piece at the same point may rest. At 1024 x 768 an
// 880 x 692 picture cut 15 has cells of 46, its places' columns at x 95 to
// 923 and its rows at y 61 to 705; the open pocket covers (0, 0) to (614,
// 460) and keeps its pieces' centres within (575, 421). Near the pocket's
// top, over the picture's columns above the area's top less the margin
// (73), a loose piece comes down to the top row's level (61), a pocketed
// one to 73. Where the play panel's top stands at 400, so that the area
// (less the margin, 327) ends above the pocket's foot, a point of the
// pocket below the area lies over the picture's columns and rows: a loose
// piece stays there, a pocketed one comes up to 327, from within the
// pocket's room and from below it.
TEST_F(PlayAreaBoard, APocketedPieceKeepsToThePocketsRuleOverThePicturesPlace) {
  const struct {
    const char* what;
    int panelTop;
    int x, y;
    int pocketedY, looseY;
  } cases[] = {
      {"above the area's top", 670, 300, 30, 73, 61},
      {"below the area, within the pocket's room", 400, 300, 400, 327, 400},
      {"below the area and the pocket's room", 400, 300, 440, 327, 440},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Board& b = CutPicture(880, 692, 15, c.panelTop);
    ASSERT_EQ(b.gridOrder.front()->cellW, 46);
    ASSERT_EQ(b.HomePoint(b.gridOrder.front()).y, 61);
    ASSERT_EQ(b.HomePoint(b.gridOrder.back()).y, 705);
    // The pocket opened by its button, at rest.
    Step(32, 32, 1);
    Step(32, 32, -1);
    for (int f = 0; f < 100 && b.pocket->motion != PUZZLE_POCKET::kResting; ++f) Step(-100, -100);
    ASSERT_TRUE(b.pocket->open);
    ASSERT_EQ(b.pocket->Position().x, b.pocket->OpenPosition().x);
    Piece* pocketed = At(3, 3);
    Piece* loose = At(3, 4);
    pocketed->inPocket = 1;
    pocketed->SetPos(c.x, c.y);
    loose->SetPos(c.x, c.y);
    Settle();
    EXPECT_EQ(pocketed->inPocket, 1);
    EXPECT_FLOAT_EQ(pocketed->pos.x, float(c.x));
    EXPECT_FLOAT_EQ(pocketed->pos.y, float(c.pocketedY)) << "the pocketed piece";
    EXPECT_FLOAT_EQ(loose->pos.x, float(c.x));
    EXPECT_FLOAT_EQ(loose->pos.y, float(c.looseY)) << "the loose piece";
  }
}

// The places at the picture's foot, on the screens a player chooses (the
// panel's top 61 pixels above the foot, where the shelf stands at 768
// pixels high, and 98, where a taller shelf stood),
// for the game's three picture shapes cut coarsest, in the middle and
// finest: a piece of the bottom row and one of the row above it, and a
// joined pair of bottom-row neighbours, put down at or near their places
// come to rest no farther from their places than they were put and never
// above their row. A piece put down on the panel over the picture's
// columns comes up to the bottom row's level (or the area's foot, whichever
// is lower); one outside the columns comes up above the panel, whole in
// sight.
TEST_F(PlayAreaBoard, APieceLaidAtThePicturesFootStaysLevelWithItsRow) {
  const Screen screens[] = {{1024, 768}, {1366, 768}, {1440, 900}, {1920, 1080}};
  const Screen pictures[] = {{880, 660}, {900, 600}, {912, 513}};
  const int cuts[] = {3, 9, 15};
  const JST::iPOINT offsets[] = {{0, 0}, {6, 0}, {0, 10}, {0, 25}, {20, 0}, {-20, 0}, {-20, 25}, {20, 10}};
  bool besideTried = false;
  for (const Screen& sc : screens) {
    for (const int shelf : {61, 98}) {
      for (const Screen& pic : pictures) {
        for (const int cut : cuts) {
          SetScreen(sc.w, sc.h);
          const int panelTop = sc.h - shelf;
          std::ostringstream name;
          name << sc.w << "x" << sc.h << " panel " << panelTop << " picture " << pic.w << "x" << pic.h << " cut " << cut;
          SCOPED_TRACE(name.str());
          Board& b = BoardScreenEnv::CutPicture(pic.w, pic.h, cut, panelTop);
          ASSERT_EQ(b.state, Board::kStatePlay);
          // Every piece where the scatter sends it, at rest.
          std::vector<JST::iPOINT> scatter;
          for (Piece* p : b.gridOrder) scatter.push_back(p->destination);
          const Piece* first = b.gridOrder.front();
          const int cw = first->cellW, ch = first->cellH;
          const int lastRow = b.rows - 1, middle = b.cols / 2;
          const JST::iPOINT lastPlace = b.HomePoint(b.gridOrder.back()), firstPlace = b.HomePoint(first);
          const int line = b.playArea.BottomRight().y - GAME::PushMargin(cw);

          // Lays the pieces of `grid` (one part) with `off` from their places,
          // every other piece where the scatter left it, and lets them rest.
          auto lay = [&](const std::vector<int>& grid, JST::iPOINT off) {
            for (size_t i = 0; i < b.gridOrder.size(); ++i) {
              Piece* p = b.gridOrder[i];
              p->SetPos(scatter[i].x, scatter[i].y);
              p->group = 0;
              p->shadowLevel = 0.0f;
            }
            // The part's neighbours in the picture all on one point far
            // from it, where they cannot join it or each other.
            const JST::iPOINT aside(b.playArea.TopLeft().x + cw, b.playArea.TopLeft().y + ch);
            for (int g : grid) {
              const Piece* p = b.gridOrder[size_t(g)];
              for (Piece* q : b.gridOrder)
                if (std::abs(q->row - p->row) + std::abs(q->column - p->column) == 1) q->SetPos(aside.x, aside.y);
            }
            for (int g : grid) {
              Piece* p = b.gridOrder[size_t(g)];
              const JST::iPOINT home = b.HomePoint(p);
              p->SetPos(home.x + off.x, home.y + off.y);
              p->group = grid.size() > 1 ? 1 : 0;
            }
            b.cstr = 1;
            Settle();
          };
          const std::vector<std::vector<int>> parts = {
              {lastRow * b.cols + middle},
              {lastRow * b.cols},
              {lastRow * b.cols + b.cols - 1},
              {(lastRow - 1) * b.cols + middle},
              {lastRow * b.cols + middle - 1, lastRow * b.cols + middle},
          };
          for (const auto& part : parts) {
            for (const JST::iPOINT& off : offsets) {
              lay(part, off);
              const float put = std::sqrt(float(off.x * off.x + off.y * off.y));
              for (int g : part) {
                const Piece* p = b.gridOrder[size_t(g)];
                const JST::iPOINT home = b.HomePoint(p);
                const float dx = p->pos.x - float(home.x), dy = p->pos.y - float(home.y);
                const std::string at = "grid piece " + std::to_string(p->row) + "," + std::to_string(p->column) +
                                       " put " + std::to_string(off.x) + "," + std::to_string(off.y) +
                                       " from its place (" + std::to_string(home.x) + ", " +
                                       std::to_string(home.y) + "), rests at (" + std::to_string(p->pos.x) +
                                       ", " + std::to_string(p->pos.y) + ")";
                EXPECT_LE(std::sqrt(dx * dx + dy * dy), put + 0.5f) << at << ": no farther from its place";
                EXPECT_GE(p->pos.y, float(home.y) - 0.5f) << at << ": never above its row";
              }
            }
          }

          // On the panel over the picture's columns: up to the bottom row's
          // level or the area's foot, whichever is lower.
          const int onPanel = std::min(sc.h - 2, panelTop + 30);
          Piece* q = b.gridOrder[size_t(b.cols / 3)];
          lay({}, {0, 0});
          q->SetPos(sc.w / 2 + 7, onPanel);
          Settle();
          EXPECT_FLOAT_EQ(q->pos.y, float(std::max(line, lastPlace.y))) << "put down on the panel over the columns";
          EXPECT_FLOAT_EQ(q->pos.x, float(sc.w / 2 + 7));
          // Outside the columns (the piece's cell clear of them), where the
          // area leaves room beside them: up above the panel, whole in sight.
          const int beside = lastPlace.x + cw + 4;
          if (beside <= b.playArea.BottomRight().x - GAME::PushMargin(cw)) {
            lay({}, {0, 0});
            q->SetPos(beside, onPanel);
            Settle();
            EXPECT_FLOAT_EQ(q->pos.y, float(line)) << "put down on the panel beside the columns";
            EXPECT_LE(q->pos.y + float(ch) / 2.0f, float(panelTop)) << "whole above the panel";
            besideTried = true;
          }
          EXPECT_LE(firstPlace.y, line) << "the picture's top row lies in the area";
          board.reset();
          if (HasFailure()) return;
        }
      }
    }
  }
  EXPECT_TRUE(besideTried) << "some screen leaves room on the panel beside the picture";
}

TEST_F(PlayAreaBoard, EveryRestingPieceIsSeenWholeAfterTheScatterTheSortAndADropOnThePanel) {
  // The screen sizes a player can choose, and other shapes.
  const Screen screens[] = {{1024, 768},  {1280, 1024}, {1920, 1080}, {1440, 900}, {1366, 768},
                            {1280, 720},  {1024, 1280}, {2560, 1080}, {1600, 1200}};
  std::mt19937 rng(20261212u);
  auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  for (const Screen& sc : screens) {
    for (int round = 0; round < 8; ++round) {
      SetScreen(sc.w, sc.h);
      // The panel as the shell lays it (its top some 60 to 200 pixels above
      // the foot), stepped below the foot, or none.
      const int kind = pick(0, 5);
      const int panelTop = kind == 0 ? PLAY_AREA::kNoPanel : kind == 1 ? sc.h : sc.h - pick(60, 200);
      // A picture that fits the play area, as every picture of the game's
      // packs does, cut 3 to 15 along its shorter side; every third one
      // cut 3, whose cells are the largest.
      const int pw = pick(300, 720), ph = pick(300, std::min(560, sc.h - 260));
      const int cut = round % 3 == 0 ? 3 : pick(3, 15);
      const bool rotation = pick(0, 1) == 1;
      const std::string pic = "area_" + std::to_string(pw) + "x" + std::to_string(ph) + ".bmp";
      drawtest::WriteImage(pic, pw, ph, 0xFF336699u);
      std::ostringstream name;
      name << sc.w << "x" << sc.h << " panel " << panelTop << " picture " << pw << "x" << ph << " cut " << cut
           << (rotation ? " rotation" : "");
      SCOPED_TRACE(name.str());

      board = std::make_unique<Board>(&game());
      Board& b = *board;
      b.SetPanelTop(panelTop);
      b.Init(pic.c_str(), cut, 0, nullptr, rotation, float(pick(0, 100)) / 100.0f, 0);
      b.state = Board::kStateCutPending;
      b.Update(0, 0.0f);
      ASSERT_EQ(b.state, Board::kStatePlay);
      ASSERT_FALSE(b.gridOrder.empty());
      // Room for every cell, so the rule must hold for every piece.
      const Piece* first = b.gridOrder[0];
      const int room = b.playArea.BottomRight().y - b.playArea.TopLeft().y;
      ASSERT_GE(room, std::max(first->cellW, first->cellH) * 2);

      // The scatter: where each piece's fly-in ends, then where it rests.
      EXPECT_EQ(Hidden(panelTop, "scatter", true), "");
      Settle();
      EXPECT_EQ(Hidden(panelTop, "landed"), "");

      // The sort: every loose piece glides into a quarter of the area, and
      // rests where its glide ends.
      b.Sort();
      EXPECT_EQ(Hidden(panelTop, "sort's goal", true), "");
      Settle();
      EXPECT_EQ(Hidden(panelTop, "sorted"), "");

      // A piece dropped onto the panel (or onto the screen's foot when the
      // panel hides nothing) slides back into sight, or, over the picture's
      // columns, up to its bottom row's level where that lies lower.
      const int x = pick(60, sc.w - 60);
      const int y = std::min(sc.h, panelTop) + pick(4, 40) - (panelTop >= sc.h ? 50 : 0);
      ASSERT_TRUE(DropTopmostAt(x, std::min(y, sc.h - 2)));
      Settle();
      EXPECT_EQ(Hidden(panelTop, "dropped", false, true), "");
      board.reset();
      if (HasFailure()) return;
    }
  }
}

// The sort deals the loose pieces round the four quarters of the play area
// divided at the area's own centre, each target a cell inside its
// quarter's edges. Where the play panel's top stands above the screen's
// foot that centre lies above the screen's, and the quarters below it have
// the room of those above it. On boards cut at many cell sizes, each sorted
// again and again with fresh draws, every target (the corners' too) keeps a
// cross two cells wide about the area's centre free and stays a cell inside
// the area, and the targets of each quarter fill its room: they reach to
// within a sixth of it of the cross, so the four quarters span alike.
TEST_F(PlayAreaBoard, TheSortKeepsACrossFreeAboutThePlayAreasCentreAndFillsFourEqualQuarters) {
  // Screens with the play panel where the game places it (its top 670
  // pixels down at a height of 768, 802 at 900, 982 at 1080), one with the
  // panel higher, and one without a panel.
  const struct {
    int w, h, panelTop;
  } screens[] = {{1024, 768, 670},  {1024, 768, 700},   {1366, 768, 670},
                 {1440, 900, 802},  {1920, 1080, 982},  {1024, 768, PLAY_AREA::kNoPanel}};
  std::mt19937 rng(20260418u);
  auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  for (const auto& sc : screens) {
    SetScreen(sc.w, sc.h);
    // The area by hand: 50 pixels inside the screen's edges, its foot 50
    // above the panel's top while that is above the screen's foot.
    const int left = 50, top = 50, right = sc.w - 50, bottom = std::min(sc.h, sc.panelTop) - 50;
    const int cx = (left + right) / 2, cy = (top + bottom) / 2;
    for (int round = 0; round < 6; ++round) {
      // 36 to 100 pieces, a cell at most a third of a quarter's height.
      const int n = pick(6, 10);
      const int cell = pick(24, std::min(560 / n, (bottom - top) / 6));
      std::ostringstream name;
      name << sc.w << "x" << sc.h << " panel " << sc.panelTop << ", cut " << n << " of cells " << cell;
      SCOPED_TRACE(name.str());
      game().random.Seed(float(pick(1, 1 << 20)));
      Board& b = Cut(n, false, cell);
      b.SetPanelTop(sc.panelTop);
      for (Piece* p : b.gridOrder) p->alpha = 1.0f;
      const int c = b.gridOrder[0]->cellW;
      ASSERT_EQ(c, cell);

      // Each quarter's targets: top-left, top-right, bottom-left,
      // bottom-right; about a hundred of each.
      struct Span {
        int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
      } span[4];
      // The targets out of place: how many, and the first few.
      int strays = 0;
      std::ostringstream stray;
      const int sorts = (400 + n * n - 1) / (n * n);
      for (int s = 0; s < sorts; ++s) {
        b.Sort();
        for (size_t i = 0; i < b.gridOrder.size(); ++i) {
          const JST::iPOINT t = b.gridOrder[i]->destination;
          const bool inCross = std::abs(t.x - cx) < c || std::abs(t.y - cy) < c;
          const bool inArea = t.x >= left + c && t.x <= right - c && t.y >= top + c && t.y <= bottom - c;
          if (inCross || !inArea) {
            if (strays++ < 4)
              stray << "piece " << i << " to (" << t.x << ", " << t.y << ")" << (inCross ? " in the cross" : "")
                    << (inArea ? "" : " less than a cell inside the area") << "; ";
            continue;
          }
          Span& q = span[(t.x > cx ? 1 : 0) + (t.y > cy ? 2 : 0)];
          q.x0 = std::min(q.x0, t.x);
          q.x1 = std::max(q.x1, t.x);
          q.y0 = std::min(q.y0, t.y);
          q.y1 = std::max(q.y1, t.y);
        }
      }
      EXPECT_EQ(strays, 0) << stray.str() << "the area (" << left << ", " << top << ")-(" << right << ", " << bottom
                                 << ") about (" << cx << ", " << cy << ")";
      // A quarter's room: from a cell inside the area's edges to a cell off
      // the centre's lines.
      const int roomW = cx - left - 2 * c, roomH = cy - top - 2 * c;
      const int tolW = roomW / 6, tolH = roomH / 6;
      const char* names[] = {"top-left", "top-right", "bottom-left", "bottom-right"};
      for (int k = 0; k < 4; ++k) {
        const Span& q = span[k];
        const bool east = k % 2 == 1, south = k >= 2;
        std::ostringstream at;
        at << names[k] << " quarter's targets span (" << q.x0 << ", " << q.y0 << ")-(" << q.x1 << ", " << q.y1
           << "), its room " << roomW << " x " << roomH;
        EXPECT_LE(east ? q.x0 - (cx + c) : (cx - c) - q.x1, tolW) << at.str() << ": far from the cross";
        EXPECT_LE(south ? q.y0 - (cy + c) : (cy - c) - q.y1, tolH) << at.str() << ": far from the cross";
        EXPECT_GE(q.x1 - q.x0, roomW - tolW) << at.str();
        EXPECT_GE(q.y1 - q.y0, roomH - tolH) << at.str();
      }
      board.reset();
      if (HasFailure()) return;
    }
  }
}

}  // namespace
