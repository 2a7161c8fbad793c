// How a screen of one size is shown in an area of another: scaled by one
// factor in both directions to the largest size the area holds, centred,
// with dark bars over the two sides left over. One rule for every place
// that shows the game's screen in an area of another size: the renderer's
// letterbox of the logical screen in the back buffer, the back buffer
// presented on a window of another size (resized from outside, or full
// screen), and the pointer's way back from a window point to the pixel
// shown there. Plain arithmetic, callable from any thread.
#pragma once

#include "platform/sys.h"

namespace plat {

struct ScreenFit {
  float scale = 1.0f;  // area pixels a screen pixel
  int x = 0, y = 0;    // the shown screen's top-left corner in the area
  int w = 0, h = 0;    // its size there; the bars are the rest of the area
  bool operator==(const ScreenFit&) const = default;
};

// The fit of a screen of size `screen` into an area of size `area`: the
// scale is the smaller of the two ratios area / screen (exactly 1 when the
// sizes are equal), the shown size the screen's times the scale rounded to
// the nearest (halves to even), the corner half of what is left over,
// rounded down. A screen size below 1 counts as 1, an area size below 0 as 0.
ScreenFit FitScreen(IPt screen, IPt area);

// The screen pixel shown at area pixel p: the one under the area pixel's
// top-left corner. A point on a bar, or outside the area, gives the
// nearest pixel of the screen's edge.
IPt ScreenPointAt(const ScreenFit& fit, IPt screen, IPt p);

}  // namespace plat
