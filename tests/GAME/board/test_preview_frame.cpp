// The floating preview frame at 1024 x 768 with a 300 x 200 picture and
// 128 x 32 button images (32 x 32 frames): the order of its codes, the drag,
// the size buttons, and the clamp that uses the frame size of before; the
// clamp also with other pictures on other screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "GAME/board/preview_frame.h"
#include "ST/button.h"
#include "tests/support/dialog_env.h"

namespace {

using GAME::FLUING_FRAME;

class PreviewFrameTest : public dialogtest::DialogEnv {
 protected:
  void SetUp() override {
    DialogEnv::SetUp();
    Image(&chX1, "x1.bmp", 128, 32);
    Image(&chX2, "x2.bmp", 128, 32);
    Image(&chX3, "x3.bmp", 128, 32);
    Image(&chX, "x.bmp", 128, 32);
    ASSERT_EQ(game().GetScreenWidth(), 1024);
    logical = JST::iPOINT(game().GetGfx()->logicalW, game().GetGfx()->logicalH);
    frame = std::make_unique<FLUING_FRAME>(&game(), 300, 200);
    frame->SetPos(50, 50);
    frame->SetSize(2);
  }
  void TearDown() override {
    frame.reset();
    Screen(logical.x, logical.y);
    DialogEnv::TearDown();
  }
  // The game's screen (its logical size) from now on.
  void Screen(int w, int h) {
    game().GetGfx()->logicalW = w;
    game().GetGfx()->logicalH = h;
  }
  // One frame with the mouse at (x, y); `left`/`right`: 1 press, -1
  // release, 0 unchanged.
  int Frame(int x, int y, int left = 0, int right = 0) {
    Mouse(x, y, left);
    if (right == 1) input().EventMouseRkm(true);
    if (right == -1) input().EventMouseRkm(false);
    const int r = frame->Update(0, 0.0f);
    EndFrame();
    return r;
  }

