// A part the push back brings to rest joins what it has come to rest
// beside, exactly as a drop there would: the same joins, points and
// counters, fast by the hold of the drop that started the slide, and the
// win when it is the last join; a part that comes to rest where it does not
// fit joins nothing; a bottom-row piece brought up under its place comes up
// to its row wherever that lies, and joins there. And a part whose release
// went to a window (the board saw the button go up, or down again, or still
// down from a press under the window, without the release) is put down
// where it lies, settles, slides back and joins like any drop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/board_screen_env.h"

namespace {

using boardtest::Board;
using boardtest::Piece;

struct Screen {
  int w, h;
};

// What a join leaves on the board, compared between two boards.
struct Outcome {
  bool joined = false;
  JST::fPOINT at;
  int regSc = 0, regCg = 0, regF = 0, regBr = 0, regPf = 0, regFastGlue = 0;
  std::string Text() const {
    std::ostringstream o;
    o << (joined ? "joined" : "loose") << " at (" << at.x << ", " << at.y << ") score " << regSc << " joins "
      << regCg << " parts " << regF << " border " << regBr << " speed " << regPf << " fast " << regFastGlue;
    return o.str();
  }
};

class SlideJoin : public boardtest::BoardScreenEnv {
 protected:
  // Where the cut's scatter sends each piece, in grid order.
  std::vector<JST::iPOINT> Scatter() const {
    std::vector<JST::iPOINT> at;
    for (const Piece* p : board->gridOrder) at.push_back(p->destination);
    return at;
  }
  Outcome Read(const Piece* p) const {
    const Board& b = *board;
    return Outcome{p->group != 0, p->pos, b.regSc, b.regCg, b.regF, b.regBr, b.regPf, b.regFastGlue};
  }
};

// The places at the picture's foot on the screens a player chooses, for
// the three picture shapes cut coarsest, in the middle and finest: a
// bottom-row piece and one of the row above it, put down 5, 10 and 20
// pixels below their places and 20 pixels into the panel below them,
// beside a neighbour lying at its place (loose, and in a group). Where the
// push back brings the piece to rest, it joins the neighbour exactly as a
// drop there does on a board laid out the same (the same place, score and
// counters), so it joins when it rests within the join band of its place
// and not otherwise; where the panel covers the bottom row (768 pixels
// high) the bottom-row piece comes up to its place and joins.
TEST_F(SlideJoin, APiecePushedBackToItsPlaceJoinsItsNeighbourAsADropThereWould) {
  const Screen screens[] = {{1024, 768}, {1366, 768}, {1440, 900}, {1920, 1080}};
  const Screen pictures[] = {{880, 660}, {900, 600}, {912, 513}};
  const int cuts[] = {3, 9, 15};
  int slidJoins = 0, coveredRows = 0;
  for (const Screen& sc : screens) {
    for (const Screen& pic : pictures) {
      for (const int cut : cuts) {
        SetScreen(sc.w, sc.h);
        // Where the game stands the play panel: its top 61 pixels above
        // the foot.
        const int panelTop = sc.h - 61;
        std::ostringstream name;
        name << sc.w << "x" << sc.h << " picture " << pic.w << "x" << pic.h << " cut " << cut;
        SCOPED_TRACE(name.str());
        Board& b = CutPicture(pic.w, pic.h, cut, panelTop);
        const int lastRow = b.rows - 1, middle = b.cols / 2;
        auto at = [&b](int row, int col) { return b.gridOrder[size_t(row * b.cols + col)]; };
        for (const int row : {lastRow, lastRow - 1}) {
          Piece* piece = at(row, middle);
          Piece* beside = at(row, middle - 1);
          Piece* above = at(row - 1, middle - 1);
          const JST::iPOINT place = b.HomePoint(piece);
          for (const int below : {5, 10, 20, -20}) {
            // -20: 20 pixels into the panel below the place.
            const int y = below > 0 ? place.y + below : std::min(sc.h - 2, panelTop + 20);
            for (const bool group : {false, true}) {
              std::ostringstream c;
              c << "grid piece " << row << "," << middle << " put at (" << place.x << ", " << y << "), its place ("
                << place.x << ", " << place.y << "), beside a " << (group ? "group" : "loose piece");
              SCOPED_TRACE(c.str());
              const std::vector<Piece*> neighbours = group ? std::vector<Piece*>{beside, above}
                                                           : std::vector<Piece*>{beside};
              // Where it comes to rest with no neighbour near: the push back
              // does not hang on the neighbours.
              Lay({});
              DragTo(piece, place.x, y);
              Settle();
              ASSERT_EQ(piece->group, 0);
              const JST::fPOINT rest = piece->pos;
              ASSERT_EQ(rest.x, std::round(rest.x));
              ASSERT_EQ(rest.y, std::round(rest.y));
              // The slide, beside the neighbour.
              Lay(neighbours);
              DragTo(piece, place.x, y);
              Settle();
              const Outcome slid = Read(piece);
              // A drop right where the slide ends.
              Lay(neighbours);
              DragTo(piece, int(rest.x), int(rest.y));
              Settle();
              const Outcome dropped = Read(piece);
              EXPECT_EQ(slid.Text(), dropped.Text()) << "rests at (" << rest.x << ", " << rest.y << ")";
              const bool fits = std::fabs(rest.x - float(place.x)) <= 9.0f && std::fabs(rest.y - float(place.y)) <= 9.0f;
              EXPECT_EQ(slid.joined, fits) << "rests at (" << rest.x << ", " << rest.y << ")";
              if (slid.joined) {
                EXPECT_EQ(slid.at.x, float(place.x));
                EXPECT_EQ(slid.at.y, float(place.y));
                EXPECT_EQ(beside->group, piece->group);
                EXPECT_GT(slid.regSc, 0);
                if (rest.y != float(y)) ++slidJoins;
              }
              const int line = b.playArea.BottomRight().y - GAME::PushMargin(piece->cellW);
              if (sc.h == 768 && row == lastRow && below >= 10 && place.y > line) {
                EXPECT_TRUE(slid.joined) << "the bottom row beyond the play area: up to its place, joined";
                ++coveredRows;
              }
            }
          }
        }
        board.reset();
        if (HasFailure()) return;
      }
    }
  }
  EXPECT_GT(slidJoins, 0) << "some piece joins where its slide ends";
  EXPECT_GT(coveredRows, 0) << "some bottom row lies beyond the play area";
}

// The picture's bottom row, wherever it lies against the play area's foot
// less the margin (the line the push back brings pieces up to): below it
// where the panel covers the row (4:3 and 3:2 pictures at 768 pixels
// high), a little above it (16:9 pictures at 768 high, some cuts at 1440 x
// 900), far above it where the area leaves room under the picture (1920 x
// 1080). On those screens, for the three picture shapes and every cut, a
// bottom-row piece let go on the panel under its place (on its column or 6
// pixels beside it), or 15 or 25 pixels below its place where that lies
// below the line, beside a neighbour lying at its place, comes up to its
// place and joins the neighbour once: the same place, score and counters
// as a drop at its place. So does a joined pair of it and the piece above
// it, let go on the panel. Let go 15 or 25 pixels low inside the area, it
// stays where it was let go, as any drop there. Every other piece comes up
// where it came up before: a piece of the row above, a bottom-row piece
// 12 pixels beside its column and one turned half round rest level with
// the bottom row or at the line, whichever is lower, joined to nothing.
TEST_F(SlideJoin, ABottomRowPieceBroughtUpUnderItsPlaceRisesToItsRowAndJoinsOnce) {
  const Screen screens[] = {{1024, 768}, {1366, 768}, {1440, 900}, {1920, 1080}};
  const Screen pictures[] = {{880, 660}, {900, 600}, {912, 513}};
  int aboveLine = 0, belowLine = 0, keptInside = 0;
  for (const Screen& pic : pictures) {
    for (int cut = 3; cut <= 15; ++cut) {
      // Cut once on the smallest screen, whose play area every other
      // screen's holds, and carried to each screen as a change of screen
      // size carries it.
      SetScreen(1024, 768);
      Board& b = CutPicture(pic.w, pic.h, cut, 768 - 61);
      const std::vector<JST::iPOINT> cutScatter = Scatter();
      for (const Screen& sc : screens) {
        const int panelTop = sc.h - 61, onPanel = panelTop + 20;
        ScreenChange(sc.w, sc.h, panelTop);
        std::ostringstream name;
        name << sc.w << "x" << sc.h << " picture " << pic.w << "x" << pic.h << " cut " << cut;
        SCOPED_TRACE(name.str());
        // Where the scatter sent the pair's pieces, but no lower than the
        // area's middle.
        std::vector<JST::iPOINT> scatter = cutScatter;
        for (JST::iPOINT& s : scatter) s.y = std::min(s.y, b.playArea.Centre().y);
        const int lastRow = b.rows - 1, middle = b.cols / 2;
        auto at = [&b](int row, int col) { return b.gridOrder[size_t(row * b.cols + col)]; };
        Piece* piece = at(lastRow, middle);
        Piece* beside = at(lastRow, middle - 1);
        Piece* above = at(lastRow - 1, middle);
        const JST::iPOINT place = b.HomePoint(piece), abovePlace = b.HomePoint(above);
        const int line = b.playArea.BottomRight().y - GAME::PushMargin(piece->cellW);
        (place.y < line ? aboveLine : belowLine) += 1;
        // Where the push back left every other piece: level with the bottom
        // row or at the line, whichever is lower.
        const float before = float(std::max(line, place.y));
        // The piece, or the piece joined with the one above it, away from
        // its place, beside its neighbour at its own place.
        int pairGroup = 100;
        auto layPart = [&](bool pair) {
          Lay({beside});
          if (!pair) return;
          // Whole in the area: the push back leaves it where it is.
          const JST::iPOINT from = scatter[size_t(lastRow * b.cols + middle)];
          const int top = b.playArea.TopLeft().y + GAME::PushMargin(piece->cellW);
          piece->SetPos(from.x, std::max(from.y, top + piece->cellH));
          above->SetPos(int(piece->pos.x), int(piece->pos.y) - piece->cellH);
          // A group id the board has not used, nor the joins since (the
          // board sends the groups that glowed after a join under the
          // loose pieces once their shadows are down).
          pairGroup += 10;
          piece->group = above->group = pairGroup;
          b.cstr = pairGroup;
          b.regCg = 1;
          b.ResetRegistr();
        };
        // A piece resting at (x, y), joined to nothing, every counter as
        // after the cut.
        Lay({});
        const Outcome fresh = Read(piece);
        auto loose = [&fresh](float x, float y) {
          Outcome o = fresh;
          o.at = JST::fPOINT(x, y);
          return o.Text();
        };
        auto dropAndRest = [&](Piece* p, int x, int y) {
          DragTo(p, x, y);
          Settle();
          return Read(p);
        };
        for (const bool pair : {false, true}) {
          SCOPED_TRACE(pair ? "joined with the piece above it" : "a loose piece");
          layPart(pair);
          const Outcome atPlace = dropAndRest(piece, place.x, place.y);
          ASSERT_TRUE(atPlace.joined) << "a drop at its place joins";
          ASSERT_TRUE(b.AtHome(piece));
          struct Case {
            int dx, y;
          };
          std::vector<Case> lifted = {{0, onPanel}, {6, onPanel}};
          for (const int low : {15, 25}) {
            if (place.y + low <= line) {
              if (pair) continue;
              // Inside the area: it stays where it was let go.
              layPart(false);
              const Outcome o = dropAndRest(piece, place.x, place.y + low);
              EXPECT_EQ(o.Text(), loose(float(place.x), float(place.y + low)))
                  << "let go " << low << " px below its place, inside the area (line " << line << ")";
              ++keptInside;
            } else if (!pair) {
              lifted.push_back(Case{-6, place.y + low});
            }
          }
          for (const Case& c : lifted) {
            layPart(pair);
            const Outcome o = dropAndRest(piece, place.x + c.dx, c.y);
            EXPECT_EQ(o.Text(), atPlace.Text()) << "let go at (" << place.x + c.dx << ", " << c.y << "), its place ("
                                                << place.x << ", " << place.y << "), the line " << line;
            EXPECT_TRUE(b.AtHome(piece)) << "at (" << piece->pos.x << ", " << piece->pos.y << ")";
            EXPECT_EQ(beside->group, piece->group);
            if (pair) {
              EXPECT_TRUE(b.AtHome(above)) << "the piece above at (" << above->pos.x << ", " << above->pos.y << ")";
            }
          }
        }
        // Every other piece: where it came up before, joined to nothing.
        const struct {
          const char* what;
          Piece* p;
          int x, rotation;
          std::vector<Piece*> placed;
        } others[] = {
            {"the piece above, under its column", above, abovePlace.x, 0, {piece, beside}},
            {"a bottom-row piece 12 px beside its column", piece, place.x + 12, 0, {}},
            {"a bottom-row piece turned half round", piece, place.x, 2, {beside}},
        };
        for (const auto& o : others) {
          Lay({});
          for (Piece* p : o.placed) {
            const JST::iPOINT h = b.HomePoint(p);
            p->SetPos(h.x, h.y);
          }
          // Pieces laid side by side at their places join as they rest.
          Settle();
          Outcome want = Read(o.p);
          want.at = JST::fPOINT(float(o.x), before);
          o.p->rotation = o.rotation;
          const Outcome rest = dropAndRest(o.p, o.x, onPanel);
          o.p->rotation = 0;
          EXPECT_EQ(rest.Text(), want.Text()) << o.what << ", let go on the panel";
        }
        if (HasFailure()) return;
      }
      board.reset();
    }
  }
  EXPECT_GT(aboveLine, 0) << "some bottom row lies above the line";
  EXPECT_GT(belowLine, 0) << "some bottom row lies below the line";
  EXPECT_GT(keptInside, 0) << "some drop 15 px low lies inside the area";
}

// A piece pushed back from the table's edge, or from the panel beside the
// picture, to a point where it does not fit joins nothing, though its
// neighbour lies at its own place.
TEST_F(SlideJoin, APiecePushedBackWhereItDoesNotFitJoinsNothing) {
  SetScreen(1366, 768);
  Board& b = CutPicture(880, 660, 9, 768 - 61);
  Piece* corner = b.gridOrder[0];
  Piece* right = b.gridOrder[1];
  // The top-left corner piece dropped over the screen's left edge, level
  // with its place: it comes back into the play area, far from its place.
  Lay({right});
  const int joins = b.regCg;
  DragTo(corner, 10, b.HomePoint(corner).y);
  Settle();
  EXPECT_EQ(corner->group, 0) << "at (" << corner->pos.x << ", " << corner->pos.y << ")";
  EXPECT_EQ(b.regCg, joins);
  EXPECT_EQ(b.regSc, 0);
}

// A group taller or wider than the play area, lying out over both of its
// edges, is one the push back leaves alone: it lies at rest where it lies,
// and a piece let go beyond the table's edge beside it slides back into
// join position and joins it there. Tall: the 912 x 513 picture cut 15 at
// 1024 x 768, its top row joined and turned a quarter (one column of 27
// cells, 918 pixels), a piece of the row below let go left of the table.
// Wide: a 1100 x 330 picture cut 6, its second row joined upright (20
// cells, 1100 pixels), a piece of the top row let go above the table.
TEST_F(SlideJoin, APieceLetGoBesideAGroupLargerThanThePlayAreaJoinsIt) {
  struct Case {
    const char* name;
    int w, h, cut;
    int rotation;    // of the group and the piece
    int groupRow;    // the row joined into the group
    int pieceRow;    // the row of the piece let go
    bool tall;
  };
  const Case cases[] = {
      {"a group taller than the area", 912, 513, 15, 1, 0, 1, true},
      {"a group wider than the area", 1100, 330, 6, 0, 1, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetScreen(1024, 768);
    Board& b = CutPicture(c.w, c.h, c.cut, 768 - 61);
    Lay({});
    auto at = [&b](int row, int col) { return b.gridOrder[size_t(row * b.cols + col)]; };
    const int cw = b.gridOrder[0]->cellW, ch = b.gridOrder[0]->cellH;
    const JST::iPOINT area = b.playArea.TopLeft();
    const int col = 5;
    // The group: its column `col` piece 34 pixels inside the area's corner
    // across the way the group is not long, and reaching out over both
    // ends the other way.
    const int g = ++b.cstr;
    for (int k = 0; k < b.cols; ++k) {
      Piece* q = at(c.groupRow, k);
      q->group = g;
      q->rotation = c.rotation;
      q->RotationPoint();
      q->angle = float(c.rotation) * 1.5707964f;
      if (c.tall)
        q->SetPos(area.x + 51, 90 + (k - col) * cw);
      else
        q->SetPos(30 + k * cw, area.y + GAME::PushMargin(cw) + ch);
    }
    b.ResetRegistr();
    Piece* beside = at(c.groupRow, col);
    Piece* piece = at(c.pieceRow, col);
    piece->rotation = c.rotation;
    piece->RotationPoint();
    piece->angle = float(c.rotation) * 1.5707964f;
    piece->SetPos(500, 400);
    Settle();
    const JST::fPOINT laid = beside->pos;
    const int joins = b.regCg;
    const Piece* first = at(c.groupRow, 0);
    const Piece* last = at(c.groupRow, b.cols - 1);
    if (c.tall)
      ASSERT_TRUE(first->pos.y < float(area.y) && last->pos.y > float(b.playArea.BottomRight().y)) << "out both ways";
    else
      ASSERT_TRUE(first->pos.x < float(area.x) && last->pos.x > float(b.playArea.BottomRight().x)) << "out both ways";
    // Let go beyond the table's edge, out of the join band: the drop joins
    // nothing, and the push back brings it beside the group.
    const JST::iPOINT to = c.tall ? JST::iPOINT(20, int(laid.y)) : JST::iPOINT(int(laid.x), 10);
    DragTo(piece, to.x, to.y);
    ASSERT_EQ(piece->group, 0) << "the drop itself joins nothing";
    Settle();
    EXPECT_EQ(beside->pos.x, laid.x) << "the push back leaves the group alone";
    EXPECT_EQ(beside->pos.y, laid.y) << "the push back leaves the group alone";
    EXPECT_NE(piece->group, 0);
    EXPECT_EQ(piece->group, beside->group) << "joined: the piece at (" << piece->pos.x << ", " << piece->pos.y
                               << "), its neighbour at (" << beside->pos.x << ", " << beside->pos.y << ")";
    EXPECT_EQ(b.held, 0);
    const JST::fPOINT fit = c.tall ? JST::fPOINT(laid.x - float(ch), laid.y) : JST::fPOINT(laid.x, laid.y - float(ch));
    EXPECT_EQ(piece->pos.x, fit.x);
    EXPECT_EQ(piece->pos.y, fit.y);
    EXPECT_EQ(b.regCg, joins + 1);
    board.reset();
    if (HasFailure()) return;
  }
}

// The slide finishes the drop: a join where it ends is fast when the drop
// came within two seconds of the pick, and not when the piece was held
// longer; the join sounds as a drop's join does.
TEST_F(SlideJoin, AJoinWhereTheSlideEndsIsFastByTheHoldOfTheDrop) {
  SetScreen(1024, 768);
  RealPlaySounds();
  for (const float hold : {0.5f, 3.0f}) {
    SCOPED_TRACE("held " + std::to_string(hold) + " s");
    Board& b = CutPicture(880, 660, 3, 768 - 61);
      Piece* piece = b.gridOrder.back();
    Piece* left = b.gridOrder[b.gridOrder.size() - 2];
    Lay({left});
    b.regT = 0.5;  // a join follows half a second after the last
    const JST::iPOINT place = b.HomePoint(piece);
    b.zOrder.erase(b.zOrder.begin() + b.ZOf(piece));
    b.zOrder.push_front(piece);
    const int cx = int(piece->pos.x), cy = int(piece->pos.y);
    game().timer.SetDelta(0.05f);
    Step(cx, cy, 1);
    const int frames = int(hold / 0.05f);
    for (int f = 1; f <= frames; ++f)
      Step(cx + (place.x - cx) * f / frames, cy + (place.y + 20 - cy) * f / frames);
    Mix_HaltChannel(-1);
    Step(place.x, place.y + 20, -1);
    EXPECT_EQ(piece->group, 0) << "20 px below its place, the drop itself joins nothing";
    Settle();
    ASSERT_NE(piece->group, 0) << "joined where the push back brought it";
    EXPECT_EQ(b.regFastGlue, hold < 2.0f ? 1 : 0);
    EXPECT_GT(Plays(eConLo), 0) << "the join's sound";
    board.reset();
  }
}

// The last piece of a 12-piece puzzle, dropped 10 px below its place where
// the panel covers the bottom row, rises into place, joins, and the puzzle
// is won: the sparkles run and the level ends.
TEST_F(SlideJoin, TheLastPieceRisingIntoPlaceWinsThePuzzle) {
  SetScreen(1024, 768);
  Board& b = CutPicture(880, 660, 3, 768 - 61);
  ASSERT_EQ(b.gridOrder.size(), 12u);
  Piece* last = b.gridOrder.back();
  std::vector<Piece*> rest(b.gridOrder.begin(), b.gridOrder.end() - 1);
  Lay(rest);
  b.cstr = 1;
  b.regCg = 10;
  b.ResetRegistr();
  ASSERT_EQ(b.regF, 2);
  const JST::iPOINT place = b.HomePoint(last);
  ASSERT_GT(place.y, b.playArea.BottomRight().y - GAME::PushMargin(last->cellW)) << "the bottom row lies beyond the play area";
  DragTo(last, place.x, place.y + 10);
  EXPECT_EQ(b.regF, 2) << "the drop itself joins nothing";
  std::vector<int> results = Settle();
  EXPECT_EQ(b.regF, 1);
  EXPECT_TRUE(b.AtHome(last));
  EXPECT_EQ(results.back(), Board::kResultSolved);
  bool won = false;
  for (int f = 0; f < 400 && !won; ++f) won = Step(-100, -100) == Board::kResultLevelWon;
  EXPECT_TRUE(won) << "the level ends once the sparkles have run";
}

// A shown hint that a join where a slide ends clears is reported as a
// drop's join reports it, so the play panel lets its hint tool go.
TEST_F(SlideJoin, AJoinWhereTheSlideEndsClearsTheHintAndSaysSo) {
  SetScreen(1024, 768);
  Board& b = CutPicture(880, 660, 3, 768 - 61);
  Piece* piece = b.gridOrder.back();
  Piece* left = b.gridOrder[b.gridOrder.size() - 2];
  Lay({left});
  const JST::iPOINT place = b.HomePoint(piece);
  DragTo(piece, place.x, place.y + 15);
  b.hintShown = true;
  piece->hint = left->hint = true;
  b.hintFirst = JST::iPOINT(piece->row, piece->column);
  b.hintSecond = JST::iPOINT(left->row, left->column);
  const std::vector<int> results = Settle();
  ASSERT_NE(piece->group, 0);
  EXPECT_FALSE(b.hintShown);
  int hintOff = 0;
  for (int r : results) hintOff += r == Board::kResultHintOff ? 1 : 0;
  EXPECT_EQ(hintOff, 1);
}

// ---- a release the board did not see

// The ways a window takes the button's release while a part is held: the
// board is not run for some frames while the button goes up (a question or
// the help opened over it), and then sees the button up, or already down
// again for a new press, or a right press. In each the part is put down
// where it lies: its shadow comes down, it slides back off the panel, and
// it joins its neighbour where it comes to rest.
TEST_F(SlideJoin, APartWhoseReleaseAWindowTookIsPutDownWhereItLies) {
  enum class After { kUp, kPressedAgain, kRightPress, kDownAgainUnderIt, kToolFirst };
  for (const After after :
       {After::kUp, After::kPressedAgain, After::kRightPress, After::kDownAgainUnderIt, After::kToolFirst}) {
    for (const bool group : {false, true}) {
      const char* afterName[] = {"the button up", "pressed again", "a right press",
                                 "the button down again under the window and still down after it",
                                 "a tool that raises the hint pair pressed in the first frame after it"};
      SCOPED_TRACE(std::string(group ? "a group" : "a loose piece") + ", then " + afterName[int(after)]);
      SetScreen(1024, 768);
      Board& b = CutPicture(880, 660, 3, 768 - 61);
          Piece* piece = b.gridOrder.back();
      Piece* above = b.gridOrder[b.gridOrder.size() - 1 - size_t(b.cols)];
      Piece* left = b.gridOrder[b.gridOrder.size() - 2];
      Lay({left});
      if (group) {
        // The piece and the one above it, joined, away from their places.
        piece->SetPos(300, 450);
        above->SetPos(300, 450 - piece->cellH);
        piece->group = above->group = 2;
        b.cstr = 2;
        b.regCg = 1;
        b.ResetRegistr();
      }
      const JST::iPOINT place = b.HomePoint(piece);
      b.zOrder.erase(b.zOrder.begin() + b.ZOf(piece));
      b.zOrder.push_front(piece);
      const int cx = int(piece->pos.x), cy = int(piece->pos.y);
      game().timer.SetDelta(0.05f);
      Step(cx, cy);
      Step(cx, cy, 1);
      ASSERT_EQ(b.HeldZ(), b.ZOf(piece)) << "picked";
      // Carried onto the panel below its place and held there a moment.
      const int x = place.x, y = 768 - 30;
      for (int s = 1; s <= 4; ++s) Step(cx + (x - cx) * s / 4, cy + (y - cy) * s / 4);
      for (int f = 0; f < 10; ++f) Step(x, y);
      ASSERT_GT(piece->shadowLevel, 0.0f) << "lifted";
      // The window takes the release: the board is not run.
      input().EventMouseMove(600, 300);
      input().EventMouseLkm(false);
      EndFrame();
      EndFrame();
      if (after == After::kDownAgainUnderIt) {
        // Pressed again on the dimmed screen; the window answered from the
        // keyboard while the button is still down, the pointer elsewhere.
        input().EventMouseLkm(true);
        EndFrame();
        EndFrame();
        for (int f = 0; f < 5; ++f) Step(850 + f, 200);
        EXPECT_EQ(piece->pos.x, float(x)) << "put down where it was let go, not carried to the pointer";
        EXPECT_EQ(b.held, 0);
        Step(850, 200, -1);
        EXPECT_FALSE(b.bandActive) << "the press the board did not see starts nothing";
      } else if (after == After::kToolFirst) {
        // The first frame after the window: a press on a tool, which the
        // board does not see, shows the hint: its pair is raised in the
        // z-order. The next frame the board sees the button go up.
        input().EventMouseMove(257, 725);
        input().EventMouseLkm(true);
        EXPECT_TRUE(b.Help());
        EndFrame();
        const std::vector<Piece*> order(b.zOrder.begin(), b.zOrder.end());
        Step(257, 725, -1);
        EXPECT_EQ(b.held, 0);
        for (const Piece* q : order)
          if (q != piece && !(group && q == above)) {
            EXPECT_EQ(q->shadowLevel, 0.0f) << "no other piece raised";
          }
        EXPECT_EQ(piece->pos.x, float(x)) << "the carried piece put down where it was let go";
      } else if (after == After::kUp) {
        Step(600, 300);
      } else if (after == After::kPressedAgain) {
        // A new press on the empty table starts a band of its own.
        Step(1000, 100, 1);
        Step(1000, 100, -1);
      } else {
        Step(600, 300, 2);
      }
      EXPECT_EQ(b.held, 0) << "nothing held";
      const std::vector<int> results = Settle(100);
      EXPECT_EQ(piece->shadowLevel, 0.0f) << "put down";
      EXPECT_TRUE(b.AtHome(piece)) << "at (" << piece->pos.x << ", " << piece->pos.y << "), its place (" << place.x
                                   << ", " << place.y << ")";
      EXPECT_EQ(piece->group, left->group) << "joined where it came to rest";
      EXPECT_NE(piece->group, 0);
      if (group) {
        EXPECT_EQ(above->group, piece->group);
      }
      board.reset();
      if (HasFailure()) return;
    }
  }
}

}  // namespace
