// The real program at 1024 x 768, driven from outside with xdotool: a
// press or release followed at once by a move of the pointer, the two in
// one xdotool command, is taken where it was made. The commands that must
// reach one frame together are sent while the game process is stopped
// (xdo::Player::InOneFrame), so that they do at any frame rate: a piece let
// go with a flick of the hand rests where it was let go, a press followed
// by a move takes the piece under the press, and a click on a menu button
// (or the set-up strip's OK) followed by a move away opens its window.
// Each runs alone on an X server of its own: it drives the pointer.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/outside_tool.h"
#include "tests/support/test_env.h"
#include "tests/support/windows_session.h"
#include "tests/support/xdo_player.h"
#include "tests/support/xdo_solver.h"

namespace {

using windowstest::Session;
using xdo::SceneState;

constexpr int kTries = 5;

// Loose pieces that can be taken where they lie (grid index), in grid order.
std::vector<int> LoosePieces(const SceneState& s) {
  std::vector<int> loose;
  for (const auto& [i, v] : s.pieces)
    if (v.size() >= 6 && v[2] == 0 && v[4] >= 0) loose.push_back(i);
  return loose;
}

double Distance(int x, int y, int tx, int ty) { return std::hypot(double(x - tx), double(y - ty)); }

// The hand empty and every piece still, the help a first drop opens closed.
::testing::AssertionResult Settled(const Session& g) {
  if (!g.Wait([](const SceneState& s) { return s.Get("hand", "held") == 0 && s.Get("hand", "raised") == 0; }))
    return ::testing::AssertionFailure() << "the hand never came free\n" << g.Dump();
  xdo::Solver(g.P(), g.StatePath()).CloseHelp();
  if (!g.P().PiecesAtRest()) return ::testing::AssertionFailure() << "the pieces never came to rest\n" << g.Dump();
  return ::testing::AssertionSuccess();
}

// The puzzle started and the help its first touch opens met: a loose piece
// taken and put down where it lies, the help closed.
void StartPlay(Session& g) {
  ASSERT_NO_FATAL_FAILURE(g.StartToMenu());
  ASSERT_NO_FATAL_FAILURE(g.StartPuzzle());
  ASSERT_TRUE(g.P().PiecesAtRest());
  const SceneState s = g.S();
  const std::vector<int> loose = LoosePieces(s);
  ASSERT_FALSE(loose.empty()) << g.Dump();
  const std::vector<int>& v = s.pieces.at(loose.back());
  ASSERT_TRUE(xdo::Solver(g.P(), g.StatePath()).DragPiece(loose.back(), v[0], v[1]));
  ASSERT_TRUE(Settled(g));
}

TEST(PressReleasePlace, APieceLetGoWithAFlickInTheSameFrameRestsWhereItWasLetGo) {
  ASSERT_TRUE(testenv::ToolInstalled("xdotool", "xdotool"));
  Session g(1024, 768);
  ASSERT_NO_FATAL_FAILURE(StartPlay(g));
  const xdo::Player& p = g.P();
  const pid_t pid = g.Run().Pid();
  for (int t = 0; t < kTries; ++t) {
    SCOPED_TRACE("try " + std::to_string(t));
    const SceneState s = g.S();
    const std::vector<int> loose = LoosePieces(s);
    ASSERT_GT(loose.size(), size_t(t)) << g.Dump();
    const int piece = loose[size_t(t)];
    const std::vector<int> v = s.pieces.at(piece);
    // Taken where it shows, carried to the left half of the table, and let
    // go there with the pointer flicked 250 pixels right in the same
    // command.
    const int rx = 250, ry = 160 + 70 * t;
    const int cx = rx + v[0] - v[4], cy = ry + v[1] - v[5];  // where its centre is carried
    p.Move(v[4], v[5]);
    ASSERT_TRUE(p.Frames(2));
    p.Xdo("mousedown 1");
    ASSERT_TRUE(p.Frames(2));
    for (int k = 1; k <= 4; ++k) {
      p.Move(v[4] + (rx - v[4]) * k / 4, v[5] + (ry - v[5]) * k / 4);
      ASSERT_TRUE(p.Frames(1));
    }
    ASSERT_TRUE(p.WaitFor([&](const SceneState& n) {
      const std::vector<int>& w = n.pieces.at(piece);
      return Distance(w[0], w[1], cx, cy) <= 1;
    }, 10)) << "the piece carried to " << cx << "," << cy << "\n" << g.Dump();
    ASSERT_TRUE(p.InOneFrame(pid, "mouseup 1 " + p.MoveWords(rx + 250, ry)));
    ASSERT_TRUE(Settled(g));
    const std::vector<int> w = g.S().pieces.at(piece);
    // A join with a piece it fits could pull it a little.
    EXPECT_LE(Distance(w[0], w[1], cx, cy), 20) << "let go with its centre at " << cx << "," << cy << ", rests at "
                                                << w[0] << "," << w[1];
  }
}

TEST(PressReleasePlace, APressFollowedByAMoveInTheSameFrameTakesThePieceUnderThePress) {
  ASSERT_TRUE(testenv::ToolInstalled("xdotool", "xdotool"));
  Session g(1024, 768);
  ASSERT_NO_FATAL_FAILURE(StartPlay(g));
  const xdo::Player& p = g.P();
  const pid_t pid = g.Run().Pid();
  for (int t = 0; t < kTries; ++t) {
    SCOPED_TRACE("try " + std::to_string(t));
    const SceneState s = g.S();
    const std::vector<int> loose = LoosePieces(s);
    ASSERT_GT(loose.size(), size_t(t)) << g.Dump();
    const int piece = loose[size_t(t)];
    const std::vector<int> v = s.pieces.at(piece);
    // Pressed where the piece shows and moved 250 pixels along at once,
    // towards the middle of the screen.
    const int dx = v[4] < 512 ? 250 : -250;
    p.Move(v[4], v[5]);
    ASSERT_TRUE(p.Frames(2));
    ASSERT_TRUE(p.InOneFrame(pid, "mousedown 1 " + p.MoveWords(v[4] + dx, v[5])));
    const bool carried = p.WaitFor([&](const SceneState& n) {
      const std::vector<int>& w = n.pieces.at(piece);
      return n.Get("hand", "held") != 0 && Distance(w[0], w[1], v[0] + dx, v[1]) <= 1;
    }, 10);
    const SceneState n = g.S();
    EXPECT_TRUE(carried) << "the piece under the press (at " << v[0] << "," << v[1] << ") is at "
                         << n.pieces.at(piece)[0] << "," << n.pieces.at(piece)[1] << "; " << n.Text("hand") << " "
                         << n.Text("hand", 1) << ", band " << n.Get("hand", "band");
    p.Xdo("mouseup 1");
    ASSERT_TRUE(Settled(g));
    if (!carried) continue;
    const std::vector<int> w = g.S().pieces.at(piece);
    EXPECT_LE(Distance(w[0], w[1], v[0] + dx, v[1]), 20) << "it rests at " << w[0] << "," << w[1];
  }
}

// The menu's Settings button clicked and the pointer moved away at once: a
// quick tap with its move in one xdotool command, and the same click held
// over a frame, its release and the move away reaching one frame. Then the
// set-up strip's OK, clicked the second way, starts the puzzle.
TEST(PressReleasePlace, AClickFollowedByAMoveInTheSameFrameOpensItsWindow) {
  ASSERT_TRUE(testenv::ToolInstalled("xdotool", "xdotool"));
  Session g(1024, 768);
  ASSERT_NO_FATAL_FAILURE(g.StartToMenu());
  const xdo::Player& p = g.P();
  const pid_t pid = g.Run().Pid();
  const std::vector<int> settings = g.S().named.at("button options");
  const int bx = settings[0], by = settings[1];
  // Far from every menu button.
  const int awayX = 512, awayY = 600;
  for (int t = 0; t < 2 * kTries; ++t) {
    const bool held = t >= kTries;
    SCOPED_TRACE(std::string(held ? "held over a frame, try " : "a quick tap, try ") + std::to_string(t % kTries));
    p.Move(awayX, awayY);
    ASSERT_TRUE(p.Frames(2));
    if (!held) {
      p.Xdo(p.MoveWords(bx, by) + " click 1 " + p.MoveWords(awayX, awayY));
    } else {
      p.Move(bx, by);
      ASSERT_TRUE(p.Frames(2));
      p.Xdo("mousedown 1");
      ASSERT_TRUE(p.Frames(2));
      ASSERT_TRUE(p.InOneFrame(pid, "mouseup 1 " + p.MoveWords(awayX, awayY)));
    }
    const bool opened = g.WaitWindow("settings", 10);
    EXPECT_TRUE(opened) << "Settings did not open\n" << g.Dump();
    if (opened) {
      ASSERT_NO_FATAL_FAILURE(g.ClickTo("ctl cancel", "none"));
    }
  }

  ASSERT_TRUE(p.ClickTab(2));
  ASSERT_TRUE(g.Wait([](const SceneState& s) { return s.Get("category", "") == 2; }));
  ASSERT_TRUE(p.ClickPicture(0));
  ASSERT_TRUE(p.ClickButton("cut"));
  ASSERT_TRUE(g.Wait([](const SceneState& s) { return s.Get("slots", "strip") == 1 && s.Get("state", "") == 1; }));
  const SceneState strip = g.S();
  const std::vector<std::string>& ctl = strip.words.at("stripctl");
  int ox = -1, oy = -1;
  for (size_t i = 0; i + 2 < ctl.size(); ++i)
    if (ctl[i] == "ok") {
      ox = std::atoi(ctl[i + 1].c_str());
      oy = std::atoi(ctl[i + 2].c_str());
    }
  ASSERT_GE(ox, 0) << g.Dump();
  p.Move(ox, oy);
  ASSERT_TRUE(p.Frames(2));
  p.Xdo("mousedown 1");
  ASSERT_TRUE(p.Frames(2));
  ASSERT_TRUE(p.InOneFrame(pid, "mouseup 1 " + p.MoveWords(awayX, 300)));
  EXPECT_TRUE(g.Wait([](const SceneState& s) { return s.Get("state", "") == 6 && !s.pieces.empty(); }, 20))
      << "the strip's OK did not start the puzzle\n"
      << g.Dump();
}

}  // namespace
