// The board in the states a player can reach whose frame costs the most,
// built on the benchmarks' engine (bench_board_env.h): the 1920 x 1080
// picture cut with 15 pieces along its short side (27 x 15 = 405 pieces),
// upright, on a 1920 x 1080 screen without a play panel. Shared by the
// frame benchmark of these states (tests/GAME/board/bench_board_states.cpp)
// and the test that each is the state it is named for
// (tests/GAME/board/test_board_frame_states.cpp).
//
// Each state is built the way a player reaches it, through the board's own
// mouse play and operations, from a layout set piece by piece as the other
// board fixtures set theirs:
//   kRest            every piece loose, at rest where its fly-in ends;
//   kBigGroupWaits   404 pieces in one group at their places, beside it
//                    the last piece, selected, laid at its own place: the
//                    group's join at rest finds a neighbour that fits it
//                    and that never comes to rest (a selected piece never
//                    lies free), so the group waits for it;
//   kGroupWaits100   the same with a group of 100 (the top four rows,
//                    columns 2 to 26), the other pieces loose at rest;
//   kPocket300       300 pieces in the closed pocket;
//   kSelection116    a band's selection of 116 loose pieces kept;
//   kShownAgain325   the frame finished at its place, the 325 inner pieces
//                    loose at rest where their fly-in ends, each frame the
//                    one in which they show again after "edges only"
//                    (as when the frame's completion switches it off):
//                    BeforeFrame fades each in to a step below full.
// The waiting group is reached as a player reaches it: a band's selection
// is kept while the hint shows (picking a piece that is not a hinted one
// then ends the hint and keeps the selection), the selected piece is
// carried to its place, and a piece is dropped onto the group, so that the
// group has changed and is joined where it lies once its shadow is down.
//
// Every scene is handed over at rest: nothing held, no band, no piece
// moving, turning or with its shadow up, no effect running, the mouse at
// the screen centre with its button up.
#pragma once

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "GAME/board/board.h"
#include "ST/game.h"
#include "tests/support/bench_board_env.h"

