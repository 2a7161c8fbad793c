// The scenes of the frame benchmark of the board's costly states
// (tests/GAME/board/bench_board_states.cpp, built by
// tests/support/board_frame_states.h) are the states they are named for,
// and stay so while frames run: the group keeps its size and the selected
// piece beside it stays loose, selected and at its place; the pocket and
// the selection keep their pieces; nothing is held and nothing moves. And
// the check that the benchmark runs first tells a scene that is not its
// state.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "GAME/board/board.h"
#include "ST/game.h"
#include "tests/support/bench_board_env.h"
#include "tests/support/board_frame_states.h"

namespace {

using benchenv::FrameState;
using benchenv::FrameStateCase;

class BoardFrameStates : public ::testing::TestWithParam<FrameStateCase> {
 protected:
  void SetUp() override {
    game_ = ZOV::GetGame();
    ASSERT_TRUE(benchenv::BoardEngine(game_)) << "the recording renderer";
  }
  ZOV::ST_GAME* game_ = nullptr;
};

TEST_P(BoardFrameStates, EachSceneIsItsStateAndStaysSo) {
  const FrameStateCase c = GetParam();
  benchenv::FrameScene scene = benchenv::BuildFrameState(game_, c.state);
  ASSERT_EQ(benchenv::CheckFrameState(scene, c.state), "");
  // The frames the benchmark measures.
  for (int f = 0; f < 2; ++f) {
    benchenv::BeforeFrame(scene);
    scene.board->Update(0, 0.0f);
  }
  EXPECT_EQ(benchenv::CheckFrameState(scene, c.state), "") << "after two frames";
}

INSTANTIATE_TEST_SUITE_P(All, BoardFrameStates, ::testing::ValuesIn(benchenv::kFrameStates),
                         [](const ::testing::TestParamInfo<FrameStateCase>& info) {
                           return std::string(info.param.name);
                         });

// Each change makes the waiting group's scene another state, which the
// check names; undone, the scene is its state again.
TEST(BoardFrameStateCheck, TellsASceneThatIsNotTheWaitingGroup) {
  ZOV::ST_GAME* game = ZOV::GetGame();
  ASSERT_TRUE(benchenv::BoardEngine(game)) << "the recording renderer";
  benchenv::FrameScene scene = benchenv::BuildFrameState(game, FrameState::kGroupWaits100);
  ASSERT_EQ(benchenv::CheckFrameState(scene, FrameState::kGroupWaits100), "");
  GAME::PUZZLE_PIECES* last = scene.selected;
  GAME::PUZZLE_PIECES* next = scene.neighbour;
  GAME::PUZZLE_PIECES* member = nullptr;
  for (GAME::PUZZLE_PIECES* p : scene.board->zOrder)
    if (p != next && p->group == next->group) member = p;
  ASSERT_NE(member, nullptr);
  const int group = next->group;
  struct Change {
    const char* what;
    std::function<void()> make, undo;
  };
  const Change changes[] = {
      {"the selection let go", [&] { last->selected = false; }, [&] { last->selected = true; }},
      {"the selected piece a cell aside", [&] { last->Move(float(last->cellW), 0.0f); },
       [&] { last->Move(-float(last->cellW), 0.0f); }},
      {"a piece held", [&] { scene.board->held = 1; }, [&] { scene.board->held = 0; }},
      {"a member of the group loose", [&] { member->group = 0; }, [&] { member->group = group; }},
      {"the neighbour moving", [&] { next->velocity = JST::iPOINT(5, 0); }, [&] { next->velocity = JST::iPOINT(0, 0); }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    c.make();
    EXPECT_NE(benchenv::CheckFrameState(scene, FrameState::kGroupWaits100), "");
    c.undo();
    ASSERT_EQ(benchenv::CheckFrameState(scene, FrameState::kGroupWaits100), "");
  }
}

}  // namespace
