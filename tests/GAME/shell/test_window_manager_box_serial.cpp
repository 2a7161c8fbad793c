// The real game program under a real window manager (openbox with its
// defaults) and its own message box: every save number taken, each way out
// that saves first (Ctrl+Q let go while the box is up, Ctrl+Q held through
// the box, the manager's Alt+F4, SIGTERM, SIGHUP, the save question's Yes)
// shows the box of the refused save, which takes the focus. Once the box
// is answered the game is shown again (viewable, not iconic), has the
// focus, draws its frames and has its puzzle in play; Ctrl+Q held through
// the box asks only once. Windowed, and in full screen (left for the box
// and taken again). The player then leaves without saving. It drives an X
// server of its own.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/game_run.h"
#include "tests/support/outside_tool.h"
#include "tests/support/test_env.h"
#include "tests/support/windows_session.h"
#include "tests/support/x_window_manager.h"

namespace {

using windowstest::Session;
using xdo::SceneState;

int Count(const std::string& text, const std::string& line) {
  std::istringstream in(text);
  int n = 0;
  for (std::string l; std::getline(in, l);) n += l.find(line) != std::string::npos ? 1 : 0;
  return n;
}

// Polls `done` until it holds (false at the deadline).
bool Until(const std::function<bool()>& done, int seconds = 30) {
  for (int i = 0; i < seconds * gamerun::kWaitFactor * 20; ++i) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

std::string Describe(const testenv::ManagedWindow& m) {
  return "viewable " + std::to_string(m.viewable) + ", WM_STATE " + std::to_string(m.wmState) + ", focused " +
         std::to_string(m.focused) + ", active " + std::to_string(m.active);
}

struct Way {
  const char* name;
  std::function<void()> ask;        // the way out asked for
  std::function<void()> duringBox;  // while the box is up, before it is answered
  std::function<void()> after;      // once the box is answered and the game checked
};

struct ScreenCase {
  const char* name;
  int w, h;  // the X server's screen
  bool full;
};

class WindowManagerBox : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(WindowManagerBox, TheGamesOwnBoxLeavesTheGameShownActiveAndRunning) {
  ASSERT_TRUE(testenv::ToolInstalled("xdotool", "xdotool"));
  ASSERT_TRUE(testenv::ToolInstalled("openbox", "openbox"));
  const ScreenCase c = GetParam();
  Session g(c.w, c.h);
  const std::string display = g.X().Display();
  ASSERT_FALSE(display.empty());
  testenv::WindowManager wm(display);
  ASSERT_TRUE(wm.Managing()) << "openbox did not take the screen";
  g.PresetVideo({1024, 768, c.full});
  const std::string folder = g.GameDir() + "/Anna";
  ASSERT_NO_FATAL_FAILURE(windowstest::MakePlayer(g.GameDir(), "Anna", 0));
  testenv::WriteFile(g.GameDir() + "/LC.pzl", "Anna");
  // Every save number taken: no save can be written.
  windowstest::WriteSaves(folder, 1, 149);
  g.Run().ShowMessageBoxes();
  ASSERT_NO_FATAL_FAILURE(g.StartToMenu()) << g.Run().Err();
  const pid_t pid = g.Run().Pid();
  const std::string game = g.P().Window();

  ASSERT_NO_FATAL_FAILURE(g.StartPuzzleWithOneJoin());
  ASSERT_TRUE(g.P().PiecesAtRest());
  const size_t pieces = g.S().pieces.size();

  const std::string xdo = "DISPLAY=" + display + " xdotool ";
  const auto run = [&](const std::string& args) { testenv::Shell(xdo + args + " 2>&1"); };
  const std::vector<Way> ways = {
      // Keys through the X server's test extension, as a keyboard gives
      // them, to the window with the focus. Ctrl+Q let go while the box
      // is up; then held through the box and let go only after the game
      // is back.
      {"Ctrl+Q", [&] { run("keydown ctrl q"); }, [&] { run("keyup q ctrl"); }, [] {}},
      // Q held past the repeat delay sends presses again, which SDL, having
      // let Q go when the box took the focus, reports as a new press; the
      // test extension's keys do not repeat here, so Q is let go and
      // pressed again (SDL passes the release over: to it Q is up).
      {"Ctrl+Q held", [&] { run("keydown ctrl q"); }, [] {},
       [&] {
         run("keyup q");
         run("keydown q");
         g.P().Frames(5);
         run("keyup q ctrl");
       }},
      {"Alt+F4", [&] { run("key alt+F4"); }, [] {}, [] {}},
      {"SIGTERM", [&] { kill(pid, SIGTERM); }, [] {}, [] {}},
      {"SIGHUP", [&] { kill(pid, SIGHUP); }, [] {}, [] {}},
      {"the save question's Yes",
       [&] {
         g.P().Key("Escape");
         ASSERT_TRUE(g.Wait([](const SceneState& s) { return s.Get("slots", "quit") == 1; }));
         g.P().Key("Return");
         ASSERT_TRUE(g.Wait([](const SceneState& s) { return s.Get("slots", "save") == 1; }));
         run("key Return");
       },
       [] {}, [] {}},
  };
  int tries = 0;
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    ++tries;
    way.ask();
    ASSERT_TRUE(Until([&] { return Count(g.Run().Out(), "Puzzle not saved") == tries; })) << g.Run().Out();
    std::string box;
    ASSERT_TRUE(Until([&] { return !(box = testenv::WindowTitled(display, "Error")).empty(); }))
        << "no box titled Error\n" << g.Run().Out() << g.Run().Err();
    // The manager gives the box the focus; Enter answers it.
    ASSERT_TRUE(Until([&] { return testenv::Managed(display, box).focused; })) << Describe(testenv::Managed(display, box));
    way.duringBox();
    run("key Return");
    ASSERT_TRUE(Until([&] { return testenv::WindowTitled(display, "Error").empty(); })) << "the box stayed";

    // The game is shown, has the focus back, and runs with its puzzle.
    testenv::ManagedWindow w;
    EXPECT_TRUE(Until([&] {
      w = testenv::Managed(display, game);
      return w.viewable && w.wmState == 1 && w.focused;
    })) << Describe(w);
    ASSERT_TRUE(g.P().Frames(10)) << "no frames after the box\n" << Describe(testenv::Managed(display, game));
    way.after();
    ASSERT_TRUE(g.P().Frames(10)) << "no frames once the keys were let go";
    w = testenv::Managed(display, game);
    EXPECT_TRUE(w.viewable && w.wmState == 1 && w.focused) << Describe(w);
    const SceneState s = g.S();
    EXPECT_EQ(s.Get("state", ""), 6);
    EXPECT_EQ(s.Get("state", "board"), 4);
    EXPECT_EQ(s.Get("state", "regCg"), 1);
    EXPECT_EQ(s.Get("slots", "save"), 0);
    EXPECT_EQ(s.Get("slots", "quit"), 0);
    EXPECT_EQ(s.pieces.size(), pieces);
    // Full screen left for the box, and taken again.
    EXPECT_EQ(s.Get("screen", "full") == 1, c.full);
    // One box, one save tried: a chord held through it asks no more.
    EXPECT_EQ(Count(g.Run().Out(), "Puzzle not saved"), tries) << g.Run().Out();
    EXPECT_TRUE(testenv::WindowTitled(display, "Error").empty()) << "a box again";
  }

  // The player leaves without saving, and quits from the menu.
  ASSERT_NO_FATAL_FAILURE(g.LeaveWithoutSaving());
  ASSERT_NO_FATAL_FAILURE(g.QuitFromMenu());
  EXPECT_EQ(g.Run().Finish(0, 30), 0) << g.Run().Err();
  EXPECT_EQ(Count(g.Run().Out(), "Puzzle not saved"), tries);
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowManagerBox,
                         ::testing::Values(ScreenCase{"Windowed", 1280, 1024, false},
                                           ScreenCase{"FullScreen", 1024, 768, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
