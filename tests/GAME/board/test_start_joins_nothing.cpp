// A puzzle just started joins nothing: whatever the scatter lays side by
// side stays as it lies, with no point, no join sound and no sparks, until
// the player moves a piece. Over every picture shape the game ships, every
// cut the set-up strip offers, both screens a player chooses most, rotation
// off and on.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/catalogue_shapes.h"
#include "tests/support/untouched_board.h"

namespace {

using boardtest::Board;

struct StartCase {
  int w = 0, h = 0;  // the picture
  int cut = 3;       // pieces along its shorter side
  int screenW = 0, screenH = 0;
  bool rotation = false;
};

std::string Name(const StartCase& c) {
  return std::to_string(c.w) + "x" + std::to_string(c.h) + "_cut" + std::to_string(c.cut) + "_on" +
         std::to_string(c.screenW) + "x" + std::to_string(c.screenH) + (c.rotation ? "_turned" : "_upright");
}

// Every picture shape of the catalogue, every cut, both screens, rotation
// off and on.
std::vector<StartCase> Cases() {
  std::vector<StartCase> cases;
  for (const auto& [w, h] : boardtest::CatalogueShapes())
    for (int cut = 3; cut <= 15; ++cut)
      for (const auto& [sw, sh] : {std::pair{1024, 768}, std::pair{1920, 1080}})
        for (const bool rotation : {false, true}) cases.push_back({w, h, cut, sw, sh, rotation});
  return cases;
}

void PrintTo(const StartCase& c, std::ostream* os) { *os << Name(c); }

class StartJoinsNothing : public boardtest::UntouchedBoardEnv, public ::testing::WithParamInterface<StartCase> {};

// Started as the shell starts it and left untouched until every piece has
// landed and lies still (and two seconds more): no join, no point, no join
// sound, no sparks; every counter where the cut leaves it.
TEST_P(StartJoinsNothing, TheScatterJoinsNothingAndScoresNothing) {
  const StartCase& c = GetParam();
  SetScreen(c.screenW, c.screenH);
  Board& b = StartAsTheShell(c.w, c.h, c.cut, c.rotation);
  ASSERT_EQ(b.state, Board::kStatePlay);
  const int pieces = b.cols * b.rows;
  ASSERT_EQ(int(b.gridOrder.size()), pieces);
  const Before cut = Look();
  EXPECT_EQ(cut.counters, (boardtest::JoinCounters{0, 0, 0, 0, pieces, 0})) << cut.counters.Text();
  EXPECT_EQ(RunUntilStill(cut), "");
  for (const boardtest::Piece* p : b.gridOrder)
    EXPECT_EQ(p->group, 0) << "(" << p->row << "," << p->column << ") at " << p->pos.x << "," << p->pos.y;
  EXPECT_EQ(b.regCg, 0);
  EXPECT_EQ(b.regSc, 0);
  EXPECT_EQ(b.regF, pieces);
}

INSTANTIATE_TEST_SUITE_P(CatalogueShapes, StartJoinsNothing, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return Name(info.param); });

}  // namespace
