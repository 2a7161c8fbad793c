// Every board a player can reach can be finished: a randomized player on
// the recording backend, over many boards (every cut from 3 to 15 along the
// short side of a landscape or portrait picture, rotation on and off, the
// fast collector on and off), drags and drops pieces and parts near their
// neighbours and far from them, onto the pocket and out of it, into the
// margins, turns them, draws bands, and uses the hint, the sort, edges
// only, the preview frame, the magnifier and save-and-resume, in random
// order. After every step (once the board has come to rest) it checks:
//  - regF, regBr, regCg and regFinishP equal a recount from the groups;
//  - every loose piece outside the pocket can be taken at some point of its
//    shape inside the play area: the topmost piece there is it, or belongs
//    to a part that can be moved off it;
//  - a part that cannot be moved (the finished frame, a locked part) lies
//    at home, and no two of them lie side by side unjoined;
//  - every counter and group id stays within what the grid allows.
// Then it solves the board from where it stands, with the mouse, and must
// reach the win.
//
// A second run plays random drops at 1024 x 768 with quick next grabs
// (RestJoinProperty, below): no board at rest with a free hand holds two
// parts in join position unjoined, and a finished picture is won once.
//
// JIGSAW_PROPERTY_BOARDS sets the number of boards (default 208: each cut,
// picture shape, rotation and fast-collector setting twice; 26 in a
// sanitized build, whose run is many times slower, so that it stays within
// the test's time limit). JIGSAW_PROPERTY_TRACE prints a stuck board's
// pieces.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "GAME/board/join_score.h"
#include "GAME/board/pocket.h"
#include "GAME/config/player_record.h"
#include "ST/pixel_tools.h"
#include "tests/support/board_env.h"
#include "tests/support/board_screen_env.h"

