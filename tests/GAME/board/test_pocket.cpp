// The pocket panel on the recording backend at 1024 x 768: its geometry and
// mouse area, the toggle's codes and sounds, the slide with its snaps, a
// reversal during a slide, the level end's direct close, Reset, and where
// the panel's sprites are drawn.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "GAME/board/pocket.h"
#include "ST/button.h"
#include "tests/support/board_assets.h"
#include "tests/support/dialog_env.h"

namespace {

using drawtest::DrawnQuads;

class PocketTest : public dialogtest::DialogEnv {
 protected:
  void SetUp() override {
    DialogEnv::SetUp();
    // A 64 x 64 button frame, a 40 x 40 corner piece.
    boardtest::SetUpPocketImages();
    ASSERT_EQ(game().GetScreenWidth(), 1024);
    ASSERT_EQ(game().GetScreenHeight(), 768);
    eUsePocket = eClosePocket = nullptr;
    shadowSplain = nullptr;
    pocket = std::make_unique<PUZZLE_POCKET>(&game());
  }
  void TearDown() override {
    pocket.reset();
    eUsePocket = eClosePocket = nullptr;
    shadowSplain = nullptr;
    use_.reset();
    close_.reset();
    DialogEnv::TearDown();
  }

  // One frame of the pocket with the mouse at (x, y) and the left button
  // pressed (1), released (-1) or unchanged (0).
  int Frame(int x, int y, int button = 0) {
    Mouse(x, y, button);
    const int r = pocket->Update();
    EndFrame();
    return r;
  }
  // A press and a release on the button; returns both frames' answers.
  std::vector<int> ClickButton() { return {Frame(32, 32, 1), Frame(32, 32, -1)}; }

  // Two real sounds for the toggle, to tell which one played.
  void Sounds() {
    ASSERT_TRUE(game().sound.ok) << "the dummy audio driver opens";
    dialogtest::WriteSilence("use.wav");
    dialogtest::WriteSilence("close.wav");
    use_.reset(game().GetSound("use.wav"));
    close_.reset(game().GetSound("close.wav"));
    ASSERT_TRUE(use_ && close_);
    eUsePocket = use_.get();
    eClosePocket = close_.get();
    Mix_HaltChannel(-1);
  }
  static bool Playing(const ZOV::ST_A* s) {
    return s->channel >= 0 && Mix_Playing(s->channel) != 0 && Mix_GetChunk(s->channel) == s->chunk;
  }

