// Ctrl+Q, the chord that saves and ends the game, as the frame reads it
// from the input's key counters (ST_INPUT::Key: 0 up, 1 went down, 2 and
// more held, 0xFF released since the last frame).
//
// The chord acts in the frame it is made: both keys down, one of them gone
// down in that frame. Once it has acted it acts again only after both keys
// have been seen up together: a chord held on does not act again, not
// when its keys are held through a message box either (SDL lets every key
// go when the box takes the focus and presses those still held again when
// the focus comes back, which reads as both keys going down anew).
// Main thread only; one per scene.
#pragma once

namespace GAME {

class QuitChord {
 public:
  // The frame's counters of Ctrl and Q; true in the frame the chord acts.
  bool Update(unsigned char ctrl, unsigned char q);

 private:
  bool armed_ = true;
};

}  // namespace GAME
