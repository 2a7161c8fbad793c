// A board that only the board itself has moved: a puzzle started as the
// shell starts it (the picture laid out, the play panel's top handed in,
// the cut and its scatter), frames run with the hand free until everything
// has landed and lies still, and every frame checked against what the
// player has done, which is nothing: no join, no point, no join sound, no
// join sparks. What the scatter, the sort or a resumed save lays stays as
// it lies until the player moves one of its pieces.
#pragma once

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/board_screen_env.h"

namespace boardtest {

// The counters a join moves.
struct JoinCounters {
  int joins = 0, score = 0, speed = 0, fast = 0, parts = 0, lastId = 0;
  bool operator==(const JoinCounters&) const = default;
  static JoinCounters Of(const Board& b) { return {b.regCg, b.regSc, b.regPf, b.regFastGlue, b.regF, b.cstr}; }
  std::string Text() const {
    std::ostringstream o;
    o << "joins " << joins << ", score " << score << ", speed points " << speed << ", fast joins " << fast
      << ", parts " << parts << ", group counter " << lastId;
    return o.str();
  }
};
inline void PrintTo(const JoinCounters& c, std::ostream* os) { *os << c.Text(); }

class UntouchedBoardEnv : public BoardScreenEnv {
 protected:
  // The play panel's top edge: 61 pixels above the screen's foot, where the
  // shell stands the panel.
  static constexpr int kPanelAboveFoot = 61;
  static constexpr float kDt = 0.05f;

  void SetUp() override {
    BoardScreenEnv::SetUp();
    RealPlaySounds();
  }

  // A w x h picture started as the shell's Play starts a catalogue picture
  // on the current screen: laid out in 0.7 of the screen's width, cut `cut`
  // along its shorter side with the Play button's distortion, the play
  // panel's top handed in before the cut; then the cut's frame (the
  // scatter's fly-in starts).
  Board& StartAsTheShell(int w, int h, int cut, bool rotation) {
    const int sw = game().GetScreenWidth(), sh = game().GetScreenHeight();
    const std::string file = "start_" + std::to_string(w) + "x" + std::to_string(h) + ".bmp";
    drawtest::WriteImage(file, w, h, 0xFF336699u);
    board = std::make_unique<Board>(&game());
    Board& b = *board;
    b.Init(file.c_str(), cut, int(float(sw) * 0.7f), nullptr, rotation, 1.0f, 0);
    b.state = Board::kStateCutPending;
    b.SetPanelTop(sh - kPanelAboveFoot);
    game().timer.SetDelta(kDt);
    Step(-100, -100);
    EXPECT_EQ(b.state, Board::kStatePlay);
    Mix_HaltChannel(-1);
    return b;
  }

  // Copies of the join sounds playing.
  int JoinSoundsPlaying() const { return Plays(eConHi) + Plays(eConMi) + Plays(eConLo); }

  // What the board looked like before the frames a check runs over: the
  // counters, every piece's group and the effects alive.
  struct Before {
    JoinCounters counters;
    std::vector<int> groups;  // grid order
    std::set<const void*> effects;
  };
  Before Look() const {
    Before l;
    l.counters = JoinCounters::Of(*board);
    for (const Piece* p : board->gridOrder) l.groups.push_back(p->group);
    for (const JST::STE* e : board->effects) l.effects.insert(e);
    return l;
  }

  // What joined since `before`, or "" when nothing did: any counter moved,
  // a piece in another group, a join sound begun, join sparks made, the
  // puzzle solved or won.
  std::string Joined(const Before& before, int result) const {
    const Board& b = *board;
    std::ostringstream why;
    const JoinCounters now = JoinCounters::Of(b);
    if (!(now == before.counters)) why << "counters " << before.counters.Text() << " -> " << now.Text() << "; ";
    std::ostringstream moved;
    int regrouped = 0;
    for (size_t k = 0; k < b.gridOrder.size(); ++k) {
      const Piece* p = b.gridOrder[k];
      if (p->group == before.groups[k]) continue;
      if (++regrouped <= 8) moved << " (" << p->row << "," << p->column << ") at " << p->pos.x << "," << p->pos.y;
    }
    if (regrouped > 0) why << regrouped << " pieces joined:" << moved.str() << "; ";
    if (JoinSoundsPlaying() > 0) why << "a join sound plays; ";
    int sparks = 0;
    for (const JST::STE* e : b.effects) sparks += before.effects.count(e) ? 0 : 1;
    if (sparks > 0) why << sparks << " join effects made; ";
    if (result == Board::kResultSolved || result == Board::kResultLevelWon) why << "the puzzle ends; ";
    if (b.winSparkle != Board::kIndexIdle) why << "the win sparkles run; ";
    return why.str();
  }

  // Everything lies still: no piece raised, gliding, turning or fading in,
  // none moved in the frame just run.
  bool Still(const std::vector<JST::fPOINT>& last) const {
    const Board& b = *board;
    for (size_t k = 0; k < b.gridOrder.size(); ++k) {
      const Piece* p = b.gridOrder[k];
      if (p->pos.x != last[k].x || p->pos.y != last[k].y || p->velocity.x != 0 || p->velocity.y != 0 ||
          p->shadowLevel != 0.0f || p->turnProgress > 0.0f || (!p->inPocket && p->alpha != 1.0f))
        return false;
    }
    return true;
  }

  // Frames with the hand free and the mouse away until everything lies
  // still, then `after` frames more; every frame checked against `before`.
  // "" when nothing joined, else the first frame that joined and what (the
  // frames run on to the rest all the same); a board still moving after
  // `most` frames says so.
  std::string RunUntilStill(const Before& before, int after = 40, int most = 600) {
    Board& b = *board;
    game().timer.SetDelta(kDt);
    std::string first;
    int stillFor = -1;
    for (int f = 0; f < most; ++f) {
      std::vector<JST::fPOINT> last;
      for (const Piece* p : b.gridOrder) last.push_back(p->pos);
      const int result = Step(-100, -100);
      if (first.empty())
        if (const std::string why = Joined(before, result); !why.empty()) first = "frame " + std::to_string(f) + ": " + why;
      if (stillFor < 0 && Still(last)) stillFor = 0;
      if (stillFor >= 0 && ++stillFor > after) return first;
    }
    return first + "still moving after " + std::to_string(most) + " frames";
  }
};

}  // namespace boardtest
