// What the board lays by itself joins nothing: the sort, pressed again and
// again on the finest cut, and a resumed save whose pieces lie side by side
// unjoined leave every piece as it lies, with no point, no join sound and
// no sparks, however long the board runs; a drop by the player is what
// joins them, with the points and counters of any drop. Nor do the tools
// that move nothing join what lies in join position: a band (kept, over
// one part, drawn across and back), "edges only" switched on and off (by
// the tool or by the frame's completion), the hint and the pocket.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "GAME/board/join_score.h"
#include "GAME/board/pocket.h"
#include "GAME/config/globals.h"
#include "tests/support/catalogue_shapes.h"
#include "tests/support/untouched_board.h"

namespace {

using boardtest::Board;
using boardtest::JoinCounters;
using boardtest::Piece;

// ---- the sort

struct SortCase {
  int w = 0, h = 0;
  int screenW = 0, screenH = 0;
};

std::string Name(const SortCase& c) {
  return std::to_string(c.w) + "x" + std::to_string(c.h) + "_on" + std::to_string(c.screenW) + "x" +
         std::to_string(c.screenH);
}
void PrintTo(const SortCase& c, std::ostream* os) { *os << Name(c); }

// Each picture shape of the catalogue on both screens.
std::vector<SortCase> SortCases() {
  std::vector<SortCase> cases;
  for (const auto& [w, h] : boardtest::CatalogueShapes())
    for (const auto& [sw, sh] : {std::pair{1024, 768}, std::pair{1920, 1080}}) cases.push_back({w, h, sw, sh});
  return cases;
}

class SortJoinsNothing : public boardtest::UntouchedBoardEnv, public ::testing::WithParamInterface<SortCase> {};

// A catalogue picture of each shape cut 15 along its shorter side (the
// most pieces, the smallest cells) and started; the sort pressed 20 times,
// each press with its own draw of targets, the board run until still after
// each: no press joins anything or scores.
TEST_P(SortJoinsNothing, TwentyPressesOfTheSortJoinNothingAndScoreNothing) {
  const SortCase& c = GetParam();
  SetScreen(c.screenW, c.screenH);
  Board& b = StartAsTheShell(c.w, c.h, 15, false);
  ASSERT_EQ(b.state, Board::kStatePlay);
  // The start's own landing is the start's test; here only what each press
  // changes counts.
  (void)RunUntilStill(Look());
  std::vector<std::string> joined;
  for (int press = 1; press <= 20; ++press) {
    Mix_HaltChannel(-1);
    const Before before = Look();
    b.Sort();
    if (const std::string why = RunUntilStill(before); !why.empty())
      joined.push_back("press " + std::to_string(press) + ", " + why);
  }
  for (const std::string& j : joined) ADD_FAILURE() << j;
  EXPECT_TRUE(joined.empty()) << joined.size() << " of 20 presses joined pieces";
}

INSTANTIATE_TEST_SUITE_P(PictureShapes, SortJoinsNothing,
                         ::testing::ValuesIn(SortCases()),
                         [](const auto& info) { return Name(info.param); });

// ---- a resumed save

class ResumeJoinsNothing : public boardtest::UntouchedBoardEnv {
 protected:
  static constexpr int kW = 1024, kH = 768;

  void SetUp() override {
    UntouchedBoardEnv::SetUp();
    SetScreen(kW, kH);
    C_MAX_SAVES = 150;
    dir_ = testenv::FreshDir("saves") + "/";
  }

