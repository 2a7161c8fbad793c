#include "GAME/board/play_area.h"

#include <algorithm>
#include <cmath>

namespace GAME {

JST::iPOINT PLAY_AREA::TopLeft() const { return JST::iPOINT(kInset, kInset); }

JST::iPOINT PLAY_AREA::BottomRight() const {
  // The panel counts only while its top is above the screen's foot.
  const int foot = std::min(screenH, panelTop);
  return JST::iPOINT(screenW - kInset, foot - kInset);
}

JST::iPOINT PLAY_AREA::Centre() const {
  const JST::iPOINT a = TopLeft(), b = BottomRight();
  return JST::iPOINT((a.x + b.x) / 2, (a.y + b.y) / 2);
}

PLAY_AREA PlayAreaFor(int w, int h, int panelTop) {
  PLAY_AREA a;
  a.screenW = w;
  a.screenH = h;
  a.panelTop = panelTop;
  return a;
}

int PushMargin(int cellW) { return cellW / 2; }

JST::fPOINT Overshoot(const PLAY_AREA& area, float x, float y, int cellW) {
  const float m = float(PushMargin(cellW));
  const JST::iPOINT a = area.TopLeft(), b = area.BottomRight();
  float nx = 0.0f, ny = 0.0f;
  // Right, left, top, foot: in an area narrower than two margins the later
  // test wins, the left edge across and the foot down.
  if (x > float(b.x) - m) nx = float(b.x) - m - x;
  if (x < float(a.x) + m) nx = float(a.x) + m - x;
  if (y < float(a.y) + m) ny = float(a.y) + m - y;
  if (y > float(b.y) - m) ny = float(b.y) - m - y;
  return JST::fPOINT(nx, ny);
}

namespace {

// The nearer to nothing of two moves along one axis.
float Nearer(float a, float b) { return std::fabs(b) < std::fabs(a) ? b : a; }

// The move that brings v into [lo, hi].
float Into(float v, float lo, float hi) { return v < lo ? lo - v : v > hi ? hi - v : 0.0f; }

}  // namespace

JST::fPOINT RestMove(const PLAY_AREA& area, const PICTURE_PLACE* place, float x, float y, int cellW,
                     const JST::iPOINT* home, bool rising) {
  const JST::fPOINT out = Overshoot(area, x, y, cellW);
  if (!place) return out;
  JST::fPOINT move = out;
  // Inside the area it may rest wherever it lies.
  if (out.x != 0.0f || out.y != 0.0f) {
    const float firstX = float(place->first.x), lastX = float(place->last.x);
    const float firstY = float(place->first.y), lastY = float(place->last.y);
    const float cw = float(place->cellW), ch = float(place->cellH);
    // Where the area's push leaves the centre on each axis; there a cell
    // overlaps the picture's columns (rows) when its centre lies less than
    // a cell beside the place.
    const float endX = x + out.x, endY = y + out.y;
    if (std::fabs(Into(endX, firstX, lastX)) < cw) move.y = Nearer(out.y, Into(y, firstY, lastY));
    if (std::fabs(Into(endY, firstY, lastY)) < ch) move.x = Nearer(out.x, Into(x, firstX, lastX));
  }
  // A bottom-row piece lifted under its own place: up to its row, where it
  // fits its neighbours, though the row lies above the area's foot.
  const bool bottomRow = home && home->y == place->last.y;
  if (bottomRow && y > float(home->y) && (out.y < 0.0f || rising) &&
      std::fabs(x + move.x - float(home->x)) <= kJoinBand)
    move.y = float(home->y) - y;
  return move;
}

JST::iPOINT HoldInside(JST::iPOINT topLeft, JST::iPOINT bottomRight, JST::iPOINT at, int margin) {
  auto hold = [margin](int v, int lo, int hi) {
    lo += margin;
    hi -= margin;
    if (hi < lo) return lo + (hi - lo) / 2;
    return std::clamp(v, lo, hi);
  };
  return JST::iPOINT(hold(at.x, topLeft.x, bottomRight.x), hold(at.y, topLeft.y, bottomRight.y));
}

}  // namespace GAME