  std::unique_ptr<FLUING_FRAME> frame;
  JST::iPOINT logical;
};

TEST_F(PreviewFrameTest, SizeTwoIsSixTenthsOfThePictureWithButtonsAlongTheTopEdge) {
  EXPECT_FLOAT_EQ(frame->Factor(), 0.6f);
  EXPECT_EQ(frame->FrameSize().x, 180);
  EXPECT_EQ(frame->FrameSize().y, 120);
  EXPECT_FLOAT_EQ(frame->scale.x, 1.0f);
  struct Place {
    int button;
    float x, y;
  };
  // X1 at (x + 128/8, y + 32/2), each next a frame (128/4) further; the close
  // button on the top-right corner.
  for (const Place& p : {Place{1, 66, 66}, Place{2, 98, 66}, Place{3, 130, 66}, Place{0, 230, 50}}) {
    EXPECT_FLOAT_EQ(frame->Button(p.button)->position.x, p.x) << p.button;
    EXPECT_FLOAT_EQ(frame->Button(p.button)->position.y, p.y) << p.button;
  }
}

TEST_F(PreviewFrameTest, SetSizeDisablesOnlyItsOwnButton) {
  struct Case {
    int n;
    bool active1, active2, active3;
    int w, h;
  };
  for (const Case& c : {Case{1, false, true, true, 90, 60}, Case{2, true, false, true, 180, 120},
                        Case{3, true, true, false, 270, 180}, Case{0, true, true, true, 0, 0}}) {
    frame->SetSize(c.n);
    EXPECT_EQ(frame->Button(1)->active, c.active1) << c.n;
    EXPECT_EQ(frame->Button(2)->active, c.active2) << c.n;
    EXPECT_EQ(frame->Button(3)->active, c.active3) << c.n;
    EXPECT_TRUE(frame->Button(0)->active);
    EXPECT_EQ(frame->FrameSize().x, c.w) << c.n;
    EXPECT_EQ(frame->FrameSize().y, c.h) << c.n;
  }
}

TEST_F(PreviewFrameTest, APressInsideStartsADragThatLastsWhileHeld) {
  EXPECT_EQ(Frame(600, 600), FLUING_FRAME::kOutside);
  EXPECT_EQ(Frame(150, 120), FLUING_FRAME::kOver) << "inside, nothing pressed";
  EXPECT_EQ(Frame(150, 120, 1), FLUING_FRAME::kDrag);
  EXPECT_TRUE(frame->Dragging());
  EXPECT_EQ(Frame(160, 125), FLUING_FRAME::kDrag) << "held";
  EXPECT_EQ(Frame(160, 125, -1), FLUING_FRAME::kOver) << "released: the drag stops";
  EXPECT_FALSE(frame->Dragging());
  EXPECT_EQ(Frame(160, 125), FLUING_FRAME::kOver);
  // The right button drags too; leaving the frame ends it.
  EXPECT_EQ(Frame(150, 120, 0, 1), FLUING_FRAME::kDrag);
  EXPECT_EQ(Frame(150, 120), FLUING_FRAME::kDrag);
  EXPECT_EQ(Frame(600, 600), FLUING_FRAME::kOutside);
  EXPECT_FALSE(frame->Dragging());
  EXPECT_EQ(Frame(150, 120), FLUING_FRAME::kOver) << "held, but the drag ended outside";
  Frame(150, 120, 0, -1);
}

TEST_F(PreviewFrameTest, TheFrameEdgeIsNotInside) {
  // Strictly inside (50, 50)-(230, 170), away from the buttons.
  for (auto [x, y, want] : std::vector<std::tuple<int, int, int>>{
           {50, 120, 0}, {51, 120, -3}, {229, 120, -3}, {230, 120, 0}, {150, 170, 0}, {150, 169, -3}})
    EXPECT_EQ(Frame(x, y), want) << x << "," << y;
}

TEST_F(PreviewFrameTest, TheCloseButtonAnswersBeforeAnyDragTest) {
  // (225, 55) lies inside the frame and on the close button.
  EXPECT_EQ(Frame(225, 55), FLUING_FRAME::kOver) << "hovered";
  EXPECT_EQ(Frame(225, 55, 1), FLUING_FRAME::kOver) << "pressed: no drag starts";
  EXPECT_FALSE(frame->Dragging());
  EXPECT_EQ(Frame(225, 55, -1), FLUING_FRAME::kClose);
  // Over the close button but outside the frame: still the close button.
  EXPECT_EQ(Frame(240, 45), FLUING_FRAME::kOver);
}

TEST_F(PreviewFrameTest, ASizeButtonClickAnswersItsSizeEvenWhileDragging) {
  struct Case {
    int button, x, code;
  };
  for (const Case& c : {Case{1, 66, FLUING_FRAME::kSize1}, Case{2, 98, FLUING_FRAME::kSize2},
                        Case{3, 130, FLUING_FRAME::kSize3}}) {
    // The press on the button is a press inside the frame: a drag starts.
    EXPECT_EQ(Frame(c.x, 66, 1), FLUING_FRAME::kDrag) << c.button;
    ASSERT_TRUE(frame->Dragging());
    EXPECT_EQ(Frame(c.x, 66, -1), c.code) << c.button;
    Frame(600, 600);
  }
}

TEST_F(PreviewFrameTest, KeptOnScreenWithTheFrameSizeOfBefore) {
  frame->SetPos(2000, 50);
  EXPECT_FLOAT_EQ(frame->position.x, 844.0f) << "1024 - 180";
  frame->Move(100, -500);
  EXPECT_FLOAT_EQ(frame->position.x, 844.0f);
  EXPECT_FLOAT_EQ(frame->position.y, 16.0f) << "half the close button down";
  frame->SetPos(-10, 2000);
  EXPECT_FLOAT_EQ(frame->position.x, 0.0f);
  EXPECT_FLOAT_EQ(frame->position.y, 648.0f) << "768 - 120";
  // Near the right edge, size 3 reaches past it until the next Repos.
  frame->SetPos(844, 100);
  frame->SetSize(3);
  EXPECT_FLOAT_EQ(frame->position.x, 844.0f);
  EXPECT_EQ(frame->FrameSize().x, 270);
  EXPECT_FLOAT_EQ(frame->Button(0)->position.x, 1114.0f);
  frame->Repos();
  EXPECT_FLOAT_EQ(frame->position.x, 754.0f);
  EXPECT_FLOAT_EQ(frame->Button(0)->position.x, 1024.0f);
}

// Where the frame may rest: every size button whole on screen and out of
// the clear corner (the closed pocket's), the close button not cut by the
// screen's top; the right and bottom edges as far as the screen's.
TEST_F(PreviewFrameTest, TheClampKeepsEveryButtonReachable) {
  struct Case {
    const char* name;
    int pictureW, pictureH, size;
    JST::iPOINT corner;  // the clear corner
    JST::iPOINT at, want;
  };
  const Case cases[] = {
      {"the top-left corner, no clear corner", 300, 200, 2, {0, 0}, {0, 0}, {0, 16}},
      {"above and left of the screen", 300, 200, 1, {0, 0}, {-50, -80}, {0, 16}},
      {"at the top, mid-screen", 300, 200, 2, {96, 96}, {400, 3}, {400, 16}},
      {"on the top edge beside the corner", 300, 200, 2, {96, 96}, {96, 0}, {96, 16}},
      {"the top-left corner: pushed down, the shorter way", 300, 200, 2, {96, 96}, {0, 0}, {0, 96}},
      {"just left of the corner's right: pushed right", 300, 200, 2, {96, 96}, {80, 20}, {96, 20}},
      {"just above the corner's foot: pushed down", 300, 200, 2, {96, 96}, {20, 80}, {20, 96}},
      {"a tie: pushed right", 300, 200, 2, {96, 96}, {50, 50}, {96, 50}},
      {"a wide clear corner", 300, 200, 3, {120, 70}, {10, 40}, {10, 70}},
      {"the right edge on the screen's", 300, 200, 2, {96, 96}, {2000, 300}, {844, 300}},
      {"the top-right corner", 300, 200, 3, {96, 96}, {2000, -40}, {754, 16}},
      {"the bottom-left corner", 300, 200, 3, {96, 96}, {-40, 2000}, {0, 588}},
      {"the bottom-right corner", 300, 200, 2, {96, 96}, {2000, 2000}, {844, 648}},
      {"larger than the screen: its top-left corner kept", 1200, 900, 3, {96, 96}, {500, 400}, {0, 96}},
      {"larger than the screen, no clear corner", 1200, 900, 3, {0, 0}, {500, 400}, {0, 16}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    frame = std::make_unique<FLUING_FRAME>(&game(), c.pictureW, c.pictureH);
    frame->SetClearCorner(c.corner.x, c.corner.y);
    frame->SetSize(c.size);
    frame->SetPos(c.at.x, c.at.y);
    EXPECT_FLOAT_EQ(frame->position.x, float(c.want.x));
    EXPECT_FLOAT_EQ(frame->position.y, float(c.want.y));
    for (int n = 0; n <= 3; ++n) {
      const JBUTTONMAP4& b = *frame->Button(n);
      const float left = b.position.x - float(b.frame.x / 2), top = b.position.y - float(b.frame.y / 2);
      EXPECT_GE(top, 0.0f) << n;
      if (n == 0) {
        // A frame wider than the screen keeps its left side on it instead.
        if (frame->FrameSize().x <= 1024) {
          EXPECT_LE(b.position.x, 1024.0f) << "at least half of the close button shows";
        }
        continue;
      }
      EXPECT_GE(left, 0.0f) << n;
      EXPECT_LE(left + float(b.frame.x), 1024.0f) << n;
      EXPECT_LE(top + float(b.frame.y), 768.0f) << n;
      EXPECT_TRUE(left >= float(c.corner.x) || top >= float(c.corner.y)) << n << " under the clear corner";
    }
  }
}

TEST_F(PreviewFrameTest, AFrameLargerThanTheScreenKeepsItsSizeButtonsOnScreen) {
  // A 1200 x 900 picture at 0.9: 1080 x 810 on a 1024 x 768 screen.
  frame = std::make_unique<FLUING_FRAME>(&game(), 1200, 900);
  frame->SetPos(500, 400);
  frame->SetSize(3);
  frame->Repos();
  EXPECT_FLOAT_EQ(frame->position.x, 0.0f);
  EXPECT_FLOAT_EQ(frame->position.y, 16.0f);
  for (int n = 1; n <= 3; ++n) {
    EXPECT_GE(frame->Button(n)->position.x, 0.0f) << n;
    EXPECT_LE(frame->Button(n)->position.x, 1024.0f) << n;
    EXPECT_GE(frame->Button(n)->position.y, 0.0f) << n;
  }
  Frame(int(frame->Button(1)->position.x), int(frame->Button(1)->position.y), 1);
  EXPECT_EQ(Frame(int(frame->Button(1)->position.x), int(frame->Button(1)->position.y), -1), FLUING_FRAME::kSize1);
}

// The close button's centre on the screen (its edges included): the player
// can tap it.
bool CloseReachable(const FLUING_FRAME& f, int sw, int sh) {
  const JBUTTONMAP4& c = *f.Button(0);
  return c.position.x >= 0.0f && c.position.x <= float(sw) && c.position.y >= 0.0f && c.position.y <= float(sh);
}

// That, and every size button whole on the screen.
bool EveryButtonOnScreen(const FLUING_FRAME& f, int sw, int sh) {
  if (!CloseReachable(f, sw, sh)) return false;
  for (int n = 1; n <= 3; ++n) {
    const JBUTTONMAP4& b = *f.Button(n);
    const float left = b.position.x - float(b.frame.x / 2), top = b.position.y - float(b.frame.y / 2);
    if (left < 0.0f || top < 0.0f || left + float(b.frame.x) > float(sw) || top + float(b.frame.y) > float(sh))
      return false;
  }
  return true;
}

// A frame pushed out of the clear corner goes the shorter way unless only
// the other keeps every button on screen, and else the way that keeps the
// close button reachable. A 1024 x 768 picture at 0.9 on a 1024 x 768
// screen (921 x 691) has 103 pixels right of it when dragged to the top
// right: pushed right of a 120-pixel corner its close button would sit at
// x = 1041. A corner that ends near the screen's right edge or foot makes
// the shorter push keep the close button reachable yet cut a size button
// (the three fill 96 x 32 pixels from the frame's top-left corner, wider
// than a small frame): then the longer push, which shows them all, wins.
TEST_F(PreviewFrameTest, PushedOutOfTheClearCornerTheWayThatKeepsItsButtonsOnScreen) {
  struct Case {
    const char* name;
    JST::iPOINT picture;
    int size;
    JST::iPOINT screen, corner, at, want;
  };
  const Case cases[] = {
      {"880 x 660 at 0.9 on 1024 x 768, top right: clear of the corner", {880, 660}, 3, {1024, 768}, {120, 120},
       {2000, -40}, {232, 16}},
      {"1024 x 768 at 0.9 on 1024 x 768, top right: below the corner, not past the edge", {1024, 768}, 3,
       {1024, 768}, {120, 120}, {2000, -40}, {103, 120}},
      {"1024 x 768 at 0.9 on 1024 x 768, top left: below, the shorter way", {1024, 768}, 3, {1024, 768},
       {120, 120}, {0, 0}, {0, 120}},
      {"1024 x 768 at 0.6 on 1024 x 768, top right", {1024, 768}, 2, {1024, 768}, {120, 120}, {2000, -40},
       {410, 16}},
      {"1024 x 768 at 0.9 on 1440 x 900, top right", {1024, 768}, 3, {1440, 900}, {120, 120}, {2000, -40},
       {519, 16}},
      {"1920 x 1080 at 0.9 on 1920 x 1080, top right", {1920, 1080}, 3, {1920, 1080}, {120, 120}, {2000, -40},
       {192, 16}},
      {"1920 x 1080 at 0.9 on 1920 x 1080, near the corner: right, room enough", {1920, 1080}, 3, {1920, 1080},
       {120, 120}, {100, 20}, {120, 20}},
      {"2100 x 1150 at 0.9 on 1920 x 1080, top right: below the corner", {2100, 1150}, 3, {1920, 1080},
       {120, 120}, {2000, -40}, {30, 120}},
      {"a corner down to the screen's foot: the size buttons cannot all show, the close button can", {1024, 768},
       3, {1024, 768}, {120, 750}, {2000, -40}, {103, 750}},
      {"wider than the screen: the size buttons kept on it", {1200, 900}, 3, {1024, 768}, {120, 120}, {2000, -40},
       {0, 120}},
      {"a 60 x 45 frame, a corner near the right edge: right cuts the size buttons there, so below", {200, 150}, 1,
       {1024, 768}, {940, 300}, {920, 100}, {920, 300}},
      {"a 60 x 60 frame, a corner near the right edge on 1920 x 1080: below", {200, 200}, 1, {1920, 1080},
       {1850, 500}, {1800, 80}, {1800, 500}},
      {"a 60 x 45 frame, a corner near the foot: below cuts the size buttons there, so right", {200, 150}, 1,
       {1024, 768}, {300, 750}, {100, 600}, {300, 600}},
      {"a 307 x 230 frame, a corner near the foot on 1440 x 900: right", {1024, 768}, 1, {1440, 900}, {400, 880},
       {0, 500}, {400, 500}},
      {"a corner near the right edge and the foot: neither shows every button, the shorter keeps the close button",
       {200, 150}, 1, {1024, 768}, {940, 750}, {920, 700}, {940, 700}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Screen(c.screen.x, c.screen.y);
    frame = std::make_unique<FLUING_FRAME>(&game(), c.picture.x, c.picture.y);
    frame->SetClearCorner(c.corner.x, c.corner.y);
    frame->SetSize(c.size);
    frame->SetPos(c.at.x, c.at.y);
    EXPECT_FLOAT_EQ(frame->position.x, float(c.want.x));
    EXPECT_FLOAT_EQ(frame->position.y, float(c.want.y));
    if (frame->FrameSize().x <= c.screen.x) {
      EXPECT_TRUE(CloseReachable(*frame, c.screen.x, c.screen.y)) << "close button at " << frame->Button(0)->position.x;
    }
  }
}

// Any picture, screen, clear corner and size, dragged anywhere: the frame
// rests where the clamp allows (the far edges, then the left and top edges,
// then, inside the corner, pushed right of it or below it); the close button
// of a frame that fits the screen's width is reachable; every button is on
// screen whenever one of the allowed places has them all there; and the
// shorter push is taken whenever it keeps them all there.
TEST_F(PreviewFrameTest, AfterTheClampTheCloseButtonIsReachableAndEveryButtonShowsWhereItCan) {
  std::mt19937 rng(1123);
  auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  const JST::iPOINT screens[] = {{1024, 768}, {1280, 1024}, {1440, 900}, {1920, 1080}};
  // The layout of the fixture's buttons (32 x 32 frames), at a top-left
  // corner (x, y) for a frame w wide: the size buttons fill x .. x + 96 and
  // y .. y + 32, the close button is centred on (x + w, y).
  auto closeOn = [](int x, int y, int w, JST::iPOINT s) { return x + w >= 0 && x + w <= s.x && y >= 0 && y <= s.y; };
  auto allOn = [&](int x, int y, int w, JST::iPOINT s) {
    return closeOn(x, y, w, s) && x >= 0 && y >= 0 && x + 96 <= s.x && y + 32 <= s.y;
  };
  int pushed = 0, longerWay = 0;
  for (int round = 0; round < 4000; ++round) {
    const JST::iPOINT screen =
        uniform(0, 4) == 0 ? JST::iPOINT(uniform(1024, 2560), uniform(768, 1600)) : screens[uniform(0, 3)];
    const JST::iPOINT picture(uniform(60, 2400), uniform(60, 1500));
    const JST::iPOINT corner = uniform(0, 5) == 0 ? JST::iPOINT(0, 0) : JST::iPOINT(uniform(40, 400), uniform(40, 400));
    const int size = uniform(1, 3);
    Screen(screen.x, screen.y);
    frame = std::make_unique<FLUING_FRAME>(&game(), picture.x, picture.y);
    frame->SetClearCorner(corner.x, corner.y);
    frame->SetSize(size);
    // A place anywhere, then a drag from it.
    frame->SetPos(uniform(-600, screen.x + 600), uniform(-600, screen.y + 600));
    const JST::iPOINT from(int(frame->position.x), int(frame->position.y));
    const JST::iPOINT by(uniform(-screen.x, screen.x), uniform(-screen.y, screen.y));
    frame->Move(by.x, by.y);
    const JST::iPOINT to(from.x + by.x, from.y + by.y);
    SCOPED_TRACE("round " + std::to_string(round) + ": picture " + std::to_string(picture.x) + " x " +
                 std::to_string(picture.y) + " size " + std::to_string(size) + ", screen " +
                 std::to_string(screen.x) + " x " + std::to_string(screen.y) + ", corner " +
                 std::to_string(corner.x) + " x " + std::to_string(corner.y) + ", dragged to " +
                 std::to_string(to.x) + ", " + std::to_string(to.y));
    const JST::iPOINT f = frame->FrameSize();
    // The allowed places.
    JST::iPOINT q(std::min(to.x, screen.x - f.x), std::min(to.y, screen.y - f.y));
    q = JST::iPOINT(std::max(q.x, 0), std::max(q.y, 16));
    std::vector<JST::iPOINT> allowed = {q};
    if (q.x < corner.x && q.y < corner.y) {
      const JST::iPOINT right(corner.x, q.y), down(q.x, corner.y);
      const bool rightShorter = corner.x - q.x <= corner.y - q.y;
      allowed = rightShorter ? std::vector<JST::iPOINT>{right, down} : std::vector<JST::iPOINT>{down, right};
      ++pushed;
    }
    const JST::iPOINT at(int(frame->position.x), int(frame->position.y));
    ASSERT_TRUE(std::any_of(allowed.begin(), allowed.end(),
                            [&](const JST::iPOINT& p) { return p.x == at.x && p.y == at.y; }))
        << "rests at " << at.x << ", " << at.y;
    if (allowed.size() == 2 && at.x == allowed[1].x && at.y == allowed[1].y) ++longerWay;
    if (f.x <= screen.x) {
      EXPECT_TRUE(CloseReachable(*frame, screen.x, screen.y)) << "close button at " << frame->Button(0)->position.x;
    }
    const bool canShowAll = std::any_of(allowed.begin(), allowed.end(),
                                        [&](const JST::iPOINT& p) { return allOn(p.x, p.y, f.x, screen); });
    EXPECT_EQ(EveryButtonOnScreen(*frame, screen.x, screen.y), canShowAll);
    if (allOn(allowed[0].x, allowed[0].y, f.x, screen)) {
      EXPECT_TRUE(at.x == allowed[0].x && at.y == allowed[0].y) << "the shorter push keeps every button on screen";
    }
  }
  // The cases reached the corner often, and the longer push many times.
  EXPECT_GT(pushed, 200);
  EXPECT_GT(longerWay, 30);
}

TEST_F(PreviewFrameTest, RendersTheThreeSizeButtonsThenTheCloseButton) {
  plat::gfx::ClearRecorded();
  EXPECT_EQ(frame->Render(0), 1);
  std::vector<uint32_t> got;
  for (const auto& q : drawtest::DrawnQuads()) got.push_back(q.texture);
  const std::vector<uint32_t> want = {uint32_t(frame->Button(1)->GetTexture()),
                                      uint32_t(frame->Button(2)->GetTexture()),
                                      uint32_t(frame->Button(3)->GetTexture()),
                                      uint32_t(frame->Button(0)->GetTexture())};
  EXPECT_EQ(got, want);
}

}  // namespace