  std::unique_ptr<PUZZLE_POCKET> pocket;
  std::unique_ptr<ZOV::ST_A> use_, close_;
};

TEST_F(PocketTest, GeometryAt1024x768) {
  EXPECT_EQ(pocket->Width(), 614);
  EXPECT_EQ(pocket->Height(), 460);
  EXPECT_EQ(pocket->InnerWidth(), 574);
  EXPECT_EQ(pocket->InnerHeight(), 420);
  EXPECT_FLOAT_EQ(pocket->Position().x, 20.0f);
  EXPECT_FLOAT_EQ(pocket->Position().y, 20.0f);
  EXPECT_FLOAT_EQ(pocket->OpenPosition().x, 574.0f);
  EXPECT_FLOAT_EQ(pocket->OpenPosition().y, 420.0f);
  EXPECT_FALSE(pocket->open);
  EXPECT_EQ(pocket->motion, 0);
  // The button's 64 x 64 frame touches the screen's top-left corner.
  EXPECT_EQ(pocket->Button()->frame.x, 64);
  EXPECT_FLOAT_EQ(pocket->Button()->position.x, 32.0f);
  EXPECT_FLOAT_EQ(pocket->Button()->position.y, 32.0f);
}

TEST_F(PocketTest, TheClosedMouseAreaIsTheButtonFrameFromMinusOneWidth66) {
  struct Case {
    int x, y;
    bool inside;
  };
  for (const Case& c : {Case{0, 0, true}, Case{64, 64, true}, Case{64, 0, true}, Case{0, 64, true},
                        Case{65, 10, false}, Case{10, 65, false}, Case{-1, 10, false}, Case{10, -1, false},
                        Case{300, 300, false}}) {
    Mouse(c.x, c.y);
    EXPECT_EQ(pocket->MouseInPocket(), c.inside) << c.x << "," << c.y;
  }
}

TEST_F(PocketTest, TheOpenMouseAreaRunsFromTheCornerToTheCornerPiecesLowerRight) {
  ClickButton();
  for (int i = 0; i < 100 && pocket->motion != 0; ++i) Frame(700, 700);
  ASSERT_FLOAT_EQ(pocket->Position().x, 574.0f);
  struct Case {
    int x, y;
    bool inside;
  };
  // Open: frame (-1, -1) of 40 + 574 by 40 + 420.
  for (const Case& c : {Case{0, 0, true}, Case{612, 458, true}, Case{613, 100, false}, Case{100, 459, false},
                        Case{300, 300, true}}) {
    Mouse(c.x, c.y);
    EXPECT_EQ(pocket->MouseInPocket(), c.inside) << c.x << "," << c.y;
  }
}

TEST_F(PocketTest, ButtonHeldAnswersBusyAndItsReleaseToggles) {
  Sounds();
  game().timer.SetDelta(0.0f);
  EXPECT_EQ(Frame(32, 32, 1), PUZZLE_POCKET::kBusy);
  EXPECT_EQ(Frame(33, 33), PUZZLE_POCKET::kBusy) << "still held";
  EXPECT_FALSE(Playing(use_.get()));
  EXPECT_EQ(Frame(33, 33, -1), PUZZLE_POCKET::kToggled);
  EXPECT_TRUE(pocket->open);
  EXPECT_EQ(pocket->motion, PUZZLE_POCKET::kOpening);
  EXPECT_FALSE(pocket->Button()->active) << "shown in its disabled frame while open";
  EXPECT_TRUE(Playing(use_.get()));
  EXPECT_FALSE(Playing(close_.get()));
  EXPECT_EQ(Frame(33, 33), PUZZLE_POCKET::kNothing);
  EXPECT_EQ(Frame(300, 300), PUZZLE_POCKET::kNothing);
}

TEST_F(PocketTest, OpensInHalfASecondAndSnapsWithinFivePixels) {
  game().timer.SetDelta(0.1f);
  // The click's frame already moves: 614 x 2 x 0.1 = 122.8 px across, 92
  // down.
  EXPECT_EQ(ClickButton()[1], PUZZLE_POCKET::kToggled);
  EXPECT_NEAR(pocket->Position().x, 142.8f, 1e-3);
  EXPECT_NEAR(pocket->Position().y, 112.0f, 1e-3);
  const std::vector<float> xs = {265.6f, 388.4f, 511.2f, 634.0f};
  for (float x : xs) {
    Frame(700, 700);
    EXPECT_NEAR(pocket->Position().x, x, 1e-3);
    EXPECT_EQ(pocket->motion, PUZZLE_POCKET::kOpening);
  }
  Frame(700, 700);  // past 574 - 5: snaps before it would move again
  EXPECT_FLOAT_EQ(pocket->Position().x, 574.0f);
  EXPECT_FLOAT_EQ(pocket->Position().y, 420.0f);
  EXPECT_EQ(pocket->motion, PUZZLE_POCKET::kResting);
  Frame(700, 700);
  EXPECT_FLOAT_EQ(pocket->Position().x, 574.0f) << "at rest";
}

// One frame of the slide, seen from outside: where the panel stood and how
// it moved before the frame, and where it stands after.
struct SlideFrame {
  JST::fPOINT before, after;
  int motionBefore, motionAfter;
  float dt;
  int answer;
};

// The slide frame by frame at steady and uneven frame times, out and back.
// Each frame moves the panel its full size per half second; the frame after
// the panel comes within 5 px of its open place (or past it) it rests
// exactly there, and the frame after its x falls below the corner's width
// it rests exactly at (20, 20). At the steady rates the game runs at
// (90 frames a second at most) the panel never passes its open place; at
// slower or uneven frames it may pass it for one frame, never two.
TEST_F(PocketTest, TheSlideRestsExactlyAtItsEndsFrameByFrame) {
  struct Row {
    const char* what;
    std::vector<float> dts;  // frame times, repeated
    bool steady;
  };
  const Row rows[] = {
      {"1/60 s", {1.0f / 60.0f}, true},
      {"1/90 s", {1.0f / 90.0f}, true},
      {"1/30 s", {1.0f / 30.0f}, true},
      {"1/24 s", {1.0f / 24.0f}, false},
      {"uneven", {1.0f / 60.0f, 1.0f / 30.0f, 1.0f / 90.0f, 0.05f, 1.0f / 45.0f, 0.004f}, false},
  };
  const JST::fPOINT open = pocket->OpenPosition();
  const float cornerW = 40.0f, step = 2.0f;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    pocket->Reset();
    size_t next = 0;
    auto frame = [&](int x, int y, int button) {
      SlideFrame f;
      f.dt = r.dts[next++ % r.dts.size()];
      game().timer.SetDelta(f.dt);
      f.before = pocket->Position();
      f.motionBefore = pocket->motion;
      f.answer = Frame(x, y, button);
      f.after = pocket->Position();
      f.motionAfter = pocket->motion;
      return f;
    };
    // Out: a click, then frames until it rests.
    frame(32, 32, 1);
    ASSERT_EQ(frame(32, 32, -1).answer, PUZZLE_POCKET::kToggled);
    int pastInARow = 0, frames = 0;
    for (; pocket->motion != PUZZLE_POCKET::kResting && frames < 400; ++frames) {
      const SlideFrame f = frame(700, 700, 0);
      SCOPED_TRACE(frames);
      if (f.before.x > open.x - 5.0f || f.before.y > open.y - 5.0f) {
        EXPECT_EQ(f.motionAfter, PUZZLE_POCKET::kResting) << "within 5 px: it snaps";
        EXPECT_EQ(f.after.x, open.x);
        EXPECT_EQ(f.after.y, open.y);
      } else {
        EXPECT_EQ(f.motionAfter, PUZZLE_POCKET::kOpening);
        EXPECT_NEAR(f.after.x - f.before.x, 614.0f * step * f.dt, 1e-3);
        EXPECT_NEAR(f.after.y - f.before.y, 460.0f * step * f.dt, 1e-3);
      }
      const bool past = f.after.x > open.x || f.after.y > open.y;
      if (r.steady) {
        EXPECT_FALSE(past) << "past its open place at " << f.after.x << ", " << f.after.y;
      }
      pastInARow = past ? pastInARow + 1 : 0;
      EXPECT_LE(pastInARow, 1) << "past its open place for a second frame";
    }
    ASSERT_EQ(pocket->motion, PUZZLE_POCKET::kResting) << "it comes to rest";
    EXPECT_LT(frames, 60) << "in about half a second";
    for (int i = 0; i < 5; ++i) {
      const SlideFrame f = frame(700, 700, 0);
      EXPECT_EQ(f.after.x, open.x) << "stays at rest";
      EXPECT_EQ(f.after.y, open.y);
    }
    // Back: a click, then frames until it rests at home.
    frame(32, 32, 1);
    ASSERT_EQ(frame(32, 32, -1).answer, PUZZLE_POCKET::kToggled);
    int beforeInARow = 0;
    for (frames = 0; pocket->motion != PUZZLE_POCKET::kResting && frames < 400; ++frames) {
      const SlideFrame f = frame(700, 700, 0);
      SCOPED_TRACE(frames);
      if (f.before.x < cornerW) {
        EXPECT_EQ(f.motionAfter, PUZZLE_POCKET::kResting) << "below the corner's width: it snaps home";
        EXPECT_EQ(f.after.x, float(PUZZLE_POCKET::kClosedPos));
        EXPECT_EQ(f.after.y, float(PUZZLE_POCKET::kClosedPos));
      } else {
        EXPECT_EQ(f.motionAfter, PUZZLE_POCKET::kClosing);
        EXPECT_NEAR(f.before.x - f.after.x, 614.0f * step * f.dt, 1e-3);
        EXPECT_NEAR(f.before.y - f.after.y, 460.0f * step * f.dt, 1e-3);
      }
      const bool before = f.after.x < float(PUZZLE_POCKET::kClosedPos) || f.after.y < float(PUZZLE_POCKET::kClosedPos);
      beforeInARow = before ? beforeInARow + 1 : 0;
      EXPECT_LE(beforeInARow, 1) << "short of its closed place for a second frame";
    }
    ASSERT_EQ(pocket->motion, PUZZLE_POCKET::kResting);
    EXPECT_LT(frames, 60);
    EXPECT_EQ(pocket->Position().x, float(PUZZLE_POCKET::kClosedPos));
    EXPECT_EQ(pocket->Position().y, float(PUZZLE_POCKET::kClosedPos));
  }
}

