// Random drops at 1024 x 768 with quick next grabs, bands, deselects,
// "edges only" and pairs laid as the scatter lays them: no board at rest
// with a free hand holds two parts in join position unjoined that the
// player moved, nothing joins that the player did not move, every piece
// stays in sight, and a finished picture is won once.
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

#include "GAME/board/pocket.h"
#include "ST/pixel_tools.h"
#include "tests/support/board_pick.h"
#include "tests/support/board_screen_env.h"

namespace {

using boardtest::Board;
using boardtest::InPlayArea;
using boardtest::OverPocket;
using boardtest::PickPoint;
using boardtest::Piece;
using boardtest::PointsOf;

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
// last still slides or its shadow still comes down; it draws bands (kept
// and let go by a click on the table, carried, over one part, drawn across
// and back), switches "edges only" on and off, and lays two pieces it has
// never moved side by side in join position, as the scatter may lay them.
// After every frame in which the hand is free and the board at rest, it
// checks that no two parts on the table lie in join position unjoined
// where the player moved the one that came there last, and that every
// piece on the table is in sight; a band or "edges only" that moves
// nothing, used on a board at rest with nothing selected or faded, joins
// nothing; a board that does not come to rest is a failure.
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
    bandBefore_ = b.bandActive;
    const int r = Step(std::clamp(x, 0, kW - 1), std::clamp(y, 0, kH - 1), button);
    // What the press took the player has moved: the part held, or the
    // selection it carries.
    if (button == 1 && b.held != 0) {
      const Piece* held = b.zOrder[size_t(b.HeldZ())];
      for (size_t k = 0; k < b.gridOrder.size(); ++k) {
        const Piece* q = b.gridOrder[k];
        if (q == held || q->selected || (held->group != 0 && q->group == held->group)) touched_[k] = true;
      }
    }
    if (r == Board::kResultSolved) solved_ = true;
    if (r == Board::kResultLevelWon) {
      ++won_;
      if (!solved_) Fail("the level ended with no solved frame before it");
    }
    moved_ = false;
    ++frame_;
    for (size_t k = 0; k < before_.size(); ++k)
      if (b.gridOrder[k]->pos.x != before_[k].x || b.gridOrder[k]->pos.y != before_[k].y) {
        moved_ = true;
        lastMove_[k] = frame_;
      }
    if (AtRest()) {
      ++checks_;
      if (const std::string why = Broken(); !why.empty()) Fail(why);
    }
    return r;
  }
  // At rest as the board reads it: the hand free, no piece raised, gliding
  // or turning, and none moved in the last frame; nor was a band drawn at
  // its start (the rest's joins come in the frame after a band's end).
  bool AtRest() const {
    const Board& b = *board;
    if (b.held != 0 || b.bandActive || bandBefore_ || moved_) return false;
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
  // p's part holds a piece the player has moved since the scatter, or
  // since the sort last laid it.
  bool Touched(const Piece* p) const {
    const Board& b = *board;
    for (size_t k = 0; k < b.gridOrder.size(); ++k) {
      const Piece* q = b.gridOrder[k];
      if (touched_[k] && (q == p || (p->group != 0 && q->group == p->group))) return true;
    }
    return false;
  }
  // Empty when the board at rest keeps the rules, else what broke. Only
  // the player's own moves join: two parts in join position may lie so
  // unjoined where the one that came there last was laid by the scatter
  // or the sort and has not been moved by the player since.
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
        // A selected part joins once deselected.
        if (q->inPocket || (p->group != 0 && p->group == q->group) || p->selected || q->selected) continue;
        const bool byPlayer = lastMove_[k] == lastMove_[n] ? Touched(p) || Touched(q)
                              : lastMove_[k] > lastMove_[n] ? Touched(p)
                                                            : Touched(q);
        if ((InJoinPosition(z[k], z[n]) || InJoinPosition(z[n], z[k])) && byPlayer)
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

  // A random point of the empty table, away from the pocket; false when
  // none is found.
  bool EmptyPoint(JST::iPOINT* at) {
    const Board& b = *board;
    for (int k = 0; k < 200; ++k) {
      const JST::iPOINT q(RandIn(110, kW - 10), RandIn(110, kPanelTop - 10));
      if (!OverPocket(b, q.x, q.y) && b.WhoIn(q.x, q.y) == 0) {
        *at = q;
        return true;
      }
    }
    return false;
  }
  // Frames until the board rests with every piece on the table shown.
  void RestShown() {
    Rest();
    for (int f = 0; f < 200 && failure_.empty(); ++f) {
      bool fading = false;
      for (const Piece* p : board->gridOrder) fading = fading || (!p->inPocket && p->alpha != 1.0f);
      if (!fading) break;
      Frame(mouse_.x, mouse_.y);
    }
    Rest();
  }
  // Runs `act`, a use of a tool that moves no piece, on a board at rest;
  // when nothing was selected or faded before it (no part then waits to
  // join), nothing may join by the time the board rests again with every
  // piece shown.
  template <typename Act>
  void MovesNothing(const std::string& name, Act act) {
    Board& b = *board;
    what_ = name;
    Rest();
    bool waiting = b.edgesOnly;
    for (const Piece* p : b.gridOrder) waiting = waiting || p->selected || (!p->inPocket && p->alpha != 1.0f);
    const int joins = b.regCg, score = b.regSc;
    act();
    if (b.edgesOnly) return;
    RestShown();
    if (!waiting && (b.regCg != joins || b.regSc != score))
      Fail(name + " joined: " + std::to_string(b.regCg - joins) + " joins, " + std::to_string(b.regSc - score) +
           " points");
  }
  // A band from `from` over `over` in turn, let go at the last.
  void Band(JST::iPOINT from, const std::vector<JST::iPOINT>& over) {
    mouse_ = from;
    Frame(from.x, from.y);
    Frame(from.x, from.y, 1);
    for (const JST::iPOINT& q : over) {
      mouse_ = JST::iPOINT(std::clamp(q.x, 0, kW - 1), std::clamp(q.y, 0, kH - 1));
      Frame(mouse_.x, mouse_.y);
      Frame(mouse_.x, mouse_.y);
    }
    Frame(mouse_.x, mouse_.y, -1);
  }
  void Click(JST::iPOINT at) {
    mouse_ = at;
    Frame(at.x, at.y);
    Frame(at.x, at.y, 1);
    Frame(at.x, at.y, -1);
  }
  // The player's band, with the pocket closed: kept and let go by a click
  // on the table, kept and carried (then let go by a click), over what it
  // takes and let go, or drawn across and back.
  void BandStep() {
    Board& b = *board;
    // With the pocket closed: a selection picked while it is open goes
    // into it (the pocket's own run covers that).
    if (!b.pocket || b.pocket->open || b.pocket->motion != PUZZLE_POCKET::kResting) return;
    JST::iPOINT from, to, off;
    if (!EmptyPoint(&from) || !EmptyPoint(&off)) return;
    to = JST::iPOINT(RandIn(-20, kW + 20), RandIn(-20, kPanelTop));
    switch (RandIn(0, 3)) {
      case 0:
        MovesNothing("a band let go by a click on the table", [&] {
          Band(from, {to});
          if (failure_.empty()) Click(off);
        });
        break;
      case 1:
        MovesNothing("a band drawn across and back", [&] {
          Band(from, {to, JST::iPOINT(from.x + RandIn(-3, 3), from.y + RandIn(-3, 3))});
        });
        break;
      case 2:
        MovesNothing("a band over what it takes", [&] { Band(from, {to}); });
        if (failure_.empty()) {
          for (const Piece* p : b.gridOrder)
            if (p->selected) {
              Click(off);
              break;
            }
        }
        break;
      default: {
        // Carried: a selected piece picked and let go elsewhere.
        what_ = "a band's selection carried";
        Band(from, {to});
        const Piece* by = nullptr;
        JST::iPOINT at;
        for (const Piece* p : b.gridOrder)
          if (p->selected && !p->inPocket && PickPoint(b, p, &at)) {
            by = p;
            break;
          }
        // Let go on the table, not over the pocket.
        const JST::iPOINT dest(at.x + RandIn(-150, 150), at.y + RandIn(-150, 150));
        if (by && failure_.empty() && InPlayArea(b, dest.x, dest.y) && !OverPocket(b, dest.x, dest.y))
          Drag(at, dest);
        if (failure_.empty() && EmptyPoint(&off)) Click(off);
        break;
      }
    }
  }
  // "Edges only" on and, some frames later (or after the player's next
  // steps), off again.
  void EdgesStep() {
    Board& b = *board;
    if (b.edgesOnly) {
      MovesNothing("\"edges only\" off", [&] { b.SetBorder(); });
      return;
    }
    const bool stay = RandIn(0, 2) == 0;
    MovesNothing(stay ? "\"edges only\" on" : "\"edges only\" on and off", [&] {
      if (!b.SetBorder()) return;
      Wait(RandIn(0, 80));
      if (!stay) b.SetBorder();
    });
  }
  // Two loose grid neighbours the player has never moved, laid side by side
  // in join position on the table as the scatter may lay them.
  void LayPair() {
    Board& b = *board;
    std::vector<size_t> loose;
    for (size_t k = 0; k + 1 < b.gridOrder.size(); ++k) {
      const Piece* p = b.gridOrder[k];
      const Piece* q = b.gridOrder[k + 1];
      if (p->row != q->row || touched_[k] || touched_[k + 1]) continue;
      bool free = true;
      for (const Piece* r : {p, q})
        free = free && r->group == 0 && !r->inPocket && !r->selected && r->alpha == 1.0f &&
               r->shadowLevel == 0.0f && r->velocity.x == 0 && r->velocity.y == 0;
      if (free) loose.push_back(k);
    }
    if (loose.empty()) return;
    const size_t k = loose[size_t(RandIn(0, int(loose.size()) - 1))];
    Piece* p = b.gridOrder[k];
    Piece* q = b.gridOrder[k + 1];
    // On the table right of the pocket, when there is room for two.
    const int lowX = (b.pocket ? b.pocket->Width() : 100) + p->cellW, highX = kW - 2 * p->cellW;
    const int lowY = 100, highY = kPanelTop - p->cellH;
    if (lowX > highX || lowY > highY) return;
    const int x = RandIn(lowX, highX), y = RandIn(lowY, highY);
    what_ = "a pair laid at " + std::to_string(x) + "," + std::to_string(y);
    p->SetPos(x, y);
    q->SetPos(x + p->cellW, y);
    lastMove_[k] = lastMove_[k + 1] = frame_;
  }

  // One random step of the player.
  void Act() {
    Board& b = *board;
    const int kind = RandIn(0, 21);
    JST::iPOINT at;
    if (kind >= 18) {
      if (kind == 18) {
        LayPair();
        Wait(RandIn(0, 5));
      } else if (kind == 19) {
        EdgesStep();
      } else {
        BandStep();
      }
      return;
    }
    if (kind == 17) {
      // The sort, maybe while the last part let go still slides or comes
      // down, and the next part taken while the sorted pieces glide. What
      // it lays joins nothing and scores nothing by itself.
      what_ = "the sort";
      // Pressed on a board at rest, it must join nothing by the time the
      // board rests again; pressed while the last part still slides, the
      // next part is taken while the sorted pieces glide.
      const bool atRest = RandIn(0, 1) == 0;
      if (atRest) Rest();
      const int joins = b.regCg, score = b.regSc;
      b.Sort();
      for (size_t k = 0; k < b.gridOrder.size(); ++k) {
        const Piece* q = b.gridOrder[k];
        if (q->group == 0 && !q->inPocket && q->alpha != 0.0f) touched_[k] = false;
      }
      if (!atRest) {
        Wait(RandIn(0, 5));
        return;
      }
      Rest();
      if (b.regCg != joins || b.regSc != score)
        Fail("the sort joined: " + std::to_string(b.regCg - joins) + " joins, " + std::to_string(b.regSc - score) +
             " points");
      return;
    }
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
    if (b.edgesOnly) b.SetBorder();
    RestShown();
    // The pocket emptied onto the table beside it (its panel may cover
    // the places).
    bool pocketed = false;
    for (const Piece* p : b.gridOrder) pocketed = pocketed || p->inPocket;
    // A part on the table where the open pocket lies is found before the
    // pocket's pieces under it: the player moves those off first, with the
    // pocket shut, a loose piece anywhere right of it, a group (the band's
    // carry leaves them anywhere) right by as far as it reaches into it.
    if (pocketed && b.pocket->open) Toggle();
    PocketStill();
    for (Piece* p : b.gridOrder) {
      if (!pocketed || !Movable(p) || p->inPocket || p->pos.x > float(b.pocket->Width() + p->cellW) ||
          p->pos.y > float(b.pocket->Height() + p->cellH) || !PickPoint(b, p, &at))
        continue;
      if (p->group == 0) {
        Drag(at, JST::iPOINT(RandIn(b.pocket->Width() + p->cellW, kW - 30), RandIn(60, kPanelTop - 20)));
      } else {
        float left = p->pos.x, right = p->pos.x;
        for (const Piece* q : b.gridOrder)
          if (q->group == p->group) {
            left = std::min(left, q->pos.x);
            right = std::max(right, q->pos.x);
          }
        // Only where it then lies wholly on the table.
        const int by = b.pocket->Width() + p->cellW - int(left);
        if (right + float(by + p->cellW) > float(b.playArea.BottomRight().x)) continue;
        Drag(at, JST::iPOINT(at.x + by, at.y));
        Rest();
      }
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
    touched_.assign(board->gridOrder.size(), false);
    lastMove_.assign(board->gridOrder.size(), 0);
    frame_ = 0;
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
  // By grid index: moved by the player since the scatter or the sort
  // last laid it; the frame of its last move.
  std::vector<bool> touched_;
  std::vector<long> lastMove_;
  long frame_ = 0;
  bool moved_ = false, bandBefore_ = false;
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
