// The play area: its corners for a screen and the play panel's top edge,
// the push back's overshoot, and, on real boards cut at many screen sizes,
// that every resting piece lies where the player sees it whole: above the
// play panel's top edge and inside the screen, after the scatter of the
// cut, after the sort, and after a piece is dropped onto the panel; and the
// sorted layout's shape about the area's centre, above the screen's where
// the panel stands above the foot.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>

#include "GAME/board/play_area.h"
#include "tests/support/board_play_env.h"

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

class PlayAreaBoard : public boardtest::BoardPlayEnv {
 protected:
  void TearDown() override {
    SetScreen(1024, 768);
    BoardPlayEnv::TearDown();
  }
  void SetScreen(int w, int h) {
    ASSERT_EQ(game().gfx.ChangeVideoMode(w, h, false), 0) << w << "x" << h;
    game().middle = JST::iPOINT(w / 2, h / 2);
    ASSERT_EQ(game().GetScreenWidth(), w);
    ASSERT_EQ(game().GetScreenHeight(), h);
  }

  // Frames with the mouse away and no button until nothing moves (fly-in,
  // glide, push back), at most `most`.
  void Settle(int most = 200) {
    game().timer.SetDelta(0.05f);
    for (int f = 0; f < most; ++f) {
      std::vector<JST::fPOINT> before;
      for (const Piece* p : board->zOrder) before.push_back(p->pos);
      Step(-100, -100);
      bool still = true;
      for (size_t k = 0; k < before.size() && still; ++k) {
        const Piece* p = board->zOrder[k];
        still = p->pos.x == before[k].x && p->pos.y == before[k].y && p->velocity.x == 0 && p->velocity.y == 0 &&
                p->shadowLevel == 0.0f;
      }
      if (still) return;
    }
  }

  // The pieces that a player does not see whole: a resting piece's cell, as
  // it lies turned, must be inside the screen and above the panel's top
  // edge, and its centre inside the play area. With `goal`, each piece is
  // taken where its glide ends instead. Empty when every piece is seen.
  std::string Hidden(int panelTop, const std::string& when, bool goal = false) {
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
      const bool seen = at.x - hx >= 0.0f && at.x + hx <= float(w) && at.y - hy >= 0.0f && at.y + hy <= float(foot) &&
                        at.x >= float(a.x) && at.x <= float(z.x) && at.y >= float(a.y) && at.y <= float(z.y);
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

  const Piece* dropped_ = nullptr;
};

TEST_F(PlayAreaBoard, APartOnItsPlaceInThePictureStaysThereThoughThePanelCoversIt) {
  // A 660 x 660 picture of 110-pixel cells centred on the 1024 x 768 screen:
  // its bottom row's places (y 659) lie below the play area's foot (620,
  // the panel's top at 670). A piece and a group put there stay; a piece
  // beside its place slides up into the area.
  Board& b = Cut(6, false, 110);
  b.SetPanelTop(670);
  for (Piece* p : b.gridOrder) p->SetPos(p->destination.x, p->destination.y);
  Piece* alone = At(5, 0);
  Piece* left = At(5, 2);
  Piece* right = At(5, 3);
  Piece* off = At(5, 5);
  left->group = right->group = 1;
  b.cstr = 1;
  for (Piece* p : {alone, left, right}) {
    const JST::iPOINT home = b.HomePoint(p);
    p->SetPos(home.x, home.y);
  }
  ASSERT_EQ(b.HomePoint(alone).y, 659);
  const JST::iPOINT beside = b.HomePoint(off);
  off->SetPos(beside.x + 30, beside.y);
  game().timer.SetDelta(0.05f);
  for (int f = 0; f < 20; ++f) Step(-100, -100);
  for (Piece* p : {alone, left, right}) EXPECT_TRUE(b.AtHome(p)) << "grid piece " << p->row << "," << p->column;
  EXPECT_LE(off->pos.y, float(620 - 55)) << "a piece off its place is kept above the panel";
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
      // panel hides nothing) slides back into sight.
      const int x = pick(60, sc.w - 60);
      const int y = std::min(sc.h, panelTop) + pick(4, 40) - (panelTop >= sc.h ? 50 : 0);
      ASSERT_TRUE(DropTopmostAt(x, std::min(y, sc.h - 2)));
      Settle();
      EXPECT_EQ(Hidden(panelTop, "dropped"), "");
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