// Random frame times (4 to 66 ms), clicks at random moments, and now and
// then the level end's direct close: after every frame a resting panel
// stands exactly at the end its open flag names, a frame that starts within
// 5 px of the open place with no click ends at rest there, and an opening
// panel is never past its open place two frames running.
TEST_F(PocketTest, RandomFramesAndClicksAlwaysRestExactlyAtAnEnd) {
  std::mt19937 rng(1211);
  std::uniform_real_distribution<float> dts(0.004f, 0.066f);
  const JST::fPOINT open = pocket->OpenPosition();
  const JST::fPOINT home(float(PUZZLE_POCKET::kClosedPos), float(PUZZLE_POCKET::kClosedPos));
  int snapsOpen = 0;
  for (int run = 0; run < 200; ++run) {
    SCOPED_TRACE(run);
    pocket->Reset();
    int pastInARow = 0;
    bool pressed = false;
    for (int f = 0; f < 150; ++f) {
      game().timer.SetDelta(dts(rng));
      const unsigned roll = rng() % 50;
      if (roll == 0 && pocket->open && !pressed) {
        pocket->open = false;
        pocket->motion = PUZZLE_POCKET::kClosing;
      }
      const JST::fPOINT before = pocket->Position();
      const int motionBefore = pocket->motion;
      int answer;
      if (pressed) {
        answer = Frame(32, 32, -1);
        pressed = false;
      } else if (roll < 4) {
        answer = Frame(32, 32, 1);
        pressed = true;
      } else {
        answer = Frame(700, 700);
      }
      const JST::fPOINT after = pocket->Position();
      SCOPED_TRACE(f);
      if (pocket->motion == PUZZLE_POCKET::kResting) {
        const JST::fPOINT end = pocket->open ? open : home;
        ASSERT_EQ(after.x, end.x) << "rests exactly at its end";
        ASSERT_EQ(after.y, end.y);
      }
      if (motionBefore == PUZZLE_POCKET::kOpening && answer != PUZZLE_POCKET::kToggled &&
          (before.x > open.x - 5.0f || before.y > open.y - 5.0f)) {
        ASSERT_EQ(pocket->motion, PUZZLE_POCKET::kResting) << "within 5 px: it snaps";
        ++snapsOpen;
      }
      // A close that starts in a frame the panel overshot slides back from
      // there; only an opening panel must not stay past its place.
      const bool past = pocket->motion != PUZZLE_POCKET::kClosing && (after.x > open.x || after.y > open.y);
      pastInARow = past ? pastInARow + 1 : 0;
      ASSERT_LE(pastInARow, 1) << "past its open place for a second frame";
    }
  }
  EXPECT_GT(snapsOpen, 100) << "the runs reach the open place often";
}

