// How a screen is shown in an area of another size: the renderer's
// letterbox, the back buffer on a window of another shape and the
// pointer's way back all take plat::FitScreen. The places are worked out by
// hand for the letterbox's known shapes; over many random shapes the fit
// keeps the screen's proportions, is centred, touches the area on two
// opposite sides, and the pointer maps every area point onto the screen
// pixel drawn there.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/screen_fit.h"

namespace {

TEST(ScreenFit, KnownShapes) {
  const struct {
    plat::IPt screen, area;
    float scale;
    int x, y, w, h;
  } cases[] = {
      {{1024, 768}, {1920, 1080}, 1.40625f, 240, 0, 1440, 1080},  // full screen on a wide desktop
      {{1024, 768}, {1280, 1024}, 1.25f, 0, 32, 1280, 960},       // on a 5:4 desktop
      {{1024, 768}, {1024, 768}, 1.0f, 0, 0, 1024, 768},          // a window of its own size
      {{1024, 768}, {700, 500}, 500.0f / 768.0f, 16, 0, 667, 500},
      {{1024, 768}, {1000, 500}, 500.0f / 768.0f, 166, 0, 667, 500},
      {{1920, 1080}, {700, 500}, 700.0f / 1920.0f, 0, 53, 700, 394},
      {{1024, 768}, {1024, 1000}, 1.0f, 0, 116, 1024, 768},       // taller only: no scaling
  };
  for (const auto& c : cases) {
    const plat::ScreenFit f = plat::FitScreen(c.screen, c.area);
    SCOPED_TRACE(std::to_string(c.screen.x) + " x " + std::to_string(c.screen.y) + " in " + std::to_string(c.area.x) +
                 " x " + std::to_string(c.area.y));
    EXPECT_FLOAT_EQ(f.scale, c.scale);
    EXPECT_EQ(f.x, c.x);
    EXPECT_EQ(f.y, c.y);
    EXPECT_EQ(f.w, c.w);
    EXPECT_EQ(f.h, c.h);
  }
}

TEST(ScreenFit, EveryShapeKeepsTheProportionsCentredAndMapsThePointerOntoWhatIsShown) {
  std::mt19937 rng(20261212);
  std::uniform_int_distribution<int> side(1, 2600);
  for (int n = 0; n < 20000; ++n) {
    const plat::IPt screen{side(rng), side(rng)}, area{side(rng), side(rng)};
    const plat::ScreenFit f = plat::FitScreen(screen, area);
    SCOPED_TRACE(std::to_string(screen.x) + " x " + std::to_string(screen.y) + " in " + std::to_string(area.x) +
                 " x " + std::to_string(area.y));
    // Inside the area, touching it on two opposite sides (to the pixel),
    // centred (the bars of one direction differ by a pixel at most).
    ASSERT_GE(f.x, 0);
    ASSERT_GE(f.y, 0);
    ASSERT_LE(f.x + f.w, area.x);
    ASSERT_LE(f.y + f.h, area.y);
    ASSERT_TRUE(std::abs(f.w - area.x) <= 1 || std::abs(f.h - area.y) <= 1);
    ASSERT_LE(std::abs((area.x - f.x - f.w) - f.x), 1);
    ASSERT_LE(std::abs((area.y - f.y - f.h) - f.y), 1);
    // One scale both ways: the shown size is the screen's times it, each
    // side rounded to the nearest pixel.
    ASSERT_LE(std::abs(double(f.w) - double(f.scale) * screen.x), 0.5 + 1e-3 * screen.x);
    ASSERT_LE(std::abs(double(f.h) - double(f.scale) * screen.y), 0.5 + 1e-3 * screen.y);
    // A random area point maps onto the screen pixel drawn there: the one
    // whose shown span holds the point; a point on a bar onto the edge.
    std::uniform_int_distribution<int> px(-5, area.x + 4), py(-5, area.y + 4);
    for (int k = 0; k < 4; ++k) {
      const plat::IPt p{px(rng), py(rng)};
      const plat::IPt s = plat::ScreenPointAt(f, screen, p);
      ASSERT_GE(s.x, 0);
      ASSERT_LT(s.x, screen.x);
      ASSERT_GE(s.y, 0);
      ASSERT_LT(s.y, screen.y);
      const auto check = [](int at, int shown, int size, int pos, int got) {
        if (pos < at) return got == 0;
        if (pos >= at + shown) return got == size - 1;
        // Screen pixel got spans [got, got + 1) x shown / size area pixels.
        const double from = at + double(got) * shown / size, to = at + double(got + 1) * shown / size;
        return from <= pos + 1e-9 && pos < to + 1e-9;
      };
      ASSERT_TRUE(check(f.x, f.w, screen.x, p.x, s.x)) << "x " << p.x << " -> " << s.x;
      ASSERT_TRUE(check(f.y, f.h, screen.y, p.y, s.y)) << "y " << p.y << " -> " << s.y;
    }
  }
}

}  // namespace