  // A 3 x 3 board of 100-pixel cells saved with pieces 0 and 1 joined (one
  // join, 13 points, the join clock far from that join so that a later
  // join's points do not hang on the frames run) and every piece at
  // `at[k]` (grid order), then resumed as the shell resumes it: loaded,
  // then the play panel's top handed in.
  Board& Resume(const std::vector<JST::iPOINT>& at) {
    Board& a = Cut(3, false);
    for (size_t k = 0; k < a.gridOrder.size(); ++k) a.gridOrder[k]->SetPos(at[k].x, at[k].y);
    a.gridOrder[0]->group = a.gridOrder[1]->group = 1;
    a.cstr = 1;
    a.regCg = 1;
    a.regF = 8;
    a.regSc = 13;
    a.regT = 1.0e6;
    EXPECT_EQ(a.SavePuzzleState(dir_.c_str(), 0), Board::kSaveWritten);
    board = std::make_unique<Board>(&game());
    Board& b = *board;
    std::string path = dir_ + "1.pzl";
    EXPECT_EQ(b.LoadPuzzleState(path.data(), nullptr, 0), Board::kLoadOk);
    b.SetPanelTop(kH - kPanelAboveFoot);
    EXPECT_EQ(b.state, Board::kStatePlay);
    Mix_HaltChannel(-1);
    return b;
  }
  Piece* At(int row, int col) { return board->gridOrder[size_t(row * 3 + col)]; }
  // Picks p at its centre, carries it 60 pixels up and back down to where
  // it lay in eight frames, and lets go there: the frame of the release's
  // result.
  int PickUpAndPutBack(Piece* p) {
    Board& b = *board;
    b.zOrder.erase(b.zOrder.begin() + b.ZOf(p));
    b.zOrder.push_front(p);
    const int x = int(p->pos.x), y = int(p->pos.y);
    Step(x, y);
    Step(x, y, 1);
    EXPECT_EQ(b.HeldZ(), b.ZOf(p)) << "picked at its centre";
    for (const int dy : {-15, -30, -45, -60, -45, -30, -15, 0}) Step(x, y + dy);
    return Step(x, y, -1);
  }

