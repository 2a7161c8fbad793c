// The play area: the part of the screen where resting pieces are kept, so
// that every piece can be seen and taken again. It runs kInset pixels inside
// the screen's edges; at the foot it ends kInset pixels above the top edge
// of the play panel, the tool bar the shell lays over the screen's foot,
// while that edge is above the foot (a panel stepped below the foot, as it
// is while a finished picture shows, takes nothing). The board learns the
// panel's top from the shell (PUZZLE_PIECES_SYSTEM::SetPanelTop); the
// board's layer knows nothing of the panel itself.
//
// Every rule that places a resting piece keeps it by this area: the scatter
// of a fresh cut (its centre half a cell inside) and the sort (its quarters
// divided at the area's centre, every target held PushMargin inside). The
// push back slides a resting piece whose centre lies less than PushMargin
// inside an edge back in (Overshoot), unless it lies over the picture's own
// place (PICTURE_PLACE), where the finished picture's pieces lie even where
// the play panel covers them: a piece laid level with its row there stays
// (RestMove). A piece of the picture's bottom row brought up from below the
// area under its own place comes up to its row, wherever that row lies, so
// that it joins its neighbours there.
//
// Plain data and pure functions, with no drawing and no engine: callable
// from any thread.
#pragma once

#include <climits>

#include "ST/object.h"

namespace GAME {

// Pixels two pieces' centres may be off across their common side and still
// join; a bottom-row piece that far from its column is lined up with its
// place (RestMove).
constexpr float kJoinBand = 9.0f;

struct PLAY_AREA {
  // Pixels between the area and the screen's edges, and between the area's
  // foot and the play panel's top edge.
  static constexpr int kInset = 50;
  // No panel over the screen.
  static constexpr int kNoPanel = INT_MAX;

  int screenW = 0, screenH = 0;  // the logical screen
  int panelTop = kNoPanel;       // the play panel's top edge, screen y

  // The area's corners: (kInset, kInset) and (screenW - kInset, the lower
  // of the screen's foot and the panel's top, less kInset).
  JST::iPOINT TopLeft() const;
  JST::iPOINT BottomRight() const;
  // The middle of the area (integer halves).
  JST::iPOINT Centre() const;
};

// The play area of a w x h screen with the panel's top edge at panelTop.
PLAY_AREA PlayAreaFor(int w, int h, int panelTop = PLAY_AREA::kNoPanel);

// How far inside each edge a resting piece's centre is kept: half its cell
// width (integer division), on both axes.
int PushMargin(int cellW);

// The move that brings the centre (x, y) of a resting piece of cell width
// cellW back to PushMargin inside the area (right and down positive), 0 on
// an axis where it lies inside. In an area narrower than two margins the
// left edge and the foot win (the push back leaves a part that overshoots
// both sides alone).
JST::fPOINT Overshoot(const PLAY_AREA& area, float x, float y, int cellW);

// The picture's own place on the screen: the box spanned by the places of
// its first and last pieces (the centres of the top-left and bottom-right
// pieces of the finished picture), and the size of a cell.
struct PICTURE_PLACE {
  JST::iPOINT first, last;
  int cellW = 0, cellH = 0;
};

// The move that brings the centre (x, y) of a resting piece of cell width
// cellW to the nearest point where it may rest, on each axis: inside the
// play area less PushMargin (Overshoot), or over the picture's place. A
// piece over the picture's columns (its cell overlapping them: its centre
// less than a cell beside the place) may lie anywhere from the place's top
// row to its bottom row, so a piece laid at the picture's foot, which on a
// short screen reaches under the play panel, stays level with its row, and
// one put down below it comes up to the bottom row's level or the area's
// foot less the margin, whichever is lower; beside the picture's rows the
// same holds across. Whether a piece lies over the columns is judged where
// the area's own push leaves it on the other axis, so the choice holds all
// the way while it slides. A null place: Overshoot alone.
//
// `home` is the piece's own place, given only while the piece lies at its
// place's orientation (upright), as a join needs. A piece of the bottom row
// (its place level with place->last) lying below its place, its centre
// within kJoinBand of its place's column where the side push leaves it,
// comes up to its place's row when it lies below the area's foot less the
// margin, or when `rising` (the push back lifted its part the frame
// before, so the rise goes on inside the area): up to its row wherever
// that lies, above the area's line too. Let go inside the area, it stays
// where it lies, as any piece does.
JST::fPOINT RestMove(const PLAY_AREA& area, const PICTURE_PLACE* place, float x, float y, int cellW,
                     const JST::iPOINT* home = nullptr, bool rising = false);

// `at` held within the rectangle from topLeft to bottomRight less `margin`
// on each side; on an axis where that leaves no room, the rectangle's
// middle.
JST::iPOINT HoldInside(JST::iPOINT topLeft, JST::iPOINT bottomRight, JST::iPOINT at, int margin);

}  // namespace GAME