namespace benchenv {

enum class FrameState { kRest, kBigGroupWaits, kGroupWaits100, kPocket300, kSelection116, kShownAgain325 };

struct FrameStateCase {
  FrameState state;
  const char* name;
};
inline constexpr FrameStateCase kFrameStates[] = {
    {FrameState::kRest, "rest"},
    {FrameState::kBigGroupWaits, "group404_waits"},
    {FrameState::kGroupWaits100, "group100_waits"},
    {FrameState::kPocket300, "pocket300"},
    {FrameState::kSelection116, "selection116"},
    {FrameState::kShownAgain325, "shown_again325"},
};

// The built board, and for the waiting states the selected piece and the
// piece of the group beside it; `error` says what could not be built.
struct FrameScene {
  std::unique_ptr<GAME::PUZZLE_PIECES_SYSTEM> board;
  GAME::PUZZLE_PIECES* selected = nullptr;
  GAME::PUZZLE_PIECES* neighbour = nullptr;
  // The pieces that show again in every measured frame (BeforeFrame).
  std::vector<GAME::PUZZLE_PIECES*> fading;
  std::string error;
};

namespace detail {

using Board = GAME::PUZZLE_PIECES_SYSTEM;
using Piece = GAME::PUZZLE_PIECES;

constexpr int kMin = 15;  // pieces along the short side: 27 x 15
constexpr float kDt = 1.0f / 90.0f;
// Where the mouse rests while a scene is measured.
constexpr int kMouseX = 960, kMouseY = 540;

inline Piece* At(Board& b, int row, int col) { return b.gridOrder[size_t(row * b.cols + col)]; }

inline bool Still(const Piece* p) {
  return p->velocity.x == 0 && p->velocity.y == 0 && p->shadowLevel == 0.0f &&
         p->shadowDir == Piece::kShadowStill && !(p->turnProgress > 0.0f);
}

inline bool AllStill(const Board& b) {
  return std::all_of(b.zOrder.begin(), b.zOrder.end(), [](const Piece* p) { return Still(p); });
}

inline int GroupSize(const Board& b, int group) {
  return int(std::count_if(b.zOrder.begin(), b.zOrder.end(), [group](const Piece* p) { return p->group == group; }));
}

// To the top of the z-order, as a piece the player is about to pick lies.
inline void ToTop(Board& b, Piece* p) {
  b.zOrder.erase(b.zOrder.begin() + b.ZOf(p));
  b.zOrder.push_front(p);
}

// Picks p at its centre (on top of the z-order there), carries it to
// (x, y) and lets it go there.
inline void Carry(ZOV::ST_GAME* game, Board& b, Piece* p, int x, int y) {
  ToTop(b, p);
  const int px = int(p->pos.x), py = int(p->pos.y);
  MouseFrame(game, b, px, py, 0);
  MouseFrame(game, b, px, py, 1);
  MouseFrame(game, b, x, y, 0);
  MouseFrame(game, b, x, y, -1);
}

// Runs frames with the mouse at rest at the screen centre until every
// piece lies still (at most `seconds`), then the running effects are
// dropped, as the benchmark of a drop drops them: a join's sparks last
// about a second, and in a state whose frame is slow a second of frames
// takes minutes.
inline bool Quiet(ZOV::ST_GAME* game, Board& b, float seconds) {
  for (float t = 0.0f; t < seconds; t += kDt) {
    MouseFrame(game, b, kMouseX, kMouseY, 0);
    if (AllStill(b)) break;
  }
  for (JST::STE* e : b.effects) delete e;
  b.effects.clear();
  return AllStill(b);
}

// The waiting group: `members` (row, column) at their places in group 1,
// `last` the piece selected and laid at its place beside them, `dropped`
// the piece dropped onto them; every other piece loose where its fly-in
// ends. Neither of the two is a grid neighbour of the other.
inline void BuildWaitingGroup(ZOV::ST_GAME* game, FrameScene& s, bool (*member)(int row, int col), int lastRow,
                              int lastCol, int nextRow, int nextCol, int droppedRow, int droppedCol) {
  Board& b = *s.board;
  Piece* last = At(b, lastRow, lastCol);
  Piece* dropped = At(b, droppedRow, droppedCol);
  for (Piece* p : b.gridOrder) {
    if (p == last || p == dropped || !member(p->row, p->column)) continue;
    const JST::iPOINT h = b.HomePoint(p);
    p->SetPos(h.x, h.y);
    p->group = 1;
  }
  b.cstr = 1;
  // The two aside, on the table, away from every place they fit.
  last->SetPos(1200, 800);
  dropped->SetPos(1500, 800);
  // The selection kept from a band (one piece: a band that took one part
  // alone would not keep it).
  last->selected = true;
  RunScene(game, b, 10.0f, kDt);
  // The selection carried to the piece's place.
  const JST::iPOINT lastHome = b.HomePoint(last);
  Carry(game, b, last, lastHome.x, lastHome.y);
  // The hint shows on the selected piece and its neighbour; the piece
  // picked next is not one of them, so the pick ends the hint and keeps the
  // selection. The piece is let go a few pixels off its place beside the
  // group, which it joins.
  Piece* next = At(b, nextRow, nextCol);
  b.hintFirst = JST::iPOINT(last->row, last->column);
  b.hintSecond = JST::iPOINT(next->row, next->column);
  last->hint = next->hint = true;
  b.hintShown = true;
  const JST::iPOINT droppedHome = b.HomePoint(dropped);
  Carry(game, b, dropped, droppedHome.x + 3, droppedHome.y - 2);
  s.selected = last;
  s.neighbour = next;
  // The group's shadow comes down; from then on its join at rest finds
  // the selected piece.
  if (!Quiet(game, b, 10.0f)) s.error = "the scene did not come to rest";
}

}  // namespace detail

// Builds the state on a fresh board. The engine must be ready
// (BoardEngine).
inline FrameScene BuildFrameState(ZOV::ST_GAME* game, FrameState state) {
  using detail::Board;
  using detail::Piece;
  FrameScene s;
  s.board = CutBoard(game, detail::kMin, 0.0f);
  Board& b = *s.board;
  if (b.rows != detail::kMin || b.gridOrder.size() != 405) {
    s.error = "the cut is not 27 x 15";
    return s;
  }
  AtRest(b);
  game->timer.SetDelta(detail::kDt);
  switch (state) {
    case FrameState::kRest:
      RunScene(game, b, 10.0f, detail::kDt);
      break;
    case FrameState::kBigGroupWaits:
      // Every piece but the last in the group; the last (bottom-right)
      // beside its upper neighbour; a middle piece dropped.
      detail::BuildWaitingGroup(
          game, s, [](int, int) { return true; }, 14, 26, 13, 26, 7, 13);
      return s;
    case FrameState::kGroupWaits100:
      // The top four rows, columns 2 to 26; (4, 26) laid under (3, 26);
      // (0, 14) dropped. The mouse keeps off the screen's left quarter:
      // without the game's packs, a board made after another in the same
      // program takes the picture's texture for the pocket's button, whose
      // area then reaches x = 481 down the whole screen.
      detail::BuildWaitingGroup(
          game, s, [](int row, int col) { return row < 4 && col >= 2; }, 4, 26, 3, 26, 0, 14);
      return s;
    case FrameState::kPocket300: {
      // Selected and put into the closed pocket, as a selection dropped
      // over it is: each at a random point of it.
      RunScene(game, b, 10.0f, detail::kDt);
      int taken = 0;
      for (Piece* p : b.gridOrder)
        if (p->group == 0 && taken < 300) {
          p->selected = true;
          ++taken;
        }
      b.VK(true);
      b.ResetAllocation();
      RunScene(game, b, 10.0f, detail::kDt);
      break;
    }
    case FrameState::kShownAgain325: {
      // The frame joined at its place (one group holding grid piece 0),
      // its light run; the inner pieces loose where their fly-in ends.
      RunScene(game, b, 10.0f, detail::kDt);
      for (Piece* p : b.gridOrder) {
        if (!p->edge) {
          s.fading.push_back(p);
          continue;
        }
        const JST::iPOINT h = b.HomePoint(p);
        p->SetPos(h.x, h.y);
        p->group = 1;
      }
      b.cstr = b.regCg = 1;
      b.ResetRegistr();
      b.frameLight = Board::kIndexDone;
      break;
    }
    case FrameState::kSelection116: {
      // A band over the strip of the table that holds 116 piece centres
      // (from the left, else from the top), as the band marks them while
      // it is drawn and keeps them when it is let go.
      RunScene(game, b, 10.0f, detail::kDt);
      std::vector<float> xs, ys;
      for (const Piece* p : b.zOrder) {
        xs.push_back(p->pos.x);
        ys.push_back(p->pos.y);
      }
      std::sort(xs.begin(), xs.end());
      std::sort(ys.begin(), ys.end());
      // A whole-pixel edge at or right of the 116th centre, left of the
      // 117th.
      const int edgeX = int(std::ceil(xs[115])), edgeY = int(std::ceil(ys[115]));
      b.bandStart = JST::iPOINT(-10, -10);
      b.bandEnd = float(edgeX) < xs[116] ? JST::iPOINT(edgeX, 2000) : JST::iPOINT(3000, edgeY);
      b.pointerInPocket = false;
      b.CheckTheSelection();
      b.CheckCountAllocation();
      b.bandStart = b.bandEnd = JST::iPOINT(0, 0);
      break;
    }
  }
  if (!detail::Quiet(game, b, 10.0f)) s.error = "the scene did not come to rest";
  return s;
}

// Before each measured frame: the pieces that show again in it a step
// below full, with "edges only" off.
inline void BeforeFrame(FrameScene& s) {
  for (GAME::PUZZLE_PIECES* p : s.fading) p->alpha = 1.0f - detail::kDt / 2.0f;
}

// "" when the scene is the state named; else what differs.
inline std::string CheckFrameState(const FrameScene& s, FrameState state) {
  using detail::Piece;
  if (!s.error.empty()) return s.error;
  const GAME::PUZZLE_PIECES_SYSTEM& b = *s.board;
  if (b.zOrder.size() != 405) return "not 405 pieces";
  if (b.held != 0) return "a piece is held";
  if (b.bandActive) return "a band is drawn";
  if (!detail::AllStill(b)) return "a piece moves";
  if (!b.effects.empty()) return "an effect runs";
  int selected = 0, pocketed = 0;
  for (const Piece* p : b.zOrder) {
    selected += p->selected ? 1 : 0;
    pocketed += p->inPocket ? 1 : 0;
  }
  const auto count = [](int n, const char* what) { return std::to_string(n) + " " + what; };
  switch (state) {
    case FrameState::kRest:
      if (selected != 0 || pocketed != 0) return count(selected, "selected, ") + count(pocketed, "in the pocket");
      return "";
    case FrameState::kBigGroupWaits:
    case FrameState::kGroupWaits100: {
      const int want = state == FrameState::kBigGroupWaits ? 404 : 100;
      const Piece* last = s.selected;
      const Piece* next = s.neighbour;
      if (!last || !next) return "no selected piece";
      if (next->group == 0) return "the neighbour is loose";
      const int size = detail::GroupSize(b, next->group);
      if (size != want) return "the group holds " + count(size, "pieces");
      if (last->group != 0 || !last->selected || last->inPocket) return "the last piece is not a selected loose piece";
      if (selected != 1 || pocketed != 0) return count(selected, "selected, ") + count(pocketed, "in the pocket");
      if (!b.AtHome(last) || !b.AtHome(next)) return "the selected piece or its neighbour is off its place";
      // The neighbour, tried as the group's member, fits the selected
      // piece as a join would take it.
      const int zn = b.ZOf(next), zs = b.ZOf(last);
      if (b.TestTwo(zn, zs) == 0 || !b.RadiusTest(zn, zs) || !b.GlueTest(zn, zs))
        return "the selected piece does not lie in join position beside the group";
      return "";
    }
    case FrameState::kPocket300:
      if (pocketed != 300 || selected != 0) return count(pocketed, "in the pocket, ") + count(selected, "selected");
      return "";
    case FrameState::kShownAgain325: {
      if (b.regBr >= 2 || b.edgesOnly) return "the frame is not finished, or \"edges only\" is on";
      const int frame = b.gridOrder[0]->group;
      int inner = 0;
      for (const Piece* p : b.zOrder) {
        if (p->edge && (frame == 0 || p->group != frame)) return "an edge piece outside the frame";
        if (!p->edge && p->group != 0) return "an inner piece is grouped";
        inner += p->edge ? 0 : 1;
      }
      if (inner != 325 || s.fading.size() != 325u) return count(inner, "inner pieces");
      if (selected != 0 || pocketed != 0) return count(selected, "selected, ") + count(pocketed, "in the pocket");
      return "";
    }
    case FrameState::kSelection116:
      if (selected != 116 || pocketed != 0) return count(selected, "selected, ") + count(pocketed, "in the pocket");
      for (const Piece* p : b.zOrder)
        if (p->selected && p->group != 0) return "a selected piece is grouped";
      return "";
  }
  return "no such state";
}

}  // namespace benchenv
