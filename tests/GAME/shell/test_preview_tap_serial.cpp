// The real program at 1024 x 768, its preview frame tapped as a touchscreen
// or a quick touchpad tap gives it: the pointer rests far away, then one
// xdotool command moves it onto a button and clicks, so that the move, the
// press and the release reach the game together. The size buttons set
// their sizes, the close button closes the frame, and the frame stays
// where it was. Then, on the same board (35 pieces), a quick next grab at
// the picture's foot: a piece let go on the play panel comes up to its
// place and joins its neighbour there while the next piece is already
// held, the release, the next press and the moves about them reaching one
// frame. Runs alone: it drives the X server's pointer.
//
// With JIGSAW_RUN_SHOT set to a path stem, the frame after each size tap is
// saved as "<stem>_preview_tap_<button>.png", and after the drags as
// "<stem>_preview_corner.png" and "<stem>_preview_top_right.png", for a
// person to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cmath>
#include <string>
#include <vector>

#include "tests/support/game_run.h"
#include "tests/support/outside_tool.h"
#include "tests/support/test_env.h"
#include "tests/support/xdo_player.h"
#include "tests/support/xdo_solver.h"
#include "tests/support/xwd_shot.h"

namespace {

using xdo::SceneState;

struct Point {
  int x = -1000, y = -1000;
};

// The two numbers after `key` on the preview frame's line.
Point PreviewButton(const SceneState& s, const std::string& key) {
  auto it = s.words.find("preview");
  if (it == s.words.end()) return {};
  const std::vector<std::string>& w = it->second;
  for (size_t i = 0; i + 2 < w.size(); ++i)
    if (w[i] == key) return {std::atoi(w[i + 1].c_str()), std::atoi(w[i + 2].c_str())};
  return {};
}

TEST(PreviewTap, ATapAfterAQuickMoveSetsTheSizeAndLeavesTheFrameWhereItWas) {
  ASSERT_TRUE(testenv::ToolInstalled("xdotool", "xdotool"));
  ASSERT_TRUE(testenv::ToolInstalled("xwd", "x11-apps"));
  gamerun::XServer x(1024, 768);
  ASSERT_FALSE(x.Display().empty());
  gamerun::GameRun run;
  run.DumpState();
  const std::string state = run.StatePath();
  xdo::Player p(x.Display(), state);
  ASSERT_TRUE(xdo::StartGame(run, x.Display(), p));
  ASSERT_TRUE(p.WaitFor([](const SceneState& s) { return s.Get("state", "") == 0; }));
  if (p.State().Get("slots", "dialog") == 1) {
    p.Key("Return");
    ASSERT_TRUE(p.WaitFor([](const SceneState& s) { return s.Get("slots", "dialog") == 0; })) << run.Out();
  }

  // Play the second chapter's first picture; the mouse help closed.
  ASSERT_TRUE(p.ClickTab(2));
  ASSERT_TRUE(p.WaitFor([](const SceneState& s) { return s.Get("category", "") == 2; }));
  ASSERT_TRUE(p.ClickPicture(0));
  ASSERT_TRUE(p.ClickButton("play"));
  ASSERT_TRUE(p.WaitFor([](const SceneState& s) {
    return s.Get("state", "") == 6 && s.Get("state", "board") == 4 && !s.pieces.empty();
  })) << run.Out();
  ASSERT_TRUE(p.WaitFor([](const SceneState& s) { return s.Get("slots", "help") == 1; }));
  p.Key("Return");
  ASSERT_TRUE(p.WaitFor([](const SceneState& s) { return s.Get("slots", "help") == 0; }));
  ASSERT_TRUE(p.PiecesAtRest());

  // The preview frame, at its opening place (120, 50), right of the closed
  // pocket, at 0.6 of the picture.
  ASSERT_TRUE(p.ClickTool("fly"));
  ASSERT_TRUE(p.WaitFor([](const SceneState& s) { return s.Get("tools", "preview") == 1; }));
  const SceneState opened = p.State();
  const int fx = opened.Get("preview", "x"), fy = opened.Get("preview", "y");
  EXPECT_EQ(fx, 120);
  EXPECT_EQ(fy, 50);
  EXPECT_EQ(opened.Get("preview", "factor"), 60);

  // Each tap from a rest far away: the small size, the large one, the
  // middle one; the frame stays put.
  struct Tap {
    const char* button;
    int factor;
  };
  const char* stem = std::getenv("JIGSAW_RUN_SHOT");
  for (const Tap& t : {Tap{"size1", 30}, Tap{"size3", 90}, Tap{"size2", 60}}) {
    SCOPED_TRACE(t.button);
    p.Move(1000, 600);
    ASSERT_TRUE(p.Frames(3));
    const Point at = PreviewButton(p.State(), t.button);
    ASSERT_NE(at.x, -1000) << testenv::ReadFile(state);
    p.MoveAndClick(at.x, at.y);
    ASSERT_TRUE(p.WaitFor([&](const SceneState& s) { return s.Get("preview", "factor") == t.factor; }, 10))
        << "the size stays " << p.State().Get("preview", "factor") << "; the frame at " << p.State().Get("preview", "x")
        << "," << p.State().Get("preview", "y");
    ASSERT_TRUE(p.Frames(3));
    EXPECT_EQ(p.State().Get("preview", "x"), fx) << "the frame moved";
    EXPECT_EQ(p.State().Get("preview", "y"), fy);
    if (stem) {
      plat::Image img;
      ASSERT_TRUE(xwdshot::Capture(x.Display(), p.Window(), img));
      xwdshot::SavePng(img, std::string(stem) + "_preview_tap_" + t.button + ".png");
    }
  }

  // Dragged up and left into the screen's top-left corner it stops at the
  // closed pocket's side, its top edge half the close button below the
  // screen's. The drag starts low in the frame and ends inside the frame
  // where it rests, so that the pointer never leaves the frame (which ends
  // a drag), however many of its steps one slow frame takes at once.
  {
    const SceneState s = p.State();
    const int w = s.Get("preview", "w"), h = s.Get("preview", "h");
    ASSERT_GT(h, 100);
    ASSERT_GT(w, 100);
    p.Drag(fx + w / 2, fy + h - 10, fx + w / 2 - 30, fy + h - 10 - (fy + 20));
  }
  ASSERT_TRUE(p.Frames(3));
  EXPECT_EQ(p.State().Get("preview", "x"), 120) << "clear of the pocket";
  EXPECT_EQ(p.State().Get("preview", "y"), 16) << "the close button whole";
  if (stem) {
    p.Move(1000, 600);
    ASSERT_TRUE(p.Frames(3));
    plat::Image img;
    ASSERT_TRUE(xwdshot::Capture(x.Display(), p.Window(), img));
    xwdshot::SavePng(img, std::string(stem) + "_preview_corner.png");
  }

  // At its largest size, dragged into the top-right corner, it stops with
  // its right edge on the screen's: the close button's centre on that edge,
  // its left half showing.
  {
    const Point size3 = PreviewButton(p.State(), "size3");
    p.MoveAndClick(size3.x, size3.y);
    ASSERT_TRUE(p.WaitFor([](const SceneState& s) { return s.Get("preview", "factor") == 90; }, 10));
    ASSERT_TRUE(p.Frames(3));
    const SceneState s = p.State();
    const int x0 = s.Get("preview", "x"), y0 = s.Get("preview", "y"), w = s.Get("preview", "w");
    const int h = s.Get("preview", "h");
    ASSERT_LE(w, 1024 - 120) << "the shipped pictures fit right of the pocket";
    // Grabbed near its left edge, low, and moved right by more than the room
    // left: the pointer stays inside the frame where it stops.
    p.Drag(x0 + 40, y0 + h - 10, x0 + 40 + (1024 - w - x0) + 60, y0 + h - 10 - 40);
  }
  ASSERT_TRUE(p.Frames(3));
  {
    const SceneState s = p.State();
    EXPECT_EQ(s.Get("preview", "x") + s.Get("preview", "w"), 1024) << "the right edge on the screen's";
    EXPECT_EQ(s.Get("preview", "y"), 16);
    const Point close = PreviewButton(s, "close");
    EXPECT_EQ(close.x, 1024);
    EXPECT_EQ(close.y, 16);
  }
  if (stem) {
    p.Move(600, 700);
    ASSERT_TRUE(p.Frames(3));
    plat::Image img;
    ASSERT_TRUE(xwdshot::Capture(x.Display(), p.Window(), img));
    xwdshot::SavePng(img, std::string(stem) + "_preview_top_right.png");
  }

  // The close button, tapped the same way on the half that shows, closes
  // the frame.
  const Point close = PreviewButton(p.State(), "close");
  p.MoveAndClick(close.x - 8, close.y + 8);
  ASSERT_TRUE(p.WaitFor([](const SceneState& s) { return s.Get("tools", "preview") == 0; }, 10));

  // A quick next grab at the picture's foot: a bottom-row piece A laid at
  // its place; its right neighbour B let go on the play panel under its own
  // place, from where it comes up to its place; at once the next piece, C,
  // taken and carried to its place, so that B comes to rest while C is
  // held, and C then joins B. Once everything lies still, A, B and C are
  // one group: B joined A where it came to rest, though C was held then.
  {
    const xdo::Solver solver(p, state);
    ASSERT_TRUE(p.PiecesAtRest());
    const SceneState s = p.State();
    const int cols = s.Get("grid", ""), rows = std::atoi(s.Text("grid", 1).c_str());
    const int firstX = s.Get("place", ""), lastX = std::atoi(s.Text("place", 2).c_str());
    const int lastY = std::atoi(s.Text("place", 3).c_str());
    const int top = s.Get("panel", "top");
    ASSERT_EQ(cols * rows, 35);
    ASSERT_GT(lastY, top - s.Get("cell", "") / 2) << "the panel covers the bottom row's places";
    auto placeX = [&](int c) { return firstX + c * (lastX - firstX) / (cols - 1); };
    // Three loose bottom-row pieces side by side that can be taken.
    int column = -1;
    for (int c = 0; c + 2 < cols && column < 0; ++c) {
      bool free = true;
      for (int k = 0; k < 3; ++k) {
        const std::vector<int>& v = s.pieces.at((rows - 1) * cols + c + k);
        free = free && v[2] == 0 && v[4] >= 0;
      }
      if (free) column = c;
    }
    ASSERT_GE(column, 0) << testenv::ReadFile(state);
    const int a = (rows - 1) * cols + column, b = a + 1, c = a + 2;
    ASSERT_TRUE(solver.DragPiece(a, placeX(column), lastY));
    ASSERT_TRUE(p.PiecesAtRest());
    ASSERT_EQ(p.State().pieces.at(b)[2], 0);
    // B carried onto the panel under its place and let go; C taken at
    // once, as quickly as a hand moves: the release, the move onto C, the
    // press and the first step of C's carry reach the game in one frame
    // (sent while it is stopped), as a slow frame takes them. The release
    // is seen where B was let go, the press on C, each in a frame of its
    // own, so this holds at any frame rate (when the frames took a button
    // at the pointer's place at the frame's end, a press made just before
    // a frame and the move after it in that frame took whatever lay under
    // the moved pointer, and C stayed where it lay). C is carried to its
    // place and held there until B has come up to its own, then let go.
    const SceneState before = p.State();
    const std::vector<int> vb = before.pieces.at(b), vc = before.pieces.at(c);
    ASSERT_GE(vb[4], 0) << "B can be taken";
    ASSERT_GE(vc[4], 0) << "C can be taken";
    // The pointer's k-th of six steps carrying piece v's centre to (x, y).
    auto step = [](const std::vector<int>& v, int x, int y, int k) {
      const int tx = x + v[4] - v[0], ty = y + v[5] - v[1];
      return std::vector<int>{v[4] + (tx - v[4]) * k / 6, v[5] + (ty - v[5]) * k / 6};
    };
    auto carry = [&](const std::vector<int>& v, int x, int y, int from) {
      for (int k = from; k <= 6; ++k) {
        const std::vector<int> at = step(v, x, y, k);
        p.Move(at[0], at[1]);
        p.Frames(1);
      }
    };
    p.Move(vb[4], vb[5]);
    p.Frames(2);
    p.MouseDown();
    p.Frames(2);
    carry(vb, placeX(column + 1), top + 20, 1);
    const std::vector<int> first = step(vc, placeX(column + 2), lastY, 1);
    ASSERT_TRUE(p.InOneFrame(run.Pid(), "mouseup --window " + p.Window() + " 1 " + p.MoveWords(vc[4], vc[5]) +
                                            " mousedown --window " + p.Window() + " 1 " +
                                            p.MoveWords(first[0], first[1])));
    carry(vc, placeX(column + 2), lastY, 2);
    const int bx = placeX(column + 1);
    EXPECT_TRUE(p.WaitFor([&](const SceneState& s) {
      const std::vector<int>& v = s.pieces.at(b);
      return std::abs(v[0] - bx) <= 1 && std::abs(v[1] - lastY) <= 1;
    }, 10)) << "B comes up to its place";
    p.MouseUp();
    ASSERT_TRUE(p.WaitFor([](const SceneState& s) { return s.Get("hand", "held") == 0 && s.Get("hand", "raised") == 0; }));
    ASSERT_TRUE(p.PiecesAtRest());
    const SceneState after = p.State();
    const int ga = after.pieces.at(a)[2], gb = after.pieces.at(b)[2], gc = after.pieces.at(c)[2];
    EXPECT_NE(gb, 0) << "B joined";
    EXPECT_EQ(ga, gb) << "A and B one group: A at " << after.pieces.at(a)[0] << "," << after.pieces.at(a)[1]
                      << ", B at " << after.pieces.at(b)[0] << "," << after.pieces.at(b)[1];
    EXPECT_EQ(gb, gc) << "B and C one group: C at " << after.pieces.at(c)[0] << "," << after.pieces.at(c)[1];
  }
}

}  // namespace