TEST_F(PocketTest, AClickWhileOpeningClosesFromWhereThePanelIsAndSnapsHome) {
  Sounds();
  game().timer.SetDelta(0.1f);
  ClickButton();
  Frame(700, 700);
  ASSERT_NEAR(pocket->Position().x, 265.6f, 1e-3);
  Mix_HaltChannel(-1);
  // The press frame moves on opening; the release reverses.
  EXPECT_EQ(ClickButton()[1], PUZZLE_POCKET::kToggled);
  EXPECT_FALSE(pocket->open);
  EXPECT_EQ(pocket->motion, PUZZLE_POCKET::kClosing);
  EXPECT_TRUE(pocket->Button()->active);
  EXPECT_TRUE(Playing(close_.get()));
  EXPECT_FALSE(Playing(use_.get()));
  // 388.4 at the press, 265.6 after the release's step back.
  EXPECT_NEAR(pocket->Position().x, 265.6f, 1e-3);
  for (float x : {142.8f, 20.0f}) {
    Frame(700, 700);
    EXPECT_NEAR(pocket->Position().x, x, 1e-3);
  }
  Frame(700, 700);  // 20 - 122.8, then below the corner's 40 px: home
  Frame(700, 700);
  EXPECT_FLOAT_EQ(pocket->Position().x, 20.0f);
  EXPECT_FLOAT_EQ(pocket->Position().y, 20.0f);
  EXPECT_EQ(pocket->motion, PUZZLE_POCKET::kResting);
}

