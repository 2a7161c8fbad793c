// The real game program with its window resized from outside again and
// again, as a tiling window manager or `xdotool windowsize` does, while it
// loads, shows its menu and plays a puzzle, and while a held piece changes
// the window every frame: it never ends for it, goes on drawing, and quits
// cleanly when asked; and, resized to shapes other than its own, shows its
// screen whole between bars and takes a click where a button is shown. It
// plays on an X server of its own. The window copy's own test of a copy
// sized for a window that has changed since is
// RedrawGl.TheWindowCopySurvivesTheWindowResizedFromOutside.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <iostream>
#include <random>
#include <string>
#include <thread>

#include "tests/support/game_run.h"
#include "tests/support/outside_tool.h"
#include "tests/support/test_env.h"
#include "tests/support/xdo_player.h"
#include "tests/support/xwd_shot.h"

namespace {

using xdo::SceneState;

constexpr int kOwnW = 1024, kOwnH = 768;

class Storm {
 public:
  Storm(std::string display, std::string window, pid_t game)
      : display_(std::move(display)), window_(std::move(window)), game_(game) {}

  // One to four resizes in quick succession, as a window manager laying
  // windows out makes them; half of them to the window's own size, so
  // that many frames find the window back at the size they drew for.
  void Burst() {
    static const int kSizes[][2] = {{800, 600}, {640, 480}, {1280, 1000}, {1023, 767}, {1025, 769},
                                    {300, 200}, {kOwnW, kOwnH / 2}, {1200, 700}};
    std::uniform_int_distribution<int> count(1, 4), pick(0, 2 * int(std::size(kSizes)) - 1), pause(0, 30);
    for (int n = count(rng_); n > 0; --n) {
      const int i = pick(rng_);
      const bool own = i >= int(std::size(kSizes));
      Resize(own ? kOwnW : kSizes[i][0], own ? kOwnH : kSizes[i][1]);
      std::this_thread::sleep_for(std::chrono::milliseconds(pause(rng_)));
    }
    ++bursts_;
  }
  // Bursts at random moments until `done` holds, `seconds` have passed or
  // the game has ended; whether it held.
  bool Until(const std::function<bool()>& done, int seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds * gamerun::kWaitFactor);
    std::uniform_int_distribution<int> pause(30, 200);
    while (std::chrono::steady_clock::now() < end && !xdo::Player::Ended(game_)) {
      if (done()) return true;
      Burst();
      std::this_thread::sleep_for(std::chrono::milliseconds(pause(rng_)));
    }
    return done();
  }
  // For `seconds`, the window shrunk from its own size and put back again
  // and again, a few milliseconds apart: the resizes most likely to meet a
  // frame copied for a size the window no longer has.
  void Shrinks(int seconds) {
    static const int kSmaller[][2] = {{800, 600}, {640, 480}, {1023, 767}, {300, 200}, {kOwnW, 384}, {512, kOwnH}};
    std::uniform_int_distribution<int> pick(0, int(std::size(kSmaller)) - 1), pause(0, 40);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end && !xdo::Player::Ended(game_)) {
      Resize(kOwnW, kOwnH);
      std::this_thread::sleep_for(std::chrono::milliseconds(pause(rng_)));
      const int i = pick(rng_);
      Resize(kSmaller[i][0], kSmaller[i][1]);
      std::this_thread::sleep_for(std::chrono::milliseconds(pause(rng_)));
      ++shrinks_;
    }
  }
  // The window back at the game's own size, for the clicks that follow.
  void Own() {
    Resize(kOwnW, kOwnH);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
  int Bursts() const { return bursts_; }
  int ShrinksMade() const { return shrinks_; }

 private:
  void Resize(int w, int h) {
    testenv::Shell("DISPLAY=" + display_ + " xdotool windowsize " + window_ + " " + std::to_string(w) + " " +
                   std::to_string(h) + " 2>&1");
  }

  std::string display_, window_;
  pid_t game_;
  std::mt19937 rng_{20261211};
  int bursts_ = 0, shrinks_ = 0;
};