namespace {

using boardtest::Board;
using boardtest::Piece;

// ---- what the player can see and take

// (x, y) lies over the pocket: its open panel, or its button while closed.
bool OverPocket(const Board& b, int x, int y) { return b.pocket && b.pocket->PointInPocket(x, y); }
bool InPlayArea(const Board& b, int x, int y) {
  return x > b.playArea.TopLeft().x && x < b.playArea.BottomRight().x && y > b.playArea.TopLeft().y &&
         y < b.playArea.BottomRight().y;
}
// Points of p's shape (its cell, by its rotation), centre first.
std::vector<JST::iPOINT> PointsOf(const Piece* p) {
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
bool PickPoint(const Board& b, const Piece* p, JST::iPOINT* at) {
  for (JST::iPOINT q : PointsOf(p)) {
    if (!InPlayArea(b, q.x, q.y) || OverPocket(b, q.x, q.y) != (p->inPocket != 0)) continue;
    if (!GAMETOOLS::InsideObj(p->outline, int(p->pos.x), int(p->pos.y), q.x, q.y)) continue;
    const int z = b.WhoIn(q.x, q.y) - 1;
    if (z < 0) continue;
    const Piece* top = b.zOrder[size_t(z)];
    if (top == p || (p->group != 0 && top->group == p->group)) {
      *at = q;
      return true;
    }
  }
  return false;
}

// One board of the run.
struct BoardCase {
  int seed = 0;
  int cut = 3;          // pieces along the short side
  bool portrait = false;
  bool rotation = false;
  bool fast = false;
  std::string Name() const {
    std::ostringstream s;
    s << "seed " << seed << " cut " << cut << (portrait ? " portrait" : " landscape")
      << (rotation ? " rotation" : "") << (fast ? " fast-collector" : "");
    return s.str();
  }
};

class BoardProperty : public boardtest::BoardEnv {
 protected:
  void TearDown() override {
    input().EventMouseLkm(false);
    input().EventMouseRkm(false);
    EndFrame();
    BoardEnv::TearDown();
  }

  // ---- the board

  // A board just cut, in play, for a picture whose short side holds `cut`
  // pieces: 640 x 480 or 480 x 640, so cells are rarely square (small, so
  // that many boards are cut in a few seconds).
  Board& Start(const BoardCase& c) {
    const int w = c.portrait ? 480 : 640, h = c.portrait ? 640 : 480;
    picture_ = "prop_" + std::to_string(w) + "x" + std::to_string(h) + ".bmp";
    drawtest::WriteImage(picture_, w, h, 0xFF336699u);
    player_ = GAME::PUZZLE_PLAYER_PROFILE();
    player_.FastCollector = c.fast;
    board = std::make_unique<Board>(&game());
    Board& b = *board;
    b.Init(picture_.c_str(), c.cut, 0, &player_, c.rotation, 0.0f, 0);
    b.state = Board::kStateCutPending;
    b.Update(0, 0.0f);
    return b;
  }

  // One frame with the mouse at (x, y); `button`: 1 left down, -1 left up,
  // 2 a right click.
  int Step(int x, int y, int button = 0) {
    input().EventMouseMove(x, y);
    if (button == 1) input().EventMouseLkm(true);
    if (button == -1) input().EventMouseLkm(false);
    if (button == 2) input().EventMouseRkm(true);
    const int r = board->Update(0, 0.0f);
    EndFrame();
    // The right button comes up in the next frame's messages: a click the
    // frame saw go down, not a tap shorter than the frame.
    if (button == 2) input().EventMouseRkm(false);
    return r;
  }

  // Frames with no button until the board rests (no lift, glide, turn,
  // settling group or sliding pocket), at most `most`.
  void Settle(int most = 60) {
    game().timer.SetDelta(0.1f);
    for (int f = 0; f < most; ++f) {
      Step(restX_, restY_);
      if (Resting()) return;
    }
  }
  bool Resting() const {
    const Board& b = *board;
    if (b.glowGroup > 0 || (b.pocket && b.pocket->motion != PUZZLE_POCKET::kResting)) return false;
    for (const Piece* p : b.zOrder)
      if (p->shadowLevel != 0.0f || p->velocity.x != 0 || p->velocity.y != 0 || p->turnProgress > 0.0f ||
          (p->alpha != 0.0f && p->alpha != 1.0f))  // fading in or out (edges only) a piece does not join
        return false;
    return true;
  }

  bool Immovable(const Piece* p) const {
    return (p->group != 0 && board->IsFrameGroup(p->group)) || board->IsLockedPart(p);
  }

  // ---- the rules that must hold in every state

  // Empty when every rule holds, else what broke.
  std::string Broken() {
    const Board& b = *board;
    std::ostringstream why;
    const int n = int(b.gridOrder.size());
    // Counters from the groups.
    std::map<int, std::pair<int, bool>> groups;  // id: size, has an edge piece
    int loose = 0, looseEdges = 0;
    for (const Piece* p : b.gridOrder) {
      if (p->group == 0) {
        ++loose;
        looseEdges += p->edge ? 1 : 0;
      } else {
        auto& g = groups[p->group];
        ++g.first;
        g.second = g.second || p->edge;
      }
    }
    int edgeGroups = 0;
    for (const auto& [id, g] : groups) edgeGroups += g.second ? 1 : 0;
    const int parts = loose + int(groups.size());
    const int borderParts = looseEdges + edgeGroups;
    const int frameSize = borderParts < 2 && b.gridOrder[0]->group ? groups[b.gridOrder[0]->group].first : 0;
    if (b.regF != parts) why << "regF " << b.regF << " for " << parts << " parts; ";
    if (b.regBr != borderParts) why << "regBr " << b.regBr << " for " << borderParts << " border parts; ";
    if (b.regCg != n - parts) why << "regCg " << b.regCg << " for " << n - parts << " joins; ";
    if (b.regFinishP != frameSize) why << "regFinishP " << b.regFinishP << " for " << frameSize << "; ";
    // Counters within the grid's bounds.
    const GAME::CounterBounds most = GAME::CounterBoundsFor(n);
    if (b.cstr < 0 || b.cstr > b.regCg) why << "cstr " << b.cstr << " beyond the joins made; ";
    if (!groups.empty() && groups.rbegin()->first > b.cstr) why << "group id above cstr; ";
    if (b.regFastGlue < 0 || b.regFastGlue > b.regCg) why << "regFastGlue " << b.regFastGlue << "; ";
    if (b.regPf < 0 || b.regPf > most.speedPoints) why << "regPf " << b.regPf << "; ";
    if (b.regSc < 0 || b.regSc > most.score) why << "regSc " << b.regSc << "; ";
    if (b.regH < 0 || b.regH > most.hints) why << "regH " << b.regH << "; ";
    // Immovable parts lie at home (a locked one exactly; the finished frame
    // by its corner piece, within the pixel its move home truncates), and
    // none lies beside another unjoined.
    const Piece* corner = b.gridOrder[0];
    if (b.IsFrameGroup(corner->group) && !(corner->turnProgress > 0.0f)) {
      const JST::iPOINT h = b.HomePoint(corner);
      if (corner->rotation != 0 || std::abs(corner->pos.x - float(h.x)) >= 1.0f ||
          std::abs(corner->pos.y - float(h.y)) >= 1.0f)
        why << "the finished frame off home; ";
    }
    for (const Piece* p : b.gridOrder) {
      if (!Immovable(p)) continue;
      if (!b.IsFrameGroup(p->group) && !(p->turnProgress > 0.0f) && !b.AtHome(p))
        why << "locked piece (" << p->row << "," << p->column << ") off home; ";
      for (const Piece* q : b.gridOrder) {
        if (q == p || !Immovable(q) || (q->group != 0 && q->group == p->group)) continue;
        if (std::abs(p->row - q->row) + std::abs(p->column - q->column) == 1)
          why << "immovable (" << p->row << "," << p->column << ") and (" << q->row << "," << q->column
              << ") apart" << (b.IsFrameGroup(p->group) ? " (frame)" : "") << " at " << p->pos.x << "," << p->pos.y
              << " and " << q->pos.x << "," << q->pos.y << " rot " << p->rotation << q->rotation << " alpha "
              << p->alpha << "," << q->alpha << "; ";
      }
    }
    // Every loose piece outside the pocket can be taken, or a movable part
    // lies over it. Edges only hides the inner ones by the player's choice.
    // A part that can be moved is likewise in reach at one of its pieces at
    // least (checked after the loose pieces).
    std::map<int, std::pair<bool, bool>> partReach;  // id: some point seen, some point reachable
    for (const Piece* p : b.gridOrder) {
      if (p->group == 0 || p->inPocket || Immovable(p)) continue;
      auto& r = partReach[p->group];
      for (JST::iPOINT q : PointsOf(p)) {
        if (r.second) break;
        if (!InPlayArea(*board, q.x, q.y) || OverPocket(*board, q.x, q.y)) continue;
        if (!GAMETOOLS::InsideObj(p->outline, int(p->pos.x), int(p->pos.y), q.x, q.y)) continue;
        r.first = true;
        const int z = b.WhoIn(q.x, q.y) - 1;
        if (z < 0) continue;
        const Piece* top = b.zOrder[size_t(z)];
        r.second = top->group == p->group || !Immovable(top);
      }
    }
    for (const auto& [id, r] : partReach)
      if (r.first && !r.second) why << "part " << id << " cannot be taken, under an immovable part; ";
    for (const Piece* p : b.gridOrder) {
      if (p->group != 0 || p->inPocket || (b.edgesOnly && !p->edge)) continue;
      bool reachable = false;
      bool anyPoint = false;
      for (JST::iPOINT q : PointsOf(p)) {
        if (!InPlayArea(*board, q.x, q.y) || OverPocket(*board, q.x, q.y)) continue;
        if (!GAMETOOLS::InsideObj(p->outline, int(p->pos.x), int(p->pos.y), q.x, q.y)) continue;
        anyPoint = true;
        const int z = b.WhoIn(q.x, q.y) - 1;
        if (z < 0) continue;
        const Piece* top = b.zOrder[size_t(z)];
        if (top == p || !Immovable(top)) {
          reachable = top == p ? !b.IsLockedPart(p) : true;
          if (reachable) break;
        }
      }
      if (anyPoint && !reachable) {
        const int z = b.WhoIn(int(p->pos.x), int(p->pos.y)) - 1;
        const Piece* top = z >= 0 ? b.zOrder[size_t(z)] : nullptr;
        why << "loose piece (" << p->row << "," << p->column << ")" << (b.IsLockedPart(p) ? " locked" : "")
            << " cannot be taken";
        if (top && top != p)
          why << ", under " << (b.IsFrameGroup(top->group) ? "the finished frame" : "a locked part");
        why << "; ";
      }
    }
    return why.str();
  }

  // ---- the randomized player

  int RandIn(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  Piece* AnyPiece() { return board->gridOrder[size_t(RandIn(0, int(board->gridOrder.size()) - 1))]; }

  // Drags from `from` to `to` in a few frames.
  void Drag(JST::iPOINT from, JST::iPOINT to, int frames = 3) {
    game().timer.SetDelta(0.02f);
    Step(from.x, from.y, 1);
    for (int f = 1; f <= frames; ++f)
      Step(from.x + (to.x - from.x) * f / frames, from.y + (to.y - from.y) * f / frames);
    Step(to.x, to.y, -1);
  }
  // The screen offset from grid piece b to grid piece a when a's part lies
  // at rotation r beside b.
  static JST::iPOINT Beside(const Piece* a, const Piece* b, int r) {
    int x = (a->column - b->column) * b->cellW, y = (a->row - b->row) * b->cellH;
    for (int k = 0; k < r; ++k) {
      const int t = x;
      x = -y;
      y = t;
    }
    return JST::iPOINT(x, y);
  }

  // One random action of a player; `resume`: save and resume may be one
  // (it replaces the board).
  void Act(bool resume = true) {
    Board& b = *board;
    const int what = RandIn(0, 19);
    Piece* p = AnyPiece();
    JST::iPOINT at;
    switch (what) {
      case 0:
      case 1:
      case 2:
      case 3:
      case 4: {  // a part dropped near a grid neighbour, a few pixels off
        if (!PickPoint(*board, p, &at)) break;
        std::vector<Piece*> near;
        for (Piece* q : b.gridOrder)
          if (std::abs(q->row - p->row) + std::abs(q->column - p->column) == 1) near.push_back(q);
        const Piece* q = near[size_t(RandIn(0, int(near.size()) - 1))];
        const JST::iPOINT off = Beside(p, q, q->rotation);
        const int jitter = RandIn(0, 3) == 0 ? 14 : 7;
        const JST::iPOINT to(int(q->pos.x) + off.x + RandIn(-jitter, jitter) + (at.x - int(p->pos.x)),
                             int(q->pos.y) + off.y + RandIn(-jitter, jitter) + (at.y - int(p->pos.y)));
        Drag(at, to);
        break;
      }
      case 5:
      case 6: {  // far: anywhere on the screen, margins and panels included
        if (!PickPoint(*board, p, &at)) break;
        Drag(at, JST::iPOINT(RandIn(5, 1019), RandIn(5, 763)));
        break;
      }
      case 7: {  // near its home
        if (!PickPoint(*board, p, &at)) break;
        const JST::iPOINT h = b.HomePoint(p);
        Drag(at, JST::iPOINT(h.x + RandIn(-30, 30) + (at.x - int(p->pos.x)), h.y + RandIn(-30, 30) + (at.y - int(p->pos.y))));
        break;
      }
      case 8: {  // onto the pocket
        if (!PickPoint(*board, p, &at)) break;
        Drag(at, JST::iPOINT(RandIn(10, 60), RandIn(10, 60)));
        break;
      }
      case 9: {  // the pocket's button; with it open, a pocketed piece out
        Step(32, 32, 1);
        Step(32, 32, -1);
        Settle();
        if (b.pocket && b.pocket->open)
          for (Piece* q : b.gridOrder)
            if (q->inPocket && RandIn(0, 1) && PickPoint(*board, q, &at)) {
              Drag(at, JST::iPOINT(RandIn(650, 900), RandIn(500, 700)));
              break;
            }
        break;
      }
      case 10:
      case 11: {  // a quarter turn
        if (!PickPoint(*board, p, &at)) break;
        Step(at.x, at.y, 2);
        break;
      }
      case 12: {  // a band from an empty spot, then maybe a drag of it
        const JST::iPOINT s(RandIn(60, 960), RandIn(60, 700));
        if (b.WhoIn(s.x, s.y) != 0) break;
        Drag(s, JST::iPOINT(RandIn(60, 960), RandIn(60, 700)), 2);
        for (Piece* q : b.gridOrder)
          if (q->selected && PickPoint(*board, q, &at)) {
            Drag(at, JST::iPOINT(at.x + RandIn(-100, 100), at.y + RandIn(-100, 100)));
            break;
          }
        break;
      }
      case 13:
        b.Help();
        break;
      case 14:
        if (RandIn(0, 2) == 0) b.Sort();
        break;
      case 15:
        b.SetBorder();
        break;
      case 16:
        b.bShowLitleFrame();
        break;
      case 17:
        b.SetMagnifer();
        break;
      case 18:
      case 19:
        if (resume && RandIn(0, 2) == 0) SaveAndResume();
        break;
    }
    Settle();
  }

  void SaveAndResume() {
    if (board->SavePuzzleState("./", 0) != Board::kSaveWritten) return;
    std::string path = board->savePath;
    board = std::make_unique<Board>(&game());
    ASSERT_EQ(board->LoadPuzzleState(path.data(), &player_, 0), Board::kLoadOk);
  }

  // ---- the solver: every part brought home, upright, by the mouse

  bool NearHome(const Piece* p) const {
    const JST::iPOINT h = board->HomePoint(p);
    return p->rotation == 0 && std::abs(p->pos.x - float(h.x)) < 1.5f && std::abs(p->pos.y - float(h.y)) < 1.5f;
  }

  // Undoes what stands between the player and the pieces: the magnifier,
  // edges only, a selection, the pocket (emptied onto the board).
  void ClearTools() {
    Board& b = *board;
    if (b.magnifierOn) b.SetMagnifer();
    if (b.edgesOnly) b.SetBorder();
    if (b.showLitleFrame) b.bShowLitleFrame();
    b.ResetAllocation();
    bool pocketed = false;
    for (const Piece* p : b.gridOrder) pocketed = pocketed || p->inPocket;
    if (pocketed && !b.pocket->open) {
      Step(32, 32, 1);
      Step(32, 32, -1);
      Settle();
    }
    JST::iPOINT at;
    for (Piece* p : b.gridOrder) {
      if (!p->inPocket) continue;
      if (PickPoint(*board, p, &at)) {
        Drag(at, JST::iPOINT(RandIn(700, 900), RandIn(520, 690)));
        Settle();
      } else if (std::getenv("JIGSAW_PROPERTY_TRACE")) {
        for (JST::iPOINT q : PointsOf(p))
          std::printf("pocketed (%d,%d) point %d,%d over %d inside %d who %d open %d\n", p->row, p->column, q.x, q.y,
                      int(OverPocket(*board, q.x, q.y)), int(GAMETOOLS::InsideObj(p->outline, int(p->pos.x), int(p->pos.y), q.x, q.y)),
                      b.WhoIn(q.x, q.y), int(b.pocket->open));
      }
    }
    if (b.pocket->open) {
      Step(32, 32, 1);
      Step(32, 32, -1);
      Settle();
    }
  }

  // Turns p's part to rotation r with right clicks; false when it cannot.
  bool TurnTo(const Piece* p, int r) {
    for (int k = 0; k < 4 && p->rotation != r; ++k) {
      JST::iPOINT at;
      if (!PickPoint(*board, p, &at)) return false;
      Step(at.x, at.y, 2);
      Settle();
    }
    return p->rotation == r;
  }

  // Brings the part of p so that p lies at `target`; false when no pick
  // takes it.
  bool Bring(const Piece* p, JST::iPOINT target) {
    // A selection moves whole and never joins: the player lets it go.
    if (p->selected) board->ResetAllocation();
    JST::iPOINT at;
    if (!PickPoint(*board, p, &at)) return false;
    const JST::iPOINT to(at.x + target.x - int(p->pos.x), at.y + target.y - int(p->pos.y));
    if (to.x < 0 || to.y < 0 || to.x > 1023 || to.y > 767 || OverPocket(*board, to.x, to.y)) return false;
    const JST::fPOINT before = p->pos;
    Drag(at, to, 2);
    Settle();
    if (std::getenv("JIGSAW_PROPERTY_TRACE"))
      std::printf("bring (%d,%d) from %.1f,%.1f via %d,%d to %d,%d: now %.1f,%.1f regF %d hint %d mag %d\n", p->row,
                  p->column, before.x, before.y, at.x, at.y, to.x, to.y, p->pos.x, p->pos.y, board->regF,
                  int(board->hintShown), int(board->magnifierOn));
    return true;
  }

  // Solves the board from where it stands; true at the win. Each part in
  // turn is turned upright and dropped with its pieces on their home
  // points, where it joins whatever lies home beside it (the finished frame
  // and locked parts lie there already); a part that cannot be taken now is
  // tried again once the others have moved off it.
  bool Solve(std::string* why) {
    Board& b = *board;
    ClearTools();
    // A round may bring nothing because of what the player did on the way
    // (the pocket opened over the picture); two idle rounds end it.
    int drops = 0;
    for (int round = 0, idle = 0; round < 12 && b.regF > 1 && idle < 2; ++round) {
      bool moved = false;
      for (const Piece* a : b.gridOrder) {
        if (Immovable(a) || NearHome(a)) continue;
        if (a->rotation != 0 && !(b.rotation && TurnTo(a, 0))) continue;
        if (Bring(a, b.HomePoint(a))) moved = true;
        if (b.regF <= 1) break;
        // Now and then the player does something else on the way, late in
        // the game as well; the rules hold after every step.
        const bool acted = RandIn(0, 5) == 0;
        if (acted) Act(false);
        // The rules are checked after each such step, and after every
        // eighth drop of the solver's own (each drop's check costs a scan
        // of the loose pieces).
        if (!acted && ++drops % 8 != 0) continue;
        if (const std::string broken = Broken(); !broken.empty()) {
          *why = broken;
          return false;
        }
        if (b.regF <= 1) break;
      }
      ClearTools();
      idle = moved ? 0 : idle + 1;
    }
    if (b.regF > 1) {
      if (std::getenv("JIGSAW_PROPERTY_TRACE")) {
        std::printf("preview %d magnifier %d hint %d band %d held %d pocket open %d\n", int(b.showLitleFrame),
                    int(b.magnifierOn), int(b.hintShown), int(b.bandActive), b.held, int(b.pocket->open));
        for (const Piece* p : b.gridOrder)
          std::printf("(%d,%d) selected %d locked %d\n", p->row, p->column, int(p->selected), int(p->locked));
        for (const Piece* p : b.gridOrder)
          for (const Piece* q : b.gridOrder)
            if (p->group == 0 && q != p && std::abs(p->row - q->row) + std::abs(p->column - q->column) == 1)
              std::printf("pair (%d,%d)-(%d,%d): two %d radius %d glue %d turn %.2f %.2f alpha %.9f %.9f edges %d\n",
                          p->row, p->column, q->row, q->column, b.TestTwo(b.ZOf(p), b.ZOf(q)),
                          b.RadiusTest(b.ZOf(p), b.ZOf(q)), b.GlueTest(b.ZOf(p), b.ZOf(q)), p->turnProgress,
                          q->turnProgress, p->alpha, q->alpha, int(b.edgesOnly));
        for (const Piece* p : b.gridOrder) {
          JST::iPOINT at;
          const bool pick = PickPoint(*board, p, &at);
          std::printf("(%d,%d) g%d rot %d pos %.1f,%.1f home %d,%d cell %dx%d lock %d pocket %d alpha %.2f pick %d\n",
                      p->row, p->column, p->group, p->rotation, p->pos.x, p->pos.y, b.HomePoint(p).x,
                      b.HomePoint(p).y, p->cellW, p->cellH, int(p->locked), p->inPocket, p->alpha, int(pick));
        }
      }
      *why = "stuck at regF " + std::to_string(b.regF) + ": " + Broken();
      return false;
    }
    return b.winSparkle != Board::kIndexIdle;
  }

  // The whole run of one board: "" when it passed.
  std::string Run(const BoardCase& c, int actions) {
    rng_.seed(unsigned(c.seed));
    game().random.Seed(float(c.seed));
    Start(c);
    for (int k = 0; k < actions; ++k) {
      Act();
      if (board->regF <= 1) break;
      const std::string broken = Broken();
      if (!broken.empty()) return "after action " + std::to_string(k) + ": " + broken;
    }
    std::string why;
    if (board->regF > 1 && !Solve(&why)) return "solve: " + why;
    if (board->winSparkle == Board::kIndexIdle) return "solved without the win";
    std::remove("1.pzl");
    board->savePath.clear();
    return "";
  }

  std::mt19937 rng_;
  std::string picture_;
  GAME::PUZZLE_PLAYER_PROFILE player_;
  // Where the pointer rests between actions: a corner of the play area.
  int restX_ = 1000, restY_ = 740;
};

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int kDefaultBoards = 26;
#else
constexpr int kDefaultBoards = 208;
#endif

int Boards() {
  const char* v = std::getenv("JIGSAW_PROPERTY_BOARDS");
  const int n = v ? std::atoi(v) : 0;
  return n > 0 ? n : kDefaultBoards;
}

TEST_F(BoardProperty, EveryBoardAPlayerCanReachCanBeFinished) {
  const int boards = Boards();
  std::vector<std::string> failed;
  for (int k = 0; k < boards; ++k) {
    BoardCase c;
    c.seed = k + 1;
    // 13 cuts against 8 settings: every pairing once in 104 boards.
    c.cut = 3 + k % 13;
    c.portrait = k % 2 == 1;
    c.rotation = (k / 2) % 2 == 1;
    c.fast = (k / 4) % 2 == 1;
    const std::string result = Run(c, 16);
    if (!result.empty()) failed.push_back(c.Name() + ": " + result);
  }
  for (const std::string& f : failed) ADD_FAILURE() << f;
  EXPECT_TRUE(failed.empty()) << failed.size() << " of " << boards << " boards failed";
}

// ---- no board at rest holds two parts in join position unjoined

// A picture of the join-at-rest run and the pieces along its short side.
struct RestCase {
  int w = 880, h = 660, cut = 3;
  std::string Name() const {
    return "picture " + std::to_string(w) + "x" + std::to_string(h) + " cut " + std::to_string(cut);
  }
};

// A randomized player on a board in play at 1024 x 768 with the play
// panel's top edge 61 pixels above the foot: it picks parts with the mouse,
// carries them over a few frames and lets them go on the panel, over the
// table's edge, beside their places (a few pixels off, within the join band
// and just outside it), beside a neighbour where it lies, into the pocket
// and out of it, and takes the next part 0 to 20 frames later, while the
// last still slides or its shadow still comes down. After every frame in
// which the hand is free and the board at rest, it checks that no two
// parts on the table lie in join position unjoined, and that every piece on
// the table is in sight; a board that does not come to rest is a failure.
class RestJoinProperty : public boardtest::BoardScreenEnv {
 protected:
  static constexpr int kW = 1024, kH = 768, kPanelTop = kH - 61;
  static constexpr float kDt = 0.02f;  // 50 frames a second

  // ---- frames and checks

  // One frame with the mouse at (x, y) (button as Step); then the checks,
  // when the hand is free and the board at rest.
  int Frame(int x, int y, int button = 0) {
    Board& b = *board;
    game().timer.SetDelta(kDt);
    before_.clear();
    for (const Piece* p : b.gridOrder) before_.push_back(p->pos);
    const int r = Step(std::clamp(x, 0, kW - 1), std::clamp(y, 0, kH - 1), button);
    if (r == Board::kResultSolved) solved_ = true;
    if (r == Board::kResultLevelWon) {
      ++won_;
      if (!solved_) Fail("the level ended with no solved frame before it");
    }
    moved_ = false;
    for (size_t k = 0; k < before_.size() && !moved_; ++k)
      moved_ = b.gridOrder[k]->pos.x != before_[k].x || b.gridOrder[k]->pos.y != before_[k].y;
    if (AtRest()) {
      ++checks_;
      if (const std::string why = Broken(); !why.empty()) Fail(why);
    }
    return r;
  }
  // At rest as the board reads it: the hand free, no piece raised, gliding
  // or turning, and none moved in the last frame.
  bool AtRest() const {
    const Board& b = *board;
    if (b.held != 0 || b.bandActive || moved_) return false;
    for (const Piece* p : b.gridOrder)
      if (p->shadowLevel != 0.0f || p->velocity.x != 0 || p->velocity.y != 0 || p->turnProgress > 0.0f) return false;
    return true;
  }
  // Frames with the mouse where it is until the board rests; a board that
  // does not rest within 10 s is a failure, with the pieces still raised
  // or moving.
  void Rest() {
    for (int f = 0; f < 500; ++f) {
      Frame(mouse_.x, mouse_.y);
      if (AtRest()) return;
    }
    std::ostringstream why;
    why << "no rest within 10 s:";
    for (const Piece* p : board->gridOrder)
      if (p->shadowLevel != 0.0f || p->velocity.x != 0 || p->velocity.y != 0)
        why << " (" << p->row << "," << p->column << ") raised " << p->shadowLevel << " velocity " << p->velocity.x
            << "," << p->velocity.y << ";";
    Fail(why.str());
  }
  void Wait(int frames) {
    for (int f = 0; f < frames && failure_.empty(); ++f) Frame(mouse_.x, mouse_.y);
  }

  // Two grid neighbours in join position, by the board's own tests.
  bool InJoinPosition(int zp, int zq) const {
    const Board& b = *board;
    return b.TestTwo(zp, zq) != 0 && b.RadiusTest(zp, zq) && b.GlueTest(zp, zq);
  }
  // Empty when the board at rest keeps the rules, else what broke.
  std::string Broken() const {
    const Board& b = *board;
    std::vector<int> z(b.gridOrder.size(), -1);
    for (size_t k = 0; k < b.zOrder.size(); ++k) {
      const Piece* p = b.zOrder[k];
      z[size_t(p->row * b.cols + p->column)] = int(k);
    }
    std::ostringstream why;
    auto name = [](const Piece* p) {
      std::ostringstream o;
      o << "(" << p->row << "," << p->column << ") at " << p->pos.x << "," << p->pos.y << " group " << p->group;
      return o.str();
    };
    for (size_t k = 0; k < b.gridOrder.size(); ++k) {
      const Piece* p = b.gridOrder[k];
      if (p->inPocket) continue;
      if (p->pos.x < 0 || p->pos.x >= kW || p->pos.y < 0 || p->pos.y >= kH) why << "out of sight: " << name(p) << "; ";
      // The neighbour to the right and the one below.
      for (const size_t n : {p->column + 1 < b.cols ? k + 1 : k, k + size_t(b.cols)}) {
        if (n == k || n >= b.gridOrder.size()) continue;
        const Piece* q = b.gridOrder[n];
        if (q->inPocket || (p->group != 0 && p->group == q->group)) continue;
        if (InJoinPosition(z[k], z[n]) || InJoinPosition(z[n], z[k]))
          why << "in join position unjoined: " << name(p) << " and " << name(q) << "; ";
      }
    }
    return why.str();
  }
  void Fail(const std::string& why) {
    if (!failure_.empty()) return;
    std::ostringstream o;
    o << "step " << step_ << " (" << what_ << "): " << why;
    failure_ = o.str();
  }

  // ---- the player

  int RandIn(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  Piece* At(int row, int col) { return board->gridOrder[size_t(row * board->cols + col)]; }
  bool Movable(const Piece* p) const { return !(p->group != 0 && board->IsFrameGroup(p->group)); }

  // Picks the part at `at` (the mouse comes there first), carries it in a
  // few frames so that the mouse ends at `to`, and lets go.
  void Drag(JST::iPOINT at, JST::iPOINT to) {
    Frame(at.x, at.y);
    Frame(at.x, at.y, 1);
    const int frames = RandIn(2, 5);
    for (int f = 1; f < frames; ++f) Frame(at.x + (to.x - at.x) * f / frames, at.y + (to.y - at.y) * f / frames);
    mouse_ = JST::iPOINT(std::clamp(to.x, 0, kW - 1), std::clamp(to.y, 0, kH - 1));
    Frame(mouse_.x, mouse_.y, -1);
  }
  // Carries p's part, picked at `at`, so that p lies at `target`.
  void Bring(const Piece* p, JST::iPOINT at, JST::iPOINT target) {
    Drag(at, JST::iPOINT(at.x + target.x - int(p->pos.x), at.y + target.y - int(p->pos.y)));
  }
  // An offset of `d` pixels along one axis and up to 2 along the other.
  JST::iPOINT Off(int d) {
    const int s = RandIn(0, 1) ? d : -d, t = RandIn(-2, 2);
    return RandIn(0, 1) ? JST::iPOINT(s, t) : JST::iPOINT(t, s);
  }
  // A distance from a join: a few pixels, within the join band, just
  // outside it.
  int Near() {
    switch (RandIn(0, 2)) {
      case 0:
        return RandIn(0, 3);
      case 1:
        return RandIn(4, 9);
      default:
        return RandIn(10, 14);
    }
  }
  void Toggle() {
    what_ = "the pocket's button";
    mouse_ = JST::iPOINT(32, 32);
    Frame(32, 32);
    Frame(32, 32, 1);
    Frame(32, 32, -1);
  }
  // Frames until the pocket's panel has slid to its end.
  void PocketStill() {
    for (int f = 0; f < 100 && board->pocket->motion != PUZZLE_POCKET::kResting && failure_.empty(); ++f)
      Frame(mouse_.x, mouse_.y);
  }
  // A movable part's piece where a pick takes it: in the pocket or not.
  Piece* Pickable(bool inPocket, JST::iPOINT* at) {
    const Board& b = *board;
    std::vector<Piece*> all(b.gridOrder.begin(), b.gridOrder.end());
    std::shuffle(all.begin(), all.end(), rng_);
    for (Piece* p : all)
      if ((p->inPocket != 0) == inPocket && Movable(p) && PickPoint(b, p, at)) return p;
    return nullptr;
  }

  // Lays A at its place, lets its right neighbour B go on the panel under
  // B's place, and takes the next, C, to its place while B still slides: a
  // bottom row of three where the push back brings B up to its place
  // while C is held.
  void QuickNextGrab() {
    Board& b = *board;
    const int row = b.rows - 1, col = RandIn(0, b.cols - 3);
    Piece* a = At(row, col);
    Piece* bp = At(row, col + 1);
    Piece* c = At(row, col + 2);
    JST::iPOINT at;
    for (const Piece* p : {a, bp, c})
      if (p->group != 0 || p->inPocket) return;
    what_ = "quick next grab at row " + std::to_string(row) + " column " + std::to_string(col);
    if (!PickPoint(b, a, &at)) return;
    Bring(a, at, b.HomePoint(a));
    Rest();
    if (bp->group != 0 || c->group != 0 || !PickPoint(b, bp, &at)) return;
    Drag(at, JST::iPOINT(b.HomePoint(bp).x + at.x - int(bp->pos.x), RandIn(kPanelTop + 5, kH - 5)));
    // Its shadow comes down, then it slides up off the panel; C is taken
    // as it slides (a quarter of a second after the drop at 50 frames a
    // second), so that the slide ends while C is held.
    const JST::fPOINT dropped = bp->pos;
    for (int f = 0; f < 30 && failure_.empty() && bp->pos.y == dropped.y; ++f) Frame(mouse_.x, mouse_.y);
    Wait(RandIn(0, 4));
    if (c->group != 0 || !PickPoint(b, c, &at)) return;
    Bring(c, at, b.HomePoint(c));
  }

  // One random step of the player.
  void Act() {
    Board& b = *board;
    const int kind = RandIn(0, 16);
    JST::iPOINT at;
    if (kind >= 15) {
      QuickNextGrab();
      return;
    }
    if (kind == 14) {
      Toggle();
      return;
    }
    if (kind == 13) {  // a piece out of the open pocket
      Piece* p = b.pocket && b.pocket->open ? Pickable(true, &at) : nullptr;
      if (!p) return;
      what_ = "(" + std::to_string(p->row) + "," + std::to_string(p->column) + ") out of the pocket";
      const JST::iPOINT h = b.HomePoint(p), d = Off(Near());
      if (RandIn(0, 1))
        Bring(p, at, JST::iPOINT(h.x + d.x, h.y + d.y));
      else
        Drag(at, JST::iPOINT(RandIn(b.pocket->InnerWidth() + 60, kW - 60), RandIn(200, kPanelTop - 20)));
      return;
    }
    Piece* p = Pickable(false, &at);
    if (!p) return;
    std::ostringstream w;
    w << "(" << p->row << "," << p->column << ") group " << p->group << " from " << p->pos.x << "," << p->pos.y;
    const JST::iPOINT h = b.HomePoint(p);
    switch (kind) {
      case 0:
      case 1: {  // on the panel, under its place or anywhere
        const int x = RandIn(0, 1) ? h.x + at.x - int(p->pos.x) + RandIn(-20, 20) : RandIn(80, kW - 5);
        w << " on the panel";
        what_ = w.str();
        Drag(at, JST::iPOINT(x, RandIn(kPanelTop + 2, kH - 2)));
        break;
      }
      case 2: {  // over the table's edge
        JST::iPOINT to(RandIn(0, 4), RandIn(100, kH - 1));
        if (RandIn(0, 2) == 0) to.x = kW - 1 - to.x;
        if (RandIn(0, 3) == 0) to = JST::iPOINT(RandIn(120, kW - 1), RandIn(0, 4));
        w << " over the edge at " << to.x << "," << to.y;
        what_ = w.str();
        Drag(at, to);
        break;
      }
      case 3:
      case 4:
      case 5:
      case 6: {  // beside its place
        const JST::iPOINT d = Off(Near());
        w << " beside its place by " << d.x << "," << d.y;
        what_ = w.str();
        Bring(p, at, JST::iPOINT(h.x + d.x, h.y + d.y));
        break;
      }
      case 7:
      case 8:
      case 9:
      case 10: {  // beside a neighbour where it lies
        std::vector<const Piece*> near;
        for (const Piece* q : b.gridOrder)
          if (std::abs(q->row - p->row) + std::abs(q->column - p->column) == 1 && !q->inPocket &&
              (q->group == 0 || q->group != p->group))
            near.push_back(q);
        if (near.empty()) return;
        const Piece* q = near[size_t(RandIn(0, int(near.size()) - 1))];
        const JST::iPOINT d = Off(Near());
        const JST::iPOINT to(int(q->pos.x) + (p->column - q->column) * q->cellW + d.x,
                             int(q->pos.y) + (p->row - q->row) * q->cellH + d.y);
        w << " beside (" << q->row << "," << q->column << ") by " << d.x << "," << d.y;
        what_ = w.str();
        Bring(p, at, to);
        break;
      }
      case 11: {  // anywhere on the table
        w << " on the table";
        what_ = w.str();
        Drag(at, JST::iPOINT(RandIn(80, kW - 10), RandIn(80, kPanelTop - 10)));
        break;
      }
      default: {  // into the pocket: its open panel, or its button
        JST::iPOINT to(32, 32);
        if (b.pocket && b.pocket->open)
          to = JST::iPOINT(RandIn(10, b.pocket->InnerWidth() - 10), RandIn(10, b.pocket->InnerHeight() - 10));
        w << " into the pocket";
        what_ = w.str();
        Drag(at, to);
        break;
      }
    }
  }

  // ---- to the end

  // Lays every part at or near its place, in random order, the next taken
  // at once or a few frames later, the pocket emptied first: a first part
  // anywhere, then each time a random part that has a piece beside one of
  // the laid ones (so that each joins as it is laid, and no loose piece
  // laid at its place lies over one still to come); then waits for the win.
  void Finish() {
    Board& b = *board;
    what_ = "finishing";
    JST::iPOINT at;
    // The pocket emptied onto the table beside it (its panel may cover
    // the places).
    bool pocketed = false;
    for (const Piece* p : b.gridOrder) pocketed = pocketed || p->inPocket;
    // A loose piece on the table where the open pocket lies is found
    // before the pocket's pieces under it: the player moves those off
    // first, with the pocket shut.
    if (pocketed && b.pocket->open) Toggle();
    PocketStill();
    for (Piece* p : b.gridOrder) {
      if (!pocketed || p->group != 0 || p->inPocket || p->pos.x > float(b.pocket->Width() + p->cellW) ||
          p->pos.y > float(b.pocket->Height() + p->cellH) || !PickPoint(b, p, &at))
        continue;
      Drag(at, JST::iPOINT(RandIn(b.pocket->Width() + p->cellW, kW - 30), RandIn(60, kPanelTop - 20)));
      Wait(RandIn(0, 3));
    }
    if (pocketed) Toggle();
    PocketStill();
    for (int k = 0, idle = 0; k < 2 * int(b.gridOrder.size()) && pocketed && idle < 3; ++k) {
      Piece* p = Pickable(true, &at);
      if (!p) {
        // One lies over another until the shadow of the one taken out is
        // down.
        ++idle;
        Rest();
        continue;
      }
      idle = 0;
      Drag(at, JST::iPOINT(RandIn(b.pocket->Width() + p->cellW, kW - 30), RandIn(60, kPanelTop - 20)));
      Wait(RandIn(0, 3));
    }
    if (b.pocket->open) Toggle();
    PocketStill();
    Rest();
    // The laid part: the finished frame, or the first part laid.
    const Piece* laid = b.gridOrder[0]->group != 0 && b.IsFrameGroup(b.gridOrder[0]->group) ? b.gridOrder[0] : nullptr;
    auto isLaid = [&laid](const Piece* p) {
      return laid && (p == laid || (laid->group != 0 && p->group == laid->group));
    };
    const int most = 4 * int(b.gridOrder.size());
    size_t idle = 0;
    for (int tries = 0; tries < most && b.regF > 1 && failure_.empty(); ++tries) {
      std::vector<Piece*> next;
      for (Piece* p : b.gridOrder) {
        if (isLaid(p) || !Movable(p) || p->inPocket) continue;
        bool beside = !laid;
        for (const Piece* q : b.gridOrder)
          beside = beside || (isLaid(q) && std::abs(q->row - p->row) + std::abs(q->column - p->column) == 1);
        if (beside && PickPoint(b, p, &at)) next.push_back(p);
      }
      if (next.empty()) {
        // A part just joined lies over the rest until its shadow is down;
        // at rest, a loose piece over them is laid at its own place.
        if (idle++ == 0) {
          Rest();
          continue;
        }
        for (Piece* p : b.gridOrder)
          if (!isLaid(p) && Movable(p) && !p->inPocket && PickPoint(b, p, &at)) next.push_back(p);
        if (next.empty() || idle > b.gridOrder.size()) break;
      } else {
        idle = 0;
      }
      Piece* p = next[size_t(RandIn(0, int(next.size()) - 1))];
      PickPoint(b, p, &at);
      // Its place as the laid part lies now (a join where a part comes to
      // rest may have moved it a few pixels), a few pixels off.
      JST::iPOINT h = b.HomePoint(p);
      for (const Piece* q : b.gridOrder)
        if (isLaid(q) && std::abs(q->row - p->row) + std::abs(q->column - p->column) == 1) {
          h = JST::iPOINT(int(std::lround(q->pos.x)) + (p->column - q->column) * q->cellW,
                          int(std::lround(q->pos.y)) + (p->row - q->row) * q->cellH);
          break;
        }
      ++step_;
      what_ = "finishing: (" + std::to_string(p->row) + "," + std::to_string(p->column) + ") to its place";
      Bring(p, at, JST::iPOINT(h.x + RandIn(-3, 3), h.y + RandIn(-3, 3)));
      if (!laid) laid = p;
      Wait(RandIn(0, 3));
    }
    Rest();
    what_ = "the win";
    if (b.regF != 1) {
      std::ostringstream why;
      why << "unfinished: " << b.regF << " parts left:";
      for (const Piece* p : b.gridOrder) {
        const JST::iPOINT h = b.HomePoint(p);
        if (std::abs(p->pos.x - float(h.x)) > 6.0f || std::abs(p->pos.y - float(h.y)) > 6.0f || p->group == 0)
          why << " (" << p->row << "," << p->column << ") group " << p->group << " at " << p->pos.x << ","
              << p->pos.y << " place " << h.x << "," << h.y << (p->inPocket ? " pocketed" : "")
              << (PickPoint(b, p, &at) ? "" : " out of reach") << ";";
      }
      Fail(why.str());
    }
    for (int f = 0; f < 600 && won_ == 0 && failure_.empty(); ++f) Frame(-100, -100);
    Wait(50);
    if (!solved_) Fail("no solved frame");
    if (won_ != 1) Fail("the level ended " + std::to_string(won_) + " times");
  }

  // One sequence: "" when it kept the rules.
  std::string Run(const RestCase& c, int seed, int steps, bool finish) {
    rng_.seed(unsigned(seed));
    game().random.Seed(float(seed));
    failure_.clear();
    what_ = "the cut";
    step_ = 0;
    checks_ = 0;
    won_ = 0;
    solved_ = false;
    mouse_ = JST::iPOINT(kW - 20, kPanelTop - 20);
    CutPicture(c.w, c.h, c.cut, kPanelTop);
    Rest();
    for (step_ = 1; step_ <= steps && failure_.empty() && board->regF > 1; ++step_) {
      Act();
      // The next part taken at once, a few frames later, or at rest.
      if (RandIn(0, 3) == 0)
        Rest();
      else
        Wait(RandIn(0, 20));
    }
    if (failure_.empty()) Rest();
    if (finish && failure_.empty()) Finish();
    if (failure_.empty() && checks_ == 0) Fail("never at rest");
    board.reset();
    return failure_;
  }

  std::mt19937 rng_;
  std::vector<JST::fPOINT> before_;
  bool moved_ = false;
  JST::iPOINT mouse_;
  std::string failure_, what_;
  int step_ = 0, checks_ = 0, won_ = 0;
  bool solved_ = false;
};

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int kDefaultRestSequences = 40;
#else
constexpr int kDefaultRestSequences = 120;
#endif

// JIGSAW_PROPERTY_SEQUENCES sets the number of sequences.
int RestSequences() {
  const char* v = std::getenv("JIGSAW_PROPERTY_SEQUENCES");
  const int n = v ? std::atoi(v) : 0;
  return n > 0 ? n : kDefaultRestSequences;
}

// Random sequences of drops on 4:3 and 16:9 pictures cut 3, 5 and 8 along
// the short side; half of them (each picture and cut alike) are then
// played to the end, where the
// finished picture must be won exactly once.
TEST_F(RestJoinProperty, NoBoardAtRestWithAFreeHandHoldsTwoPartsInJoinPositionUnjoined) {
  SetScreen(kW, kH);
  const RestCase pictures[] = {{880, 660, 3}, {912, 513, 3}};
  const int cuts[] = {3, 5, 8};
  const int sequences = RestSequences();
  std::vector<std::string> failed;
  for (int k = 0; k < sequences; ++k) {
    RestCase c = pictures[k % 2];
    c.cut = cuts[(k / 2) % 3];
    const int seed = 1000 + k;
    const std::string result = Run(c, seed, 40, (k / 6) % 2 == 0);
    if (std::getenv("JIGSAW_PROPERTY_TRACE"))
      std::printf("seed %d %s: %d checks, %s\n", seed, c.Name().c_str(), checks_, result.empty() ? "kept" : result.c_str());
    if (!result.empty()) failed.push_back("seed " + std::to_string(seed) + " " + c.Name() + ": " + result);
  }
  for (const std::string& f : failed) ADD_FAILURE() << f;
  EXPECT_TRUE(failed.empty()) << failed.size() << " of " << sequences << " sequences failed";
}

}  // namespace
