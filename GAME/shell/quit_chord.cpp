#include "GAME/shell/quit_chord.h"

namespace GAME {

namespace {

bool Down(unsigned char k) { return k != 0 && k != 0xFF; }

}  // namespace

bool QuitChord::Update(unsigned char ctrl, unsigned char q) {
  if (!Down(ctrl) && !Down(q)) {
    armed_ = true;
    return false;
  }
  if (!armed_ || !Down(ctrl) || !Down(q) || (ctrl != 1 && q != 1)) return false;
  armed_ = false;
  return true;
}

}  // namespace GAME