  std::string dir_;
};

// The pieces of a 3 x 3 picture, pieces 0 and 1 joined, every other one
// lying exactly beside its neighbours, unjoined, as the picture lies away
// from its place: resumed, the board runs five seconds and joins nothing,
// scores nothing and does not end the puzzle, though seven joins would
// finish it; a drop by the player of the corner piece where it lies joins
// it as a drop there does.
TEST_F(ResumeJoinsNothing, PiecesSavedSideBySideStayUnjoinedUntilThePlayerMovesOne) {
  std::vector<JST::iPOINT> at;
  for (int k = 0; k < 9; ++k) at.push_back(JST::iPOINT(200 + 100 * (k % 3), 150 + 100 * (k / 3)));
  Board& b = Resume(at);
  const Before resumed = Look();
  ASSERT_EQ(resumed.counters, (JoinCounters{1, 13, 0, 0, 8, 1})) << resumed.counters.Text();
  EXPECT_EQ(RunUntilStill(resumed, 100), "");
  for (int k = 2; k < 9; ++k) EXPECT_EQ(b.gridOrder[size_t(k)]->group, 0) << "piece " << k;
  EXPECT_EQ(JoinCounters::Of(b), resumed.counters) << JoinCounters::Of(b).Text();
  for (int k = 0; k < 9; ++k) {
    EXPECT_EQ(b.gridOrder[size_t(k)]->pos.x, float(at[size_t(k)].x)) << "piece " << k << " stays where it lay";
    EXPECT_EQ(b.gridOrder[size_t(k)]->pos.y, float(at[size_t(k)].y)) << "piece " << k << " stays where it lay";
  }

  // The player's drop: the corner piece joins its two neighbours.
  Piece* corner = At(2, 2);
  PickUpAndPutBack(corner);
  EXPECT_NE(corner->group, 0);
  EXPECT_EQ(At(2, 1)->group, corner->group);
  EXPECT_EQ(At(1, 2)->group, corner->group);
  EXPECT_GT(b.regCg, 1);
  EXPECT_GT(b.regSc, 13);
  EXPECT_GT(JoinSoundsPlaying(), 0) << "the drop's join sounds";
  EXPECT_FALSE(b.effects.empty()) << "the drop's join sparks";
}

// One pair lying side by side unjoined, every other piece well apart:
// resumed, the pair stays apart for five seconds; the player picks one of
// the two up and puts it back beside the other, and the two join as a
// drop there does: one join of two pieces (12 points, the join clock being
// far from the last join), one part fewer, a fast join (held under two
// seconds), the join sound and the join's sparks.
TEST_F(ResumeJoinsNothing, APairSavedSideBySideJoinsOnlyOnThePlayersDrop) {
  const std::vector<JST::iPOINT> at = {{150, 150}, {250, 150}, {700, 150}, {400, 300}, {500, 300},
                                       {750, 450}, {150, 450}, {400, 500}, {600, 560}};
  Board& b = Resume(at);
  const Before resumed = Look();
  ASSERT_EQ(resumed.counters, (JoinCounters{1, 13, 0, 0, 8, 1})) << resumed.counters.Text();
  EXPECT_EQ(RunUntilStill(resumed, 100), "");
  Piece* left = At(1, 0);
  Piece* right = At(1, 1);
  ASSERT_EQ(left->group, 0);
  ASSERT_EQ(right->group, 0);
  ASSERT_EQ(right->pos.x - left->pos.x, float(right->cellW)) << "side by side, exactly";
  ASSERT_EQ(right->pos.y, left->pos.y);

  Mix_HaltChannel(-1);
  const double clock = b.regT;
  PickUpAndPutBack(right);
  EXPECT_NE(right->group, 0);
  EXPECT_EQ(left->group, right->group);
  EXPECT_EQ(right->pos.x - left->pos.x, float(right->cellW));
  EXPECT_EQ(right->pos.y, left->pos.y);
  const int points = GAME::JoinPoints(2, GAME::JoinFactor(clock));
  EXPECT_EQ(points, 12);
  EXPECT_EQ(JoinCounters::Of(b), (JoinCounters{2, 13 + points, 0, 1, 7, 2})) << JoinCounters::Of(b).Text();
  EXPECT_GT(JoinSoundsPlaying(), 0) << "the drop's join sound";
  EXPECT_FALSE(b.effects.empty()) << "the drop's join sparks";
}

// ---- the tools and the band

// A 4 x 4 board of 100-pixel cells whose pieces the board laid in pairs in
// join position, unjoined, as a scatter may lay them: in row r (at y 130 +
// 160 r) piece (r, 0) alone at x 120, (r, 1) and (r, 2) side by side at
// x 380 and 480 (in rows 1 and 2 both inner pieces), (r, 3) alone at x
// 800; the table empty between them (x 250, x 620, x 950).
class ToolsJoinNothing : public boardtest::UntouchedBoardEnv {
 protected:
  Board& LayPairs() {
    Board& b = Cut(4, false);
    for (Piece* p : b.gridOrder) {
      static constexpr int kX[] = {120, 380, 480, 800};
      p->SetPos(kX[p->column], 130 + 160 * p->row);
    }
    Mix_HaltChannel(-1);
    EXPECT_EQ(RunUntilStill(Look()), "");
    return b;
  }
  Piece* At(int row, int col) { return board->gridOrder[size_t(row * 4 + col)]; }
  // A band from `from` over the points `over`, in turn, let go at the last.
  void Band(JST::iPOINT from, const std::vector<JST::iPOINT>& over) {
    ASSERT_EQ(board->WhoIn(from.x, from.y), 0) << "the band starts on the empty table";
    Step(from.x, from.y);
    Step(from.x, from.y, 1);
    for (const JST::iPOINT& p : over) Step(p.x, p.y);
    Step(over.back().x, over.back().y, -1);
  }
  void Click(JST::iPOINT at) {
    Step(at.x, at.y);
    Step(at.x, at.y, 1);
    Step(at.x, at.y, -1);
  }
};

// Each way of touching the board that moves no piece, on the pairs the
// board laid: nothing joins, scores, sounds or sparks, however long the
// board runs after it, and every piece stays where it lay.
TEST_F(ToolsJoinNothing, NoToolThatMovesNothingJoinsWhatTheBoardLaid) {
  struct Case {
    const char* name;
    std::function<void(Board&)> act;
  };
  const Case cases[] = {
      {"a band kept and let go by a click on the table",
       [this](Board& b) {
         Band({620, 370}, {{500, 250}, {330, 60}});
         ASSERT_TRUE(At(0, 1)->selected && At(1, 2)->selected) << "the band's selection kept";
         Click({950, 700});
         ASSERT_FALSE(At(0, 1)->selected);
         ASSERT_FALSE(b.bandActive);
       }},
      {"a band over one piece of a pair",
       [this](Board&) {
         Band({620, 210}, {{560, 150}, {450, 60}});
         ASSERT_FALSE(At(0, 2)->selected) << "one part: not kept";
       }},
      {"a band drawn across two pairs and back",
       [this](Board&) {
         Band({620, 370}, {{330, 60}, {600, 350}});
         for (const Piece* p : board->gridOrder) ASSERT_FALSE(p->selected);
       }},
      {"\"edges only\" switched on and off by the tool",
       [this](Board& b) {
         ASSERT_TRUE(b.SetBorder());
         for (int f = 0; f < 40; ++f) Step(-100, -100);
         ASSERT_EQ(At(1, 1)->alpha, 0.0f) << "faded";
         ASSERT_FALSE(b.SetBorder());
       }},
      {"the hint",
       [this](Board& b) {
         ASSERT_TRUE(b.Help());
         for (int f = 0; f < 40; ++f) Step(-100, -100);
         b.HelpOff();
       }},
      {"the pocket opened and closed",
       [this](Board& b) {
         Click({32, 32});
         for (int f = 0; f < 40; ++f) Step(-100, -100);
         ASSERT_TRUE(b.pocket && b.pocket->open);
         Click({32, 32});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board& b = LayPairs();
    std::vector<JST::fPOINT> laid;
    for (const Piece* p : b.gridOrder) laid.push_back(p->pos);
    const Before before = Look();
    c.act(b);
    EXPECT_EQ(RunUntilStill(before, 100), "");
    for (size_t k = 0; k < laid.size(); ++k) {
      EXPECT_EQ(b.gridOrder[k]->pos.x, laid[k].x) << "piece " << k << " stays where it lay";
      EXPECT_EQ(b.gridOrder[k]->pos.y, laid[k].y) << "piece " << k << " stays where it lay";
    }
    board.reset();
  }
}

// "Edges only" on while the player lays the frame's last piece: the frame
// is complete, the board switches "edges only" off, and the inner pieces,
// laid by the board side by side in join position inside the frame, fade
// in where they lie and stay unjoined; the one join is the player's drop.
TEST_F(ToolsJoinNothing, TheFramesCompletionJoinsOnlyTheLastPieceLaid) {
  Board& b = Cut(4, false);
  // The frame at its place, one group but for its bottom-right corner;
  // the inner pieces half a cell below their places, out of join position
  // with the frame, in join position with each other.
  Piece* last = At(3, 3);
  for (Piece* p : b.gridOrder) {
    const JST::iPOINT h = b.HomePoint(p);
    if (p == last) {
      p->SetPos(900, 650);
    } else if (p->edge) {
      p->SetPos(h.x, h.y);
      p->group = 1;
    } else {
      p->SetPos(h.x, h.y + 50);
    }
  }
  b.cstr = b.regCg = 1;
  b.ResetRegistr();
  b.regT = 1.0e6;
  ASSERT_EQ(b.regBr, 2) << "one join from the frame's completion";
  ASSERT_TRUE(b.SetBorder());
  game().timer.SetDelta(kDt);
  for (int f = 0; f < 40; ++f) Step(-100, -100);
  ASSERT_EQ(At(1, 1)->alpha, 0.0f) << "faded";
  Mix_HaltChannel(-1);
  const Before before = Look();
  std::vector<JST::fPOINT> laid;
  for (const Piece* p : b.gridOrder) laid.push_back(p->pos);
  // The player lays the last piece at its place.
  const JST::iPOINT h = b.HomePoint(last);
  b.zOrder.erase(b.zOrder.begin() + b.ZOf(last));
  b.zOrder.push_front(last);
  Step(900, 650);
  Step(900, 650, 1);
  for (int s = 1; s <= 4; ++s) Step(900 + (h.x - 900) * s / 4, 650 + (h.y - 650) * s / 4);
  Step(h.x, h.y, -1);
  ASSERT_EQ(last->group, At(0, 0)->group) << "the drop completes the frame";
  EXPECT_LT(b.regBr, 2);
  EXPECT_FALSE(b.edgesOnly) << "switched off by the completion";
  EXPECT_EQ(b.regCg, before.counters.joins + 1) << "the drop's join";
  Mix_HaltChannel(-1);
  const Before dropped = Look();
  EXPECT_EQ(RunUntilStill(dropped, 100), "");
  for (Piece* p : b.gridOrder) {
    if (p->edge) continue;
    EXPECT_EQ(p->alpha, 1.0f) << "shown again";
    EXPECT_EQ(p->group, 0) << "(" << p->row << "," << p->column << ") stays unjoined";
    const JST::fPOINT at = laid[size_t(p->row * 4 + p->column)];
    EXPECT_EQ(p->pos.x, at.x);
    EXPECT_EQ(p->pos.y, at.y);
  }
}

}  // namespace
