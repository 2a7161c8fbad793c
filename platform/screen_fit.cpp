// How a screen is shown in an area of another size (see screen_fit.h).
#include "platform/screen_fit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace plat {
namespace {

// a / b rounded toward minus infinity (b > 0).
int64_t FloorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// The screen pixel along one direction: area pixel p is (p - at) shown
// pixels past the screen's edge, times size / shown screen pixels.
int Along(int p, int at, int shown, int size) {
  const int64_t v = FloorDiv(int64_t(p - at) * size, std::max(shown, 1));
  return int(std::clamp<int64_t>(v, 0, size - 1));
}

}  // namespace

ScreenFit FitScreen(IPt screen, IPt area) {
  const int w = std::max(screen.x, 1), h = std::max(screen.y, 1);
  const int aw = std::max(area.x, 0), ah = std::max(area.y, 0);
  // Written as the letterbox has always been computed, so that its frames
  // stay as they were: 1 plus the relative difference, in float.
  float sx = float(aw - w) / float(w) + 1.0f;
  float sy = float(ah - h) / float(h) + 1.0f;
  if (!(sx == 1.0f && sy == 1.0f)) {
    if (sx <= sy) sy = sx;
    else sx = sy;
  }
  ScreenFit f;
  f.scale = sx;
  f.w = int(std::nearbyint(sx * float(w)));  // halves to even
  f.h = int(std::nearbyint(sy * float(h)));
  f.x = (aw - f.w) >> 1;
  f.y = (ah - f.h) >> 1;
  return f;
}

IPt ScreenPointAt(const ScreenFit& fit, IPt screen, IPt p) {
  const int w = std::max(screen.x, 1), h = std::max(screen.y, 1);
  return {Along(p.x, fit.x, fit.w, w), Along(p.y, fit.y, fit.h, h)};
}

}  // namespace plat
