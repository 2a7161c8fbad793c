// The frame rules that keep resting pieces where they can be reached: a
// part lying (partly) outside the play area (play_area.h: above the play
// panel too), less a margin of half a cell width, slides at 1000 px/s to
// the nearest point where it may rest, back into the area or over the
// picture's own place (RestMove), so a piece laid at the picture's foot
// stays level with its row though the panel covers that row, and a
// bottom-row piece (or a part holding one) lifted from below the area under
// its own place goes on up to its row, wherever that lies; a piece lying
// too far right or down in the pocket slides back into it; every part that
// the player has set going (let go, turned, carried, joined) joins
// what it has come to rest beside, as a drop there would (JoinAtRest), once
// the hand is free, so that no two parts at rest lie in join position
// unjoined; and a dropped group, once its shadow has come down, goes under
// the loose pieces.
//
// A part (a loose piece, a group, the band's selection) moves once a frame,
// by the largest need of its resting pieces on each axis, never further
// than that need; a part with a piece on its place in the picture stays;
// a part that overshoots both sides of an axis is larger than the play area
// and is left alone on that axis. The frame group of a finished frame is not
// pushed (it has its own place). One pass gathers, one pass moves: linear in
// the number of pieces times the few parts lying out.
#include <algorithm>
#include <cmath>

#include "GAME/board/board.h"
#include "GAME/board/pocket.h"