TEST_F(PocketTest, TheLevelEndClosesItWithoutTouchingTheButton) {
  game().timer.SetDelta(0.1f);
  ClickButton();
  for (int i = 0; i < 10 && pocket->motion != 0; ++i) Frame(700, 700);
  ASSERT_TRUE(pocket->open);
  pocket->open = false;
  pocket->motion = PUZZLE_POCKET::kClosing;
  for (int i = 0; i < 10 && pocket->motion != 0; ++i) Frame(700, 700);
  EXPECT_FLOAT_EQ(pocket->Position().x, 20.0f);
  EXPECT_FALSE(pocket->Button()->active) << "the button keeps its look";
}

TEST_F(PocketTest, ResetClosesThePocketAtHome) {
  game().timer.SetDelta(0.1f);
  ClickButton();
  Frame(700, 700);
  pocket->Reset();
  EXPECT_FALSE(pocket->open);
  EXPECT_EQ(pocket->motion, 0);
  EXPECT_FLOAT_EQ(pocket->Position().x, 20.0f);
  EXPECT_FLOAT_EQ(pocket->Position().y, 20.0f);
  EXPECT_EQ(pocket->Width(), 614);
}

TEST_F(PocketTest, DrawsShadowEdgesFillAndCornerJoiningAtThePosition) {
  Image(&chPLAYERSSTROKE, "shadow.bmp", 8, 8);
  auto shadow = std::make_unique<JSPRITE>(chPLAYERSSTROKE, 0);
  shadowSplain = shadow.get();
  plat::gfx::ClearRecorded();
  pocket->Render();
  const auto quads = DrawnQuads();
  ASSERT_EQ(quads.size(), 5u);
  struct Box {
    float x0, y0, x1, y1;
  };
  // Closed at (20, 20): the shadow 624 x 470 with its lower right at
  // (20 + 40 + 20, 20 + 40 + 20); the bottom edge left of the point, the
  // right edge above it, the fill up and left, the corner right and down.
  const std::vector<Box> want = {{-544, -390, 80, 80}, {-554, 20, 20, 28}, {20, -400, 28, 20},
                                 {-554, -400, 20, 20}, {20, 20, 60, 60}};
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_FLOAT_EQ(quads[i].x0, want[i].x0) << i;
    EXPECT_FLOAT_EQ(quads[i].y0, want[i].y0) << i;
    EXPECT_FLOAT_EQ(quads[i].x1, want[i].x1) << i;
    EXPECT_FLOAT_EQ(quads[i].y1, want[i].y1) << i;
  }
  EXPECT_EQ(quads[0].texture, shadow->GetTexture());
  EXPECT_EQ(quads[4].texture, pocket->Corner()->GetTexture());
  // The fill repeats its 16 x 16 texture: 574 / 16 across, 420 / 16 down.
  EXPECT_FLOAT_EQ(quads[3].u1, 574.0f / 16.0f);
  EXPECT_FLOAT_EQ(quads[3].v1, 420.0f / 16.0f);

  plat::gfx::ClearRecorded();
  pocket->RenderButton();
  const auto button = DrawnQuads();
  ASSERT_EQ(button.size(), 1u);
  EXPECT_FLOAT_EQ(button[0].x0, 0.0f);
  EXPECT_FLOAT_EQ(button[0].x1, 64.0f);
  shadowSplain = nullptr;
}

}  // namespace
