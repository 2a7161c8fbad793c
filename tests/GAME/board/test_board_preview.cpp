// The preview frame played on the board through the window's messages, as
// a person at the mouse plays it: taps on its size and close buttons made
// after a quick move (the move, the press and the release in one frame's
// messages), at a slow and a fast frame rate, and random approaches, taps
// and drags, after which the frame has moved only by the motion made while
// a button was held.
//
// The board is 3 x 3 of 100-pixel cells (a 300 x 300 picture) at 1024 x 768;
// the preview's buttons have 32 x 32 frames, the pocket's button 64 x 64 at
// (32, 32).
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "GAME/board/preview_frame.h"
#include "ST/button.h"
#include "tests/support/board_play_env.h"
#include "tests/support/scripted_player.h"

namespace {

using boardtest::Board;
using GAME::FLUING_FRAME;
using Player = scripted::ScriptedPlayer;

class BoardPreview : public boardtest::BoardPlayEnv {
 protected:
  void SetUp() override {
    BoardPlayEnv::SetUp();
    PreviewFrameImages();
  }
  // A board in play with the preview shown at (x, y) in size `size`.
  Board& WithPreview(int x, int y, int size) {
    Board& b = Playing();
    EXPECT_NE(b.previewFrame, nullptr);
    b.previewFrame->SetSize(size);
    b.previewFrame->SetPos(x, y);
    EXPECT_TRUE(b.bShowLitleFrame());
    return b;
  }
  // Each frame updated and drawn, as the game does: drawing the preview
  // keeps the frame on screen for its size of the moment.
  Player MakePlayer() {
    return Player(game(), [this] {
      const int r = board->Update(0, 0.0f);
      board->Render(0);
      return r;
    });
  }
  static JST::iPOINT Pos(const FLUING_FRAME& f) { return JST::iPOINT(int(f.position.x), int(f.position.y)); }
};

// The pointer rests far away, then taps a button in one go (xdotool's
// "mousemove X Y click 1", a touchscreen tap): its approach, press and
// release arrive together. At a slow frame rate the whole approach is in
// the tap's frame; at a fast one it comes over the frames before, its last
// step with the tap. The size changes (or the frame closes) and the frame
// stays where it was.
TEST_F(BoardPreview, ATapAfterAQuickMoveOnEachButtonAnswersItAndLeavesTheFrameWhereItWas) {
  struct Rate {
    const char* name;
    float dt;
    bool approachInTapFrame;
  };
  struct Target {
    int button;  // 1 to 3 a size button, 0 the close button
    int from;    // the size before
    float factor;
  };
  const Rate rates[] = {{"4 frames a second", 0.25f, true}, {"90 frames a second", 1.0f / 90.0f, false}};
  const Target targets[] = {{1, 2, 0.3f}, {2, 3, 0.6f}, {3, 1, 0.9f}, {0, 2, 0.6f}};
  constexpr int kSteps = 8;
  const JST::iPOINT rest(1000, 600);
  for (const Rate& rate : rates) {
    for (const Target& t : targets) {
      SCOPED_TRACE(std::string(rate.name) + ", button " + std::to_string(t.button));
      game().timer.SetDelta(rate.dt);
      Board& b = WithPreview(120, 50, t.from);
      FLUING_FRAME& f = *b.previewFrame;
      const JST::iPOINT at = Pos(f);
      ASSERT_EQ(at.x, 120);
      ASSERT_EQ(at.y, 50);
      Player player = MakePlayer();
      player.MoveMouse(rest.x, rest.y);
      player.Frames(3);
      const JBUTTONMAP4& button = *f.Button(t.button);
      const JST::iPOINT to(int(button.position.x), int(button.position.y) + (t.button == 0 ? 8 : 0));
      for (int s = 1; s <= kSteps; ++s) {
        player.MoveMouse(rest.x + (to.x - rest.x) * s / kSteps, rest.y + (to.y - rest.y) * s / kSteps);
        if (!rate.approachInTapFrame && s < kSteps) player.Frame();
      }
      player.Post(plat::WM_LBUTTONDOWN);
      player.Post(plat::WM_LBUTTONUP);
      player.ClearResults();
      player.Frames(4);
      EXPECT_EQ(Pos(f).x, at.x) << "the frame stays";
      EXPECT_EQ(Pos(f).y, at.y);
      EXPECT_FLOAT_EQ(f.Factor(), t.factor);
      if (t.button == 0) {
        EXPECT_FALSE(b.showLitleFrame) << "closed";
        EXPECT_EQ(player.Results()[1], Board::kResultPreviewClosed) << "in the release's frame";
      } else {
        EXPECT_TRUE(b.showLitleFrame);
      }
    }
  }
}

// Random rests, approaches (over a few frames, the last steps in the
// press's frame) and presses of either button: on a size button, the close
// button, inside the frame or anywhere, released in the press's frame or
// the next, or held for a drag. No press frame and no tap moves the frame;
// a drag moves it by exactly the pointer's motion while the button is held.
TEST_F(BoardPreview, RandomTapsNeverMoveTheFrameAndADragMovesItByTheMotionWhileHeld) {
  Board& b = WithPreview(300, 300, 2);
  FLUING_FRAME& f = *b.previewFrame;
  const JST::iPOINT clear = f.ClearCorner();
  ASSERT_GT(clear.x, 64) << "the frame is kept clear of the pocket's button";
  Player player = MakePlayer();
  std::mt19937 rng(36);
  auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  // A point off the pocket's button.
  auto anywhere = [&] {
    JST::iPOINT p(uniform(0, 1023), uniform(0, 767));
    if (p.x < clear.x && p.y < clear.y) p.x += clear.x;
    return p;
  };
  int drags = 0, taps = 0, sizeTaps = 0;
  for (int round = 0; round < 400; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    game().timer.SetDelta(uniform(0, 1) ? 0.25f : 1.0f / 90.0f);
    if (!b.showLitleFrame) b.bShowLitleFrame();
    if (uniform(0, 3) == 0) {
      f.SetSize(uniform(1, 3));
      f.SetPos(uniform(0, 1023), uniform(0, 767));
    }
    // The rest and the approach.
    const JST::iPOINT rest = anywhere();
    player.MoveMouse(rest.x, rest.y);
    player.Frame();
    JST::iPOINT to;
    switch (uniform(0, 3)) {
      case 0: {
        const JBUTTONMAP4& button = *f.Button(uniform(1, 3));
        to = JST::iPOINT(int(button.position.x) + uniform(-12, 12), int(button.position.y) + uniform(-12, 12));
        break;
      }
      case 1: {
        const JBUTTONMAP4& button = *f.Button(0);
        to = JST::iPOINT(int(button.position.x) + uniform(-12, 12), int(button.position.y) + uniform(-12, 12));
        break;
      }
      case 2:
        to = JST::iPOINT(Pos(f).x + uniform(1, f.FrameSize().x - 1), Pos(f).y + uniform(1, f.FrameSize().y - 1));
        break;
      default:
        to = anywhere();
    }
    const int frames = uniform(0, 3), steps = uniform(1, 4) + frames;
    for (int s = 1; s <= steps; ++s) {
      player.MoveMouse(rest.x + (to.x - rest.x) * s / steps, rest.y + (to.y - rest.y) * s / steps);
      if (s <= frames) player.Frame();
    }
    // The press, with the approach's last steps.
    const bool right = uniform(0, 3) == 0;
    const int kind = uniform(0, 2);  // 0 tap in one frame, 1 tap over two, 2 held
    const float factor = f.Factor();
    player.Post(right ? plat::WM_RBUTTONDOWN : plat::WM_LBUTTONDOWN);
    if (kind == 0) player.Post(right ? plat::WM_RBUTTONUP : plat::WM_LBUTTONUP);
    const JST::iPOINT before = Pos(f);
    player.Frame();
    ASSERT_EQ(Pos(f).x, before.x) << "moved in the press's frame, pressed at " << to.x << "," << to.y;
    ASSERT_EQ(Pos(f).y, before.y);
    JST::iPOINT want = before;
    if (kind == 2 && f.Dragging()) {
      // Held: a frame's motion in one to three moves. The frame follows a
      // frame late, so each frame's motion keeps the pointer inside the
      // frame where it was and off its close button; and the frame stays
      // where the clamp leaves it alone (off the clear corner, whole on
      // screen).
      ++drags;
      const int w = f.FrameSize().x, h = f.FrameSize().y;
      const JST::iPOINT rel(to.x - before.x, to.y - before.y);
      const bool free = want.x >= clear.x && want.x <= 1024 - w && want.y >= 16 && want.y <= 768 - h;
      JST::iPOINT pointer = to;
      const int held = uniform(1, 6);
      for (int k = 0; k < held; ++k) {
        int dx = std::clamp(rel.x + uniform(-30, 30), 1, w - 1) - rel.x;
        int dy = std::clamp(rel.y + uniform(-30, 30), 1, h - 1) - rel.y;
        dx = std::clamp(want.x + dx, clear.x, 1024 - w) - want.x;
        dy = std::clamp(want.y + dy, 16, 768 - h) - want.y;
        const bool onClose = rel.x + dx >= w - 17 && rel.y + dy <= 16;
        if (!free || onClose) dx = dy = 0;
        const JST::iPOINT from = pointer;
        const int moves = uniform(1, 3);
        for (int m = 1; m <= moves; ++m) player.MoveMouse(from.x + dx * m / moves, from.y + dy * m / moves);
        want = JST::iPOINT(want.x + dx, want.y + dy);
        pointer = JST::iPOINT(from.x + dx, from.y + dy);
        player.Frame();
      }
    } else {
      ++taps;
    }
    if (kind != 0) player.Post(right ? plat::WM_RBUTTONUP : plat::WM_LBUTTONUP);
    player.Frames(2);
    if (f.Factor() > factor) {
      // Made larger by a size button: kept on screen for its new size.
      want.x = std::min(want.x, 1024 - f.FrameSize().x);
      want.y = std::min(want.y, 768 - f.FrameSize().y);
    }
    EXPECT_EQ(Pos(f).x, want.x) << (kind == 2 ? "dragged" : "tapped") << " at " << to.x << "," << to.y;
    EXPECT_EQ(Pos(f).y, want.y);
    if (f.Factor() != factor) ++sizeTaps;
    if (HasFailure()) break;
  }
  // The random rounds reached each kind of move.
  EXPECT_GT(drags, 20);
  EXPECT_GT(taps, 100);
  EXPECT_GT(sizeTaps, 10);
}

}  // namespace