namespace GAME {

namespace {

// Slide-back speed, pixels per second.
constexpr float kPushSpeed = 1000.0f;

// The move that brings an overshoot back, at most `step`.
float Clamp(float need, float step) { return need > 0.0f ? std::min(need, step) : std::max(need, -step); }

}  // namespace

void PUZZLE_PIECES_SYSTEM::PushNeed::Add(float nx, float ny) {
  if (nx > 0.0f) right = std::max(right, nx);
  if (nx < 0.0f) left = std::min(left, nx);
  if (ny > 0.0f) down = std::max(down, ny);
  if (ny < 0.0f) up = std::min(up, ny);
  any = true;
}

JST::fPOINT PUZZLE_PIECES_SYSTEM::PushNeed::Move(float step) const {
  // Overshoot on both sides: the part is wider (taller) than the area.
  const float x = right > 0.0f && left < 0.0f ? 0.0f : Clamp(right + left, step);
  const float y = down > 0.0f && up < 0.0f ? 0.0f : Clamp(down + up, step);
  return JST::fPOINT(x, y);
}

bool PUZZLE_PIECES_SYSTEM::PushNeed::Pushes() const {
  if (!any || home) return false;
  // Any step moves the part on an axis where Move leaves a need.
  const JST::fPOINT m = Move(1.0f);
  return m.x != 0.0f || m.y != 0.0f;
}

PUZZLE_PIECES_SYSTEM::PushNeed* PUZZLE_PIECES_SYSTEM::PushOf(int group, bool add) {
  // Few parts lie out at once: a short list, looked through.
  for (PushPart& part : pushParts_)
    if (part.group == group) return &part.need;
  if (!add) return nullptr;
  pushParts_.push_back(PushPart{group, PushNeed()});
  return &pushParts_.back().need;
}

void PUZZLE_PIECES_SYSTEM::PushBack(float dt) {
  const float step = kPushSpeed * dt;
  if (!(step > 0.0f)) return;
  pushParts_.clear();
  pushedLoose_.clear();
  liftedNow_.clear();
  PushNeed selection;
  const PUZZLE_PIECES* first = gridOrder.empty() ? nullptr : gridOrder[0];
  // Where the finished picture's pieces lie (none before the cut).
  PICTURE_PLACE place;
  const PICTURE_PLACE* picture = nullptr;
  if (first) {
    place = PICTURE_PLACE{HomePoint(first), HomePoint(gridOrder.back()), first->cellW, first->cellH};
    picture = &place;
  }
  const float pocketW = pocket ? float(pocket->Width()) : 0.0f, pocketH = pocket ? float(pocket->Height()) : 0.0f;
  // A selection carried in the hand rests nowhere yet: it goes where the
  // pointer takes it, and is pushed back only once it is let go (its
  // pieces keep no raised shadow to tell it, as a held piece does).
  const bool carryingSelection = SelectionInHand();
  // Gather: how far each resting piece lies outside.
  for (PUZZLE_PIECES* p : zOrder) {
    if (p->shadowLevel != 0.0f || p->velocity.x != 0 || p->velocity.y != 0) continue;
    if (carryingSelection && p->selected) continue;
    // A piece on its place in the picture stays, and so does its group: it
    // lies where the finished picture will show (whose foot, on a small
    // screen, reaches under the play panel), and a part snapped home must
    // not be slid off it.
    if (!p->inPocket && AtHome(p)) {
      if (p->group > 0 && !p->selected) PushOf(p->group, true)->home = true;
      continue;
    }
    // The pocket's pieces lie in its own frame, not over the picture. A
    // loose piece or a group's piece, upright as a join needs it, is
    // judged by its own place too.
    const bool upright = !p->inPocket && !p->selected && p->rotation == 0 && !(p->turnProgress > 0.0f);
    const JST::iPOINT home = upright ? HomePoint(p) : JST::iPOINT(0, 0);
    const JST::fPOINT out = RestMove(playArea, p->inPocket ? nullptr : picture, p->pos.x, p->pos.y, p->cellW,
                                     upright ? &home : nullptr, upright && WasLifted(p));
    float nx = out.x, ny = out.y;
    if (p->inPocket && pocket && first) {
      // Room of a cell's width across and a cell's height down.
      const float rx = pocketW - float(first->cellW) / 1.2f, ry = pocketH - float(first->cellH) / 1.2f;
      if (p->pos.x > rx) nx = std::min(nx, rx - p->pos.x);
      if (p->pos.y > ry) ny = std::min(ny, ry - p->pos.y);
    }
    if (nx == 0.0f && ny == 0.0f) continue;
    if (p->selected)
      selection.Add(nx, ny);
    else if (p->group > 0)
      PushOf(p->group, true)->Add(nx, ny);
    else if (p->group == 0) {
      p->Move(Clamp(nx, step), Clamp(ny, step));
      pushedLoose_.push_back(p);
      if (ny < 0.0f) NoteLift(p);
    }
  }
  // Move: each part once.
  const JST::fPOINT selectionMove = selection.any ? selection.Move(step) : JST::fPOINT(0.0f, 0.0f);
  bool movedLocked = false;
  for (PUZZLE_PIECES* p : zOrder) {
    if (p->selected) {
      if (selection.any) p->Move(selectionMove.x, selectionMove.y);
    } else if (p->group > 0 && !pushParts_.empty()) {
      const PushNeed* n = PushOf(p->group, false);
      if (!n || !n->Pushes() || IsFrameGroup(p->group)) continue;
      const JST::fPOINT d = n->Move(step);
      p->Move(d.x, d.y);
      if (d.y < 0.0f) NoteLift(p);
      movedLocked = movedLocked || p->locked;
    }
  }
  // A locked part pushed off its place is locked no more.
  if (movedLocked) ReleaseLocks();
  lifted_.swap(liftedNow_);
  JoinPartsAtRest();
}

void PUZZLE_PIECES_SYSTEM::NoteLift(PUZZLE_PIECES* p) {
  if (p->group != 0)
    for (const SlidePart& s : liftedNow_)
      if (s.group == p->group) return;
  liftedNow_.push_back(SlidePart{p, p->group});
}

bool PUZZLE_PIECES_SYSTEM::WasLifted(const PUZZLE_PIECES* p) const {
  // Few parts rise at once: a short list, looked through.
  for (const SlidePart& s : lifted_)
    if (p->group != 0 ? s.group == p->group : s.group == 0 && s.piece == p) return true;
  return false;
}

void PUZZLE_PIECES_SYSTEM::SizeRestMarks() {
  // A new cut or a resumed game: every piece starts settled, as it lies.
  if (restMarks_.size() != gridOrder.size()) restMarks_.assign(gridOrder.size(), RestMark());
}

PUZZLE_PIECES_SYSTEM::RestMark* PUZZLE_PIECES_SYSTEM::MarkOf(const PUZZLE_PIECES* p) {
  if (!p || p->row < 0 || p->column < 0 || p->column >= cols) return nullptr;
  SizeRestMarks();
  const size_t k = size_t(p->row) * size_t(cols) + size_t(p->column);
  return k < restMarks_.size() ? &restMarks_[k] : nullptr;
}

void PUZZLE_PIECES_SYSTEM::MarkPart(const PUZZLE_PIECES* p, const RestMark& mark) {
  if (!p) return;
  if (p->group == 0) {
    if (RestMark* m = MarkOf(p)) *m = mark;
    return;
  }
  for (const PUZZLE_PIECES* q : zOrder)
    if (q->group == p->group)
      if (RestMark* m = MarkOf(q)) *m = mark;
}

void PUZZLE_PIECES_SYSTEM::Unsettle(const PUZZLE_PIECES* p, float hold) {
  MarkPart(p, RestMark{true, hold >= 0.0f ? hold : -1.0f});
}

void PUZZLE_PIECES_SYSTEM::ForgetHold(const PUZZLE_PIECES* p) {
  if (RestMark* m = MarkOf(p))
    if (m->unsettled) m->dropHold = -1.0f;
}

void PUZZLE_PIECES_SYSTEM::PassOver(const PUZZLE_PIECES* q) {
  // A glide lays q where the sort or the scatter sends it, not beside the
  // part tried; the pocket's pieces and the finished frame join their own
  // way. A mark already there (and its hold) stays.
  if (q->velocity.x != 0 || q->velocity.y != 0 || q->inPocket || IsFrameGroup(q->group)) return;
  const RestMark* m = MarkOf(q);
  if (m && !m->unsettled) Unsettle(q, -1.0f);
}

bool PUZZLE_PIECES_SYSTEM::LiesStill(const PUZZLE_PIECES* q) {
  return !q->selected && !q->inPocket && q->shadowLevel == 0.0f && q->velocity.x == 0 && q->velocity.y == 0 &&
         !(q->turnProgress > 0.0f) && q->alpha == 1.0f;
}

bool PUZZLE_PIECES_SYSTEM::PartAtRest(const PUZZLE_PIECES* p) {
  if (!LiesStill(p)) return false;
  if (p->group == 0) return std::find(pushedLoose_.begin(), pushedLoose_.end(), p) == pushedLoose_.end();
  // A part the push back leaves alone is at rest where it lies: a group
  // taller or wider than the play area, out on both sides, is never
  // pushed, and a piece let go beside it joins it there.
  if (const PushNeed* n = PushOf(p->group, false))
    if (n->Pushes() && !IsFrameGroup(p->group)) return false;
  for (const PUZZLE_PIECES* q : zOrder)
    if (q->group == p->group && !LiesStill(q)) return false;
  return true;
}

bool PUZZLE_PIECES_SYSTEM::PartAtHome(const PUZZLE_PIECES* p) const {
  if (p->group == 0) return !p->inPocket && AtHome(p);
  for (const PUZZLE_PIECES* q : zOrder)
    if (q->group == p->group && !q->inPocket && AtHome(q)) return true;
  return false;
}

void PUZZLE_PIECES_SYSTEM::SettlePart(const PUZZLE_PIECES* p) { MarkPart(p, RestMark()); }

void PUZZLE_PIECES_SYSTEM::JoinPartsAtRest() {
  // A part waits while the player holds a piece or draws a band: a join
  // moves pieces and reorders the z-order under the player's hand.
  if (held != 0 || bandActive) return;
  SizeRestMarks();
  restTries_.clear();
  triedGroups_.clear();
  for (size_t k = 0; k < gridOrder.size(); ++k) {
    PUZZLE_PIECES* p = gridOrder[k];
    if (!p || !restMarks_[k].unsettled) continue;
    // The finished frame joins what lies beside its place on its own way
    // there (BorderToCenter); a part in the pocket joins only by a drop.
    if (IsFrameGroup(p->group) || p->inPocket) {
      SettlePart(p);
      continue;
    }
    // Still moving, selected or faded: looked at again once it lies still.
    if (!LiesStill(p)) continue;
    if (p->group != 0) {
      // One try a group: few groups come to rest in one frame.
      if (std::find(triedGroups_.begin(), triedGroups_.end(), p->group) != triedGroups_.end()) continue;
      triedGroups_.push_back(p->group);
    }
    if (PartAtRest(p)) restTries_.push_back(RestTry{0, p});
  }
  if (restTries_.empty()) return;
  // The smaller part first: a join moves the part tried onto what it fits,
  // so a piece that came to rest beside a larger part clicks onto it, and
  // the larger part stays where it lies.
  if (!triedGroups_.empty()) {
    groupIds_.clear();
    for (const PUZZLE_PIECES* q : zOrder)
      if (q->group != 0) groupIds_.push_back(q->group);
    std::sort(groupIds_.begin(), groupIds_.end());
  }
  for (RestTry& t : restTries_) {
    if (t.piece->group == 0) {
      t.size = 1;
      continue;
    }
    const auto range = std::equal_range(groupIds_.begin(), groupIds_.end(), t.piece->group);
    t.size = int(range.second - range.first);
  }
  std::stable_sort(restTries_.begin(), restTries_.end(),
                   [](const RestTry& a, const RestTry& b) { return a.size < b.size; });
  for (const RestTry& t : restTries_) {
    // Settled meanwhile, as part of an earlier try's part.
    const RestMark* m = MarkOf(t.piece);
    if (!m || !m->unsettled || !PartAtRest(t.piece)) continue;
    // Tried whole as it lies: settled, unless it joined; a join marks the
    // merged part, which is tried again once it has come down.
    if (!JoinAtRest(t.piece)) SettlePart(t.piece);
  }
}

void PUZZLE_PIECES_SYSTEM::SettleGlowGroup() {
  // Every group that glows settles, however many were dropped within one
  // settling time: a group that lost the glow slot to a later one is kept
  // here until its own shadow is down, so no part stays above the loose
  // pieces (the finished frame or a locked part could never be moved off
  // them).
  if (glowGroup > 0 && std::find(settling_.begin(), settling_.end(), glowGroup) == settling_.end())
    settling_.push_back(glowGroup);
  for (size_t k = 0; k < settling_.size();) {
    const int g = settling_[k];
    bool exists = false, settled = false;
    for (const PUZZLE_PIECES* p : zOrder) {
      if (p->group != g) continue;
      exists = true;
      settled = settled || p->shadowLevel == 0.0f;
    }
    // A group merged into another has gone; the merged one settles instead.
    if (!exists || settled) {
      // Under the loose pieces and the parts that can still be moved, but
      // above the finished frame and the parts locked at home: a part put
      // down over them stays where the player can take it again. The
      // shadows are left as they are.
      if (settled) {
        auto rank = [this, g](const PUZZLE_PIECES* p) {
          if (p->group == g) return 1;
          return p->group != 0 && (IsFrameGroup(p->group) || IsLockedPart(p)) ? 2 : 0;
        };
        std::stable_sort(zOrder.begin(), zOrder.end(),
                         [&rank](const PUZZLE_PIECES* a, const PUZZLE_PIECES* b) { return rank(a) < rank(b); });
      }
      if (g == glowGroup) glowGroup = kIndexIdle;
      settling_.erase(settling_.begin() + std::ptrdiff_t(k));
    } else {
      ++k;
    }
  }
}

}  // namespace GAME