// On a screen of the game's own size, where the window is copied onto in
// part frame by frame (on a larger one the whole window is swapped, and the
// copy is never used).
TEST(OutsideResize, TheGameGoesOnThroughResizesInLoadingTheMenuAndPlayAndQuitsCleanly) {
  ASSERT_TRUE(testenv::ToolInstalled("xdotool", "xdotool"));
  gamerun::XServer x(kOwnW, kOwnH);
  ASSERT_FALSE(x.Display().empty());
  gamerun::GameRun run;
  run.DumpState();
  const std::string state = run.StatePath();
  run.Start(x.Display());
  xdo::Player p(x.Display(), state);
  ASSERT_TRUE(p.FindWindow(run.Pid())) << run.Out() << run.Err();
  Storm storm(x.Display(), p.Window(), run.Pid());

  // The loading, resized until the loader hands over to the menu.
  ASSERT_TRUE(storm.Until([&] { return run.Out().find("Init Complete") != std::string::npos; }, 60))
      << run.Out() << run.Err();
  // The menu: a new player's dialog taken as it comes, then more resizes.
  ASSERT_TRUE(storm.Until([&] { return p.State().Get("state", "") == 0; }, 30)) << run.Out() << run.Err();
  if (p.State().Get("slots", "dialog") == 1) {
    storm.Own();
    p.Key("Return");
    ASSERT_TRUE(storm.Until([&] { return p.State().Get("slots", "dialog") == 0; }, 10)) << run.Err();
  }
  storm.Until([] { return false; }, 3);

  // Into play at the game's own size, then resizes through the fly-in and
  // with pieces dragged between them.
  storm.Own();
  ASSERT_TRUE(p.ClickTab(2));
  ASSERT_TRUE(p.WaitFor([](const SceneState& s) { return s.Get("category", "") == 2; })) << run.Err();
  ASSERT_TRUE(p.ClickPicture(0));
  ASSERT_TRUE(p.ClickButton("play"));
  ASSERT_TRUE(storm.Until([&] {
    const SceneState s = p.State();
    return s.Get("state", "") == 6 && s.Get("state", "board") == 4 && !s.pieces.empty();
  }, 30)) << run.Out() << run.Err();
  if (p.WaitFor([](const SceneState& s) { return s.Get("slots", "help") == 1; }, 5)) {
    storm.Own();
    p.Key("Return");
  }
  storm.Until([] { return false; }, 3);
  for (int i = 0; i < 3; ++i) {
    storm.Own();
    const SceneState s = p.State();
    auto it = s.pieces.find(i);
    ASSERT_NE(it, s.pieces.end()) << run.Err();
    if (it->second.size() >= 6 && it->second[4] >= 0) p.Drag(it->second[4], it->second[5], 300 + 150 * i, 300);
    storm.Until([] { return false; }, 2);
  }
  EXPECT_GT(storm.Bursts(), 20);

  // A piece held and carried in circles, so that every frame changes a
  // part of the window and copies it there, while the window shrinks and
  // grows back under it.
  {
    storm.Own();
    const SceneState s = p.State();
    int gx = -1, gy = -1;
    for (const auto& [i, v] : s.pieces)
      if (v.size() >= 6 && v[4] >= 0) {
        gx = v[4];
        gy = v[5];
        break;
      }
    ASSERT_GE(gx, 0) << "no piece to hold\n" << testenv::ReadFile(state);
    p.Move(gx, gy);
    p.Frames(2);
    p.MouseDown();
    std::atomic<bool> held{true};
    std::thread circles([&] {
      for (int step = 0; held.load(); ++step) {
        const double a = step * 0.2;
        p.Move(512 + int(200 * std::cos(a)), 384 + int(150 * std::sin(a)));
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
      }
    });
    storm.Shrinks(8);
    held.store(false);
    circles.join();
    storm.Own();
    p.MouseUp();
  }
  EXPECT_GT(storm.ShrinksMade(), 30);

  // Still drawing at its own size, and Ctrl+Q ends it with status 0 and no
  // X error.
  storm.Own();
  ASSERT_TRUE(p.Frames(10)) << "the game draws on after the resizes\n" << run.Out() << run.Err();
  EXPECT_EQ(run.Err().find("X Error"), std::string::npos) << run.Err();
  p.Chord("ctrl", "q");
  EXPECT_EQ(run.Finish(0, 30), 0) << run.Out() << run.Err();
  // How often a copy met a window of another size and was shown by a swap
  // instead: the account of the resizes that would have ended the game.
  // A copy is made only while the window and the GL's buffers have one
  // size, so the catch is a last guard for a resize that lands between the
  // question of the size and the copy, not the daily path.
  const int caught = testenv::Count(run.Out(), "Window copy: copying");
  std::cout << storm.Bursts() << " bursts, " << storm.ShrinksMade() << " shrinks, " << caught
            << " window copies caught and swapped instead\n";
  EXPECT_LE(caught, 2) << run.Out();
}

