// The bars of a present on the OpenGL backend (needs an X display and xwd):
// a back buffer of another shape than its window is shown whole between
// black bars, and the bars are black whatever the window showed before.
// The window's own buffer keeps the last picture drawn onto it (the window
// copy never swaps it, and a swap need not clear it); only a window just
// made or resized starts black. So each case first fills the window with a
// bright picture at the back buffer's own size, then gives the back buffer
// another shape in the same window and presents: through a swap of the
// whole window, and through the window copy, which sends the frame without
// a swap where the window keeps the size its GL buffers have.
//
// The window is read back from the X server, so no other window may cover
// it: the program runs alone (its name ends in _serial).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <SDL.h>

#include "platform/gfx.h"
#include "platform/window.h"
#include "tests/support/gl_window.h"
#include "tests/support/xwd_shot.h"

namespace gfx = plat::gfx;

namespace {

constexpr int kWinW = 240, kWinH = 160;
constexpr uint32_t kPicture = 0xFFFFE040u;  // what the window showed whole before
constexpr uint32_t kFrames[] = {0xFF3070E0u, 0xFF40C060u};  // the frames shown between bars

struct BarsCase {
  const char* name;
  int backW, backH;    // the back buffer's new shape
  int x0, y0, x1, y1;  // where the window shows it, worked out by hand
};

void PrintTo(const BarsCase& c, std::ostream* os) { *os << c.name; }

// How many of the window's pixels differ from what they should show: the
// frame's colour inside the box, black outside it; `first` tells the first.
size_t Wrong(const plat::Image& shown, const BarsCase& c, uint32_t inside, std::string& first) {
  size_t wrong = 0;
  for (int y = 0; y < shown.h; ++y)
    for (int x = 0; x < shown.w; ++x) {
      const bool in = x >= c.x0 && x < c.x1 && y >= c.y0 && y < c.y1;
      const uint32_t want = in ? inside & 0xFFFFFFu : 0;
      const uint32_t got = shown.argb[size_t(y) * size_t(shown.w) + size_t(x)] & 0xFFFFFFu;
      if (got != want && wrong++ == 0) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "(%d, %d) shows %06X, not %06X", x, y, unsigned(got), unsigned(want));
        first = buf;
      }
    }
  return wrong;
}

class PresentBars : public ::testing::TestWithParam<BarsCase> {
 protected:
  void SetUp() override { ASSERT_TRUE(gltest::HaveDisplay()) << "needs an X display (DISPLAY)"; }
  void TearDown() override {
    gfx::DestroyDevice();
    gfx::SetWindowCopy(false);
    gfx::SetPartialRedraw(true);
  }

  // A kWinW x kWinH window at the screen's top-left corner, settled with the
  // X server, and a device on it whose back buffer has the window's size.
  void Open(bool windowCopy) {
    gfx::DestroyDevice();
    gfx::SetWindowCopy(windowCopy);
    if (!win.Sdl()) {
      ASSERT_TRUE(gltest::OpenGlWindow(win, "present bars test", kWinW, kWinH));
    }
    win.SetWindowed(kWinW, kWinH, false, false);
    SDL_SetWindowPosition(win.Sdl(), 0, 0);
    SDL_PumpEvents();
    SDL_Delay(200);
    SDL_PumpEvents();
    ASSERT_EQ(gfx::CreateDevice(win, 0, 0, 0), 0);
    gfx::SetPartialRedraw(true);
    ASSERT_EQ(gfx::BackBufferSize().x, kWinW);
    ASSERT_EQ(gfx::BackBufferSize().y, kWinH);
  }

  // The back buffer filled with one colour, presented, and the window as
  // the X server shows it afterwards.
  plat::Image Frame(uint32_t argb) {
    gfx::Clear(argb);
    EXPECT_TRUE(gfx::BeginScene());
    gfx::EndScene();
    gfx::Present();
    gfx::Finish();
    plat::Image shown;
    EXPECT_TRUE(xwdshot::Capture(std::getenv("DISPLAY"), gltest::XWindowId(win), shown))
        << "needs xwd (Debian package x11-apps)";
    return shown;
  }

  plat::Window win;
};

TEST_P(PresentBars, AreBlackOverAPictureTheWindowShowedWhole) {
  const BarsCase& c = GetParam();
  for (const bool copy : {false, true}) {
    SCOPED_TRACE(copy ? "window copy" : "swap");
    Open(copy);
    // The picture fills the window: its buffer holds it where bars come.
    const BarsCase whole{"whole", kWinW, kWinH, 0, 0, kWinW, kWinH};
    std::string first;
    const plat::Image before = Frame(kPicture);
    ASSERT_EQ(before.w, kWinW);
    ASSERT_EQ(before.h, kWinH);
    ASSERT_EQ(Wrong(before, whole, kPicture, first), 0u) << first;

    ASSERT_TRUE(gfx::Reset(c.backW, c.backH));
    for (const uint32_t colour : kFrames) {
      const gfx::RedrawStats was = gfx::GetRedrawStats();
      const plat::Image shown = Frame(colour);
      const gfx::RedrawStats is = gfx::GetRedrawStats();
      ASSERT_EQ(shown.w, kWinW);
      ASSERT_EQ(shown.h, kWinH);
      EXPECT_EQ(Wrong(shown, c, colour, first), 0u) << "frame " << std::hex << colour << ": " << first;
      // The frame took the way the trace names.
      EXPECT_EQ(is.presentsCopied - was.presentsCopied, copy ? 1u : 0u) << "frame " << std::hex << colour;
      EXPECT_EQ(is.presentsSwapped - was.presentsSwapped, copy ? 0u : 1u) << "frame " << std::hex << colour;
    }
  }
}

// Side bars (pillarbox) and bars above and below (letterbox), at a scale of
// one and at others, with a leftover that halves evenly and one that does
// not (the right or lower bar one pixel wider). A leftover of one pixel
// halves to no bar at the left or top and a one-pixel bar at the right or
// foot alone, as a 1025 x 768 window shows a 1024 x 768 back buffer: that
// column or row is cleared too.
INSTANTIATE_TEST_SUITE_P(Shapes, PresentBars,
                         ::testing::Values(BarsCase{"PillarboxScaled", 120, 120, 40, 0, 200, 160},
                                           BarsCase{"PillarboxOddLeftover", 160, 150, 34, 0, 205, 160},
                                           BarsCase{"LetterboxAtScaleOne", 240, 80, 0, 40, 240, 120},
                                           BarsCase{"LetterboxOddLeftover", 360, 100, 0, 46, 240, 113},
                                           BarsCase{"OnePixelAtTheRightAtScaleOne", 239, 160, 0, 0, 239, 160},
                                           BarsCase{"OnePixelAtTheRightScaled", 478, 320, 0, 0, 239, 160},
                                           BarsCase{"OnePixelAtTheFootAtScaleOne", 240, 159, 0, 0, 240, 159},
                                           BarsCase{"OnePixelAtTheFootScaled", 480, 318, 0, 0, 240, 159}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
