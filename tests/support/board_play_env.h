// A board in play driven by the mouse through the game's input state, one
// frame a step (Step, or StepWithoutMouse for a frame whose mouse the caller
// keeps from the board), with no button left down for the next test.
#pragma once

#include "tests/support/board_env.h"

namespace boardtest {

class BoardPlayEnv : public BoardEnv {
 protected:
  // No button is left down for the next test.
  void TearDown() override {
    input().EventMouseLkm(false);
    input().EventMouseRkm(false);
    EndFrame();
    EndFrame();
    BoardEnv::TearDown();
  }
  // One frame with the mouse at (x, y); button 1 press, -1 release, 2 a
  // right press.
  int Step(int x, int y, int button = 0) { return Play(x, y, button, true); }
  // The same frame, played by the board without the mouse
  // (UpdateWithoutMouse): the caller keeps the button's input to itself.
  int StepWithoutMouse(int x, int y, int button = 0) { return Play(x, y, button, false); }

 private:
  int Play(int x, int y, int button, bool mouse) {
    input().EventMouseMove(x, y);
    if (button == 1) input().EventMouseLkm(true);
    if (button == -1) input().EventMouseLkm(false);
    if (button == 2) input().EventMouseRkm(true);
    const int r = mouse ? board->Update(0, 0.0f) : board->UpdateWithoutMouse();
    if (button == 2) input().EventMouseRkm(false);
    EndFrame();
    // A right press released within its frame shows its release in the
    // next, which passes without the board.
    if (button == 2) EndFrame();
    return r;
  }
};


}  // namespace boardtest
