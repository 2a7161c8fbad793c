// The real program at 1024 x 768, driven from outside with xdotool: keys
// and clicks are taken in the order they were made, whatever reaches one
// frame. The events that must reach one frame together are sent while the
// game process is stopped (xdo::Player::InOneFrame). Ctrl pressed in one
// frame, then Q tapped and Ctrl let go before the next, ends the game as
// Ctrl+Q does; Ctrl tapped and then Q tapped, in one frame, does not; a
// click on a picture of the book followed by Enter starts the picture
// clicked. Each runs alone on an X server of its own: it drives the
// keyboard and the pointer.
#include <gtest/gtest.h>

#include <signal.h>

#include <string>
#include <vector>

#include "tests/support/outside_tool.h"
#include "tests/support/test_env.h"
#include "tests/support/windows_session.h"
#include "tests/support/xdo_player.h"

namespace {

using windowstest::Session;
using xdo::SceneState;

constexpr int kStarts = 10;

// The xdotool words for a key pressed or released at the game window.
std::string KeyWords(const xdo::Player& p, const std::string& what, const std::string& key) {
  return what + " --window " + p.Window() + " " + key + " ";
}

TEST(KeyOrder, CtrlHeldIntoAFrameThenQTappedAndCtrlLetGoEndsTheGame) {
  ASSERT_TRUE(testenv::ToolInstalled("xdotool", "xdotool"));
  Session g(1024, 768);
  int ended = 0;
  for (int t = 0; t < kStarts; ++t) {
    SCOPED_TRACE("start " + std::to_string(t));
    ASSERT_NO_FATAL_FAILURE(g.StartToMenu()) << g.Run().Err();
    const xdo::Player& p = g.P();
    const pid_t pid = g.Run().Pid();
    ASSERT_TRUE(p.Frames(2));
    // Ctrl's press in a frame of its own, then the rest in the next.
    ASSERT_TRUE(p.InOneFrame(pid, KeyWords(p, "keydown", "ctrl")));
    ASSERT_TRUE(p.Frames(2));
    ASSERT_TRUE(
        p.InOneFrame(pid, KeyWords(p, "keydown", "q") + KeyWords(p, "keyup", "q") + KeyWords(p, "keyup", "ctrl")));
    const int status = g.Run().Finish(0, 15);
    EXPECT_EQ(status, 0) << "the game did not end as Ctrl+Q ends it\n" << g.Run().Out();
    if (status == 0) ++ended;
    // A game that did not end is ended for the next start.
    if (status != 0) g.Run().Finish(SIGKILL, 15);
  }
  EXPECT_EQ(ended, kStarts);
}

TEST(KeyOrder, CtrlTappedBeforeQWithinOneFrameDoesNotEndTheGame) {
  ASSERT_TRUE(testenv::ToolInstalled("xdotool", "xdotool"));
  Session g(1024, 768);
  ASSERT_NO_FATAL_FAILURE(g.StartToMenu()) << g.Run().Err();
  const xdo::Player& p = g.P();
  const pid_t pid = g.Run().Pid();
  ASSERT_TRUE(p.Frames(2));
  ASSERT_TRUE(p.InOneFrame(pid, KeyWords(p, "keydown", "ctrl") + KeyWords(p, "keyup", "ctrl") +
                                    KeyWords(p, "keydown", "q") + KeyWords(p, "keyup", "q")));
  EXPECT_TRUE(p.Frames(10)) << "the game ended\n" << g.Run().Out();
  EXPECT_EQ(kill(pid, 0), 0) << "the game ended";
  // Then Ctrl+Q ends it as ever.
  p.Chord("ctrl", "q");
  EXPECT_EQ(g.Run().Finish(0, 30), 0) << g.Run().Out();
}

TEST(KeyOrder, AClickOnAPictureThenEnterWithinOneFrameStartsThePictureClicked) {
  ASSERT_TRUE(testenv::ToolInstalled("xdotool", "xdotool"));
  Session g(1024, 768);
  ASSERT_NO_FATAL_FAILURE(g.StartToMenu()) << g.Run().Err();
  const xdo::Player& p = g.P();
  const pid_t pid = g.Run().Pid();
  ASSERT_TRUE(p.ClickTab(2));
  ASSERT_TRUE(g.Wait([](const SceneState& s) { return s.Get("category", "") == 2 && s.pictures.size() >= 2; }))
      << g.Dump();
  // The picture names: the second clicked, then the first chosen again.
  auto chosen = [&](int index) {
    return g.Wait([&](const SceneState& s) { return s.Get("chosen", "") == index; }, 10);
  };
  ASSERT_TRUE(p.ClickPicture(1));
  ASSERT_TRUE(chosen(1)) << g.Dump();
  const std::string second = g.S().Text("chosen", 1);
  ASSERT_TRUE(p.ClickPicture(0));
  ASSERT_TRUE(chosen(0)) << g.Dump();
  const std::string first = g.S().Text("chosen", 1);
  ASSERT_NE(first, second);
  // The second picture clicked and Enter typed, all within one frame.
  const std::vector<int> at = g.S().pictures.at(1);
  p.Move(at[0], at[1]);
  ASSERT_TRUE(p.Frames(2));
  ASSERT_TRUE(p.InOneFrame(pid, "click --window " + p.Window() + " 1 " + KeyWords(p, "key", "Return")));
  ASSERT_TRUE(g.Wait([](const SceneState& s) { return s.Get("state", "") == 6 && !s.Text("puzzleImage").empty(); }))
      << g.Dump();
  EXPECT_EQ(g.S().Text("puzzleImage"), second) << "Enter started " << g.S().Text("puzzleImage") << ", not the picture "
                                               << second << " clicked before it (" << first << " was chosen)";
}

}  // namespace
