// A board in play on a logical screen of any size: the screen set on the
// recording backend, a picture of any size cut at any piece count with the
// play panel's top edge handed in, the board carried to another screen
// size, frames run until nothing moves, and a piece dragged by the mouse
// from its own centre.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GAME/board/play_area.h"
#include "tests/support/board_play_env.h"

namespace boardtest {

class BoardScreenEnv : public BoardPlayEnv {
 protected:
  void TearDown() override {
    SetScreen(1024, 768);
    BoardPlayEnv::TearDown();
  }
  void SetScreen(int w, int h) {
    ASSERT_EQ(game().gfx.ChangeVideoMode(w, h, false), 0) << w << "x" << h;
    game().middle = JST::iPOINT(w / 2, h / 2);
    ASSERT_EQ(game().GetScreenWidth(), w);
    ASSERT_EQ(game().GetScreenHeight(), h);
  }

  // The board in play carried to a w x h screen as the shell carries it on
  // a change of screen size, the panel's top edge at panelTop; the pieces
  // stay where they lie.
  void ScreenChange(int w, int h, int panelTop) {
    SetScreen(w, h);
    board->SetClip(w, h);
    board->Reset(h);
    board->SetPanelTop(panelTop);
  }

  // A w x h picture cut at `min` pieces along its shorter side, upright, in
  // play with the panel's top edge at panelTop; the pieces where the cut's
  // scatter sends them.
  Board& CutPicture(int w, int h, int min, int panelTop) {
    const std::string file = "screen_" + std::to_string(w) + "x" + std::to_string(h) + ".bmp";
    drawtest::WriteImage(file, w, h, 0xFF336699u);
    board = std::make_unique<Board>(&game());
    Board& b = *board;
    b.SetPanelTop(panelTop);
    b.Init(file.c_str(), min, 0, nullptr, false, 0.5f, 0);
    b.state = Board::kStateCutPending;
    b.Update(0, 0.0f);
    EXPECT_EQ(b.state, Board::kStatePlay);
    return b;
  }

  // Every piece loose, at rest, on one point a cell inside the play area's
  // top-left corner, where none lies in join position with another nor
  // near the picture's foot; the counters as after the cut; then `home`
  // laid at their places, joined into one group when there are two or
  // more; the points and the
  // join clock far from the last join, so that the points do not hang on
  // the frames a case takes.
  void Lay(const std::vector<Piece*>& home) {
    Board& b = *board;
    const Piece* first = b.gridOrder.front();
    const JST::iPOINT aside(b.playArea.TopLeft().x + first->cellW, b.playArea.TopLeft().y + first->cellH);
    for (size_t i = 0; i < b.gridOrder.size(); ++i) {
      Piece* p = b.gridOrder[i];
      p->SetPos(aside.x, aside.y);
      p->group = 0;
      p->shadowLevel = 0.0f;
      p->shadowDir = Piece::kShadowStill;
      p->selected = p->locked = false;
      p->inPocket = 0;
    }
    b.cstr = b.regCg = b.regSc = b.regPf = b.regFastGlue = b.regH = 0;
    for (Piece* p : home) {
      const JST::iPOINT h = b.HomePoint(p);
      p->SetPos(h.x, h.y);
      if (home.size() > 1) p->group = 1;
    }
    if (home.size() > 1) b.cstr = b.regCg = 1;
    b.ResetRegistr();
    b.glowGroup = b.lastJoinedGroup = Board::kIndexIdle;
    b.frameLight = b.winSparkle = Board::kIndexIdle;
    b.regT = 1.0e6;
  }
  // Frames of `dt` seconds with the mouse away and no button until nothing
  // moves (fly-in, glide, shadows, push back, joins), at most `most`; the
  // results of Update, in order.
  std::vector<int> Settle(int most = 200, float dt = 0.05f) {
    game().timer.SetDelta(dt);
    std::vector<int> results;
    for (int f = 0; f < most; ++f) {
      std::vector<JST::fPOINT> before;
      for (const Piece* p : board->zOrder) before.push_back(p->pos);
      results.push_back(Step(-100, -100));
      bool still = true;
      for (size_t k = 0; k < before.size() && still; ++k) {
        const Piece* p = board->zOrder[k];
        still = p->pos.x == before[k].x && p->pos.y == before[k].y && p->velocity.x == 0 && p->velocity.y == 0 &&
                p->shadowLevel == 0.0f;
      }
      if (still) break;
    }
    return results;
  }

  // Brings p to the top, picks it at its centre, carries it in four frames
  // to (x, y) and lets go there; the frame of the release's result.
  int DragTo(Piece* p, int x, int y) {
    Board& b = *board;
    const int z = b.ZOf(p);
    b.zOrder.erase(b.zOrder.begin() + z);
    b.zOrder.push_front(p);
    const int cx = int(p->pos.x), cy = int(p->pos.y);
    Step(cx, cy);
    Step(cx, cy, 1);
    EXPECT_EQ(b.HeldZ(), b.ZOf(p)) << "the piece is picked at its centre";
    for (int s = 1; s <= 4; ++s) Step(cx + (x - cx) * s / 4, cy + (y - cy) * s / 4);
    return Step(x, y, -1);
  }
};

}  // namespace boardtest