// The window set from outside to shapes other than the game's, in the menu:
// the screen is shown whole at its own proportions, centred between black
// bars, and a click on a menu button where it is shown there opens the
// button's window.
TEST(OutsideResize, AResizedWindowShowsTheScreenBetweenBarsAndAClickLandsWhereAButtonIsShown) {
  ASSERT_TRUE(testenv::ToolInstalled("xdotool", "xdotool"));
  gamerun::XServer x(kOwnW, kOwnH);
  ASSERT_FALSE(x.Display().empty());
  gamerun::GameRun run;
  run.DumpState();
  xdo::Player p(x.Display(), run.StatePath());
  ASSERT_TRUE(xdo::StartGame(run, x.Display(), p));
  ASSERT_TRUE(p.WaitFor([](const SceneState& s) { return s.Get("state", "") == 0; }, 60)) << run.Out() << run.Err();
  if (p.State().Get("slots", "dialog") == 1) {
    p.Key("Return");
    ASSERT_TRUE(p.WaitFor([](const SceneState& s) { return s.Get("slots", "dialog") == 0; }, 10)) << run.Err();
  }
  // Each shape with the screen's place in it worked out by hand (scale
  // 500 / 768: the screen 667 x 500, bars on the left and right), and a
  // button far from the middle, where a stretched picture and the fitted
  // one are furthest apart.
  const struct {
    int w, h;
    int left, right;  // the shown screen's columns: [left, right)
    const char* button;
    const char* slot;
    const char* close;
  } cases[] = {{700, 500, 16, 683, "options", "settings", "Escape"},
               {1000, 500, 166, 833, "leaders", "leaders", "Return"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    testenv::Shell("DISPLAY=" + x.Display() + " xdotool windowsize " + p.Window() + " " + std::to_string(c.w) + " " +
                   std::to_string(c.h) + " 2>&1");
    ASSERT_TRUE(p.WaitFor([&](const SceneState& s) {
      return s.Text("screen", 3) == std::to_string(c.w) && s.Text("screen", 4) == std::to_string(c.h);
    }, 10)) << testenv::ReadFile(run.StatePath());
    ASSERT_TRUE(p.Frames(5));
    p.FollowScaling();
    plat::Image shown;
    ASSERT_TRUE(xwdshot::Capture(x.Display(), p.Window(), shown)) << "needs xwd (Debian package x11-apps)";
    ASSERT_EQ(shown.w, c.w);
    ASSERT_EQ(shown.h, c.h);
    // Black bars beside the screen, the screen's picture from edge to edge
    // between them (its first and last columns are not all black).
    auto blackColumn = [&](int col) {
      for (int row = 0; row < shown.h; ++row)
        if (shown.argb[size_t(row) * size_t(shown.w) + size_t(col)] & 0xFFFFFFu) return false;
      return true;
    };
    for (int col : {0, c.left - 1, c.right, c.w - 1}) EXPECT_TRUE(blackColumn(col)) << "column " << col;
    for (int col : {c.left, c.right - 1}) EXPECT_FALSE(blackColumn(col)) << "column " << col;
    const std::vector<int> at = p.State().named["button " + std::string(c.button)];
    ASSERT_GE(at.size(), 2u);
    const plat::IPt where = p.WindowPoint(at[0], at[1]);
    EXPECT_GE(where.x, c.left);
    EXPECT_LT(where.x, c.right);
    ASSERT_TRUE(p.ClickButton(c.button));
    ASSERT_TRUE(p.WaitFor([&](const SceneState& s) { return s.Get("slots", c.slot) == 1; }, 10))
        << c.button << " clicked at (" << where.x << ", " << where.y << ")\n"
        << testenv::ReadFile(run.StatePath());
    p.Key(c.close);
    ASSERT_TRUE(p.WaitFor([&](const SceneState& s) { return s.Get("slots", c.slot) == 0; }, 10));
  }
  p.Chord("ctrl", "q");
  EXPECT_EQ(run.Finish(0, 30), 0) << run.Out() << run.Err();
}

}  // namespace
