// Where a player can see and take a piece on a board in play: over the
// pocket or not, inside the play area, the points of its shape, and a
// point where a pick takes its part. Shared by the randomized players.
#pragma once

#include <vector>

#include "GAME/board/board.h"
#include "GAME/board/pocket.h"
#include "ST/pixel_tools.h"

namespace boardtest {

// (x, y) lies over the pocket: its open panel, or its button while closed.
inline bool OverPocket(const GAME::PUZZLE_PIECES_SYSTEM& b, int x, int y) {
  return b.pocket && b.pocket->PointInPocket(x, y);
}
inline bool InPlayArea(const GAME::PUZZLE_PIECES_SYSTEM& b, int x, int y) {
  return x > b.playArea.TopLeft().x && x < b.playArea.BottomRight().x && y > b.playArea.TopLeft().y &&
         y < b.playArea.BottomRight().y;
}
// Points of p's shape (its cell, by its rotation), centre first.
inline std::vector<JST::iPOINT> PointsOf(const GAME::PUZZLE_PIECES* p) {
  const bool across = p->rotation == 1 || p->rotation == 3;
  const float w = float(across ? p->cellH : p->cellW), h = float(across ? p->cellW : p->cellH);
  std::vector<JST::iPOINT> out;
  out.emplace_back(int(p->pos.x), int(p->pos.y));
  for (float fy : {-0.3f, 0.3f})
    for (float fx : {-0.3f, 0.3f}) out.emplace_back(int(p->pos.x + fx * w), int(p->pos.y + fy * h));
  return out;
}
// A point where a pick takes p's part (p itself when loose): inside p's
// outline, in the play area, over the pocket exactly when p lies in it,
// and p's part topmost there. False when there is none.
inline bool PickPoint(const GAME::PUZZLE_PIECES_SYSTEM& b, const GAME::PUZZLE_PIECES* p, JST::iPOINT* at) {
  for (JST::iPOINT q : PointsOf(p)) {
    if (!InPlayArea(b, q.x, q.y) || OverPocket(b, q.x, q.y) != (p->inPocket != 0)) continue;
    if (!GAMETOOLS::InsideObj(p->outline, int(p->pos.x), int(p->pos.y), q.x, q.y)) continue;
    const int z = b.WhoIn(q.x, q.y) - 1;
    if (z < 0) continue;
    const GAME::PUZZLE_PIECES* top = b.zOrder[size_t(z)];
    if (top == p || (p->group != 0 && top->group == p->group)) {
      *at = q;
      return true;
    }
  }
  return false;
}


}  // namespace boardtest
