// Solving a puzzle of the real game program on screen, as a person at
// the mouse would: grid piece 0 onto its home place, then piece after
// piece dropped beside a grid neighbour already in its part, a piece
// lying under loose ones uncovered first. Moves are read from the scene's
// test-only state file; the help windows a new player meets are closed as
// they come.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/test_env.h"
#include "tests/support/xdo_player.h"

namespace xdo {

struct Pt {
  int x = -1000, y = -1000;
  bool Valid() const { return x != -1000 && y != -1000; }
};

class Solver {
 public:
  Solver(const Player& player, std::string statePath) : player_(player), state_(std::move(statePath)) {}

  // Closes the help window when one is open (a new player gets one for
  // the mouse and one for the pocket).
  void CloseHelp() const {
    if (S().Get("slots", "help") != 1) return;
    player_.WaitFor([](const SceneState& s) { return s.Get("slots", "helpShown") == 1; }, 10);
    player_.Key("Return");
    player_.WaitFor([](const SceneState& s) { return s.Get("slots", "help") == 0; }, 10);
  }
  // Drags a piece so that its centre lands at (x, y); a help window that
  // the first touch opens is closed and the drag made again.
  bool DragPiece(int piece, int x, int y) const {
    if (!player_.DragPieceTo(piece, x, y)) return false;
    player_.Frames(3);
    if (S().Get("slots", "help") == 1) {
      CloseHelp();
      if (!player_.DragPieceTo(piece, x, y)) return false;
      player_.Frames(3);
    }
    return true;
  }
  // Lays a loose piece under the point (x, y) of the play panel (where a
  // tap on a tool aims): loose pieces not of the picture's bottom row are
  // dropped on the panel there, each coming back up level with the bottom
  // row when its shadow is down, a few pixels to either side on later
  // rounds, until one lies topmost under (x, y) (the scene's `hand ...
  // over`, with the pointer there). Its grid index, -1 when none came to
  // lie there. The first touch's help must be closed before: it would stop
  // a dropped piece on the panel.
  int LayUnder(int x, int y) const {
    const SceneState s = S();
    const int cols = s.Get("grid", ""), rows = std::atoi(s.Text("grid", 1).c_str());
    for (int round = 0; round < 3; ++round)
      for (int i = 0; i < (rows - 1) * cols; ++i) {
        const std::vector<int> v = S().pieces.at(i);
        if (v[2] != 0 || v[4] < 0) continue;
        if (!DragPiece(i, x + (round - 1) * 30, y + 20)) return -1;
        player_.WaitFor([](const SceneState& t) { return t.Get("hand", "raised") == 0; });
        if (!player_.PiecesAtRest()) return -1;
        player_.Move(x, y);
        player_.Frames(3);
        if (S().Get("hand", "over") == i) return i;
      }
    return -1;
  }
  // Turns a piece (and its part) upright with right clicks.
  bool Upright(int piece) const {
    for (int turn = 0; turn < 4; ++turn) {
      const std::vector<int> v = S().pieces.at(piece);
      if (v[3] == 0) return true;
      if (v[4] < 0) return false;
      player_.Click(v[4], v[5], 3);
      const int next = (v[3] + 1) % 4;
      if (!player_.WaitFor([&](const SceneState& s) { return s.pieces.count(piece) && s.pieces.at(piece)[3] == next; },
                           10))
        return false;
    }
    return S().pieces.at(piece)[3] == 0;
  }
  // Grid piece 0's home place: the picture lies centred on the screen.
  Pt Home() const {
    const SceneState s = S();
    auto it = s.words.find("grid");
    auto jt = s.words.find("cell");
    if (it == s.words.end() || jt == s.words.end() || it->second.size() < 2 || jt->second.size() < 2) return {};
    const int cols = std::atoi(it->second[0].c_str()), rows = std::atoi(it->second[1].c_str());
    const int cw = std::atoi(jt->second[0].c_str()), ch = std::atoi(jt->second[1].c_str());
    const Pt screen = Screen(s);
    return {screen.x / 2 - cols * cw / 2 + cw / 2, screen.y / 2 - rows * ch / 2 + ch / 2};
  }
  // Solves the puzzle on screen: grid piece 0 upright onto its home place,
  // then, again and again, a piece with a grid neighbour in piece 0's part
  // turned upright and dropped beside that neighbour. A piece lying under
  // another loose piece is uncovered by moving the one on top aside. With
  // lastBelow, the last grid piece (the bottom-right corner) is kept for
  // last and dropped that many pixels below its place, once: the puzzle
  // must then be finished within five seconds, with no other move.
  ::testing::AssertionResult Solve(bool turns, int lastBelow = 0) const {
    SceneState s = S();
    const int cols = s.Get("grid", ""), rows = s.words["grid"].size() > 1 ? std::atoi(s.words["grid"][1].c_str()) : 0;
    const int cw = s.Get("cell", ""), ch = s.words["cell"].size() > 1 ? std::atoi(s.words["cell"][1].c_str()) : 0;
    if (cols <= 0 || rows <= 0 || cw <= 0 || ch <= 0) return ::testing::AssertionFailure() << "no grid";
    const int n = cols * rows;
    const Pt home = Home();
    const int homeX = home.x, homeY = home.y;
    int moves = 0;
    bool waited = false;
    int lifts = 0;
    const Player& p = player_;
    for (int step = 0; step < 8 * n; ++step) {
      s = S();
      if (s.Get("tools", "parts") <= 1 && s.Get("state", "regCg") > 0) return ::testing::AssertionSuccess();
      auto in0 = [&](int i) {
        const int g = s.pieces.at(0)[2];
        return i == 0 || (g != 0 && s.pieces.at(i)[2] == g);
      };
      // The next piece to place, and its placed neighbour.
      int piece = -1, next = -1;
      std::vector<int> covered;
      if (!(s.pieces.at(0)[2] != 0 || (std::abs(s.pieces.at(0)[0] - homeX) <= 1 &&
                                        std::abs(s.pieces.at(0)[1] - homeY) <= 1 && s.pieces.at(0)[3] == 0))) {
        if (s.pieces.at(0)[4] >= 0) {
          piece = 0;
        } else {
          covered.push_back(0);
        }
      } else {
        int loose = 0;
        for (int i = 1; i < n; ++i) loose += in0(i) ? 0 : 1;
        for (int i = 1; i < n && piece < 0; ++i) {
          if (in0(i) || (lastBelow > 0 && i == n - 1 && loose > 1)) continue;
          const int r = i / cols, c = i % cols;
          const int around[4][2] = {{r, c - 1}, {r - 1, c}, {r, c + 1}, {r + 1, c}};
          for (const auto& a : around) {
            if (a[0] < 0 || a[0] >= rows || a[1] < 0 || a[1] >= cols || !in0(a[0] * cols + a[1])) continue;
            if (s.pieces.at(i)[4] >= 0) {
              piece = i;
              next = a[0] * cols + a[1];
            } else {
              covered.push_back(i);
            }
            break;
          }
        }
      }
      if (piece < 0) {
        if (covered.empty()) return ::testing::AssertionFailure() << "nothing to place at step " << step;
        // A part just joined stays on top until its shadow is down, then
        // goes under the loose pieces: wait for that first.
        if (!waited) {
          p.Frames(20);
          waited = true;
          continue;
        }
        waited = false;
        // Move aside the loose piece nearest to the first covered one (the
        // one lying over it, or over the piece that does), to the free spot
        // of the play area farthest from every other piece.
        const std::vector<int>& c = s.pieces.at(covered[0]);
        int top = -1;
        long best = 0;
        for (int i = 0; i < n; ++i) {
          if (in0(i) || i == covered[0] || s.pieces.at(i)[4] < 0) continue;
          const long dx = s.pieces.at(i)[0] - c[0], dy = s.pieces.at(i)[1] - c[1];
          if (top < 0 || dx * dx + dy * dy < best) {
            top = i;
            best = dx * dx + dy * dy;
          }
        }
        if (top < 0) {
          // Only the assembled part lies over it: picked up and put down
          // where it is, the part settles under the loose pieces.
          int lift = -1;
          for (int i = 0; i < n && lift < 0; ++i)
            if (in0(i) && s.pieces.at(i)[4] >= 0) lift = i;
          if (lift < 0 || ++lifts > 3)
            return ::testing::AssertionFailure() << "no piece to move\n" << testenv::ReadFile(state_);
          const std::vector<int>& v = s.pieces.at(lift);
          p.Drag(v[4], v[5], v[4], v[5]);
          p.Frames(20);
          continue;
        }
        Pt park;
        long far = -1;
        const Pt screen = Screen(s);
        for (int y = 50 + ch / 2 + 10; y <= screen.y - 50 - ch / 2 - 10; y += 30)
          for (int x = 50 + cw / 2 + 10; x <= screen.x - 50 - cw / 2 - 10; x += 30) {
            long nearest = -1;
            for (int i = 0; i < n; ++i) {
              if (i == top || in0(i)) continue;
              const long dx = s.pieces.at(i)[0] - x, dy = s.pieces.at(i)[1] - y;
              if (nearest < 0 || dx * dx + dy * dy < nearest) nearest = dx * dx + dy * dy;
            }
            if (nearest > far) {
              far = nearest;
              park = {x, y};
            }
          }
        if (!DragPiece(top, park.x, park.y)) return ::testing::AssertionFailure() << "move " << top;
        ++moves;
        continue;
      }
      if (turns && !Upright(piece)) continue;
      s = S();
      const std::vector<int>& v = s.pieces.at(piece);
      if (v[4] < 0) continue;
      int tx = homeX, ty = homeY;
      if (next >= 0) {
        const std::vector<int>& a = s.pieces.at(next);
        tx = a[0] + (piece % cols - next % cols) * cw;
        ty = a[1] + (piece / cols - next / cols) * ch;
      }
      if (lastBelow > 0 && piece == n - 1) {
        if (!DragPiece(piece, tx, ty + lastBelow)) return ::testing::AssertionFailure() << "drag " << piece;
        if (p.WaitFor([](const SceneState& t) { return t.Get("tools", "parts") <= 1; }, 5))
          return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the last piece, dropped " << lastBelow
                                             << " px below its place, did not join where it came to rest\n"
                                             << testenv::ReadFile(state_);
      }
      if (!DragPiece(piece, tx, ty)) return ::testing::AssertionFailure() << "drag " << piece;
      ++moves;
    }
    return ::testing::AssertionFailure() << "not solved after " << moves << " moves\n"
                                         << testenv::ReadFile(state_);
  }

 private:
  SceneState S() const { return player_.State(); }
  // The game's screen in its own pixels (1024 x 768 when the state file
  // does not say).
  static Pt Screen(const SceneState& s) {
    auto it = s.words.find("screen");
    if (it == s.words.end() || it->second.size() < 2) return {1024, 768};
    return {std::atoi(it->second[0].c_str()), std::atoi(it->second[1].c_str())};
  }

  const Player& player_;
  std::string state_;
};

}  // namespace xdo
