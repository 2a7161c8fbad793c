// GAME::FLUING_FRAME: the movable frame in which the board shows a small
// copy of the whole picture. It holds the frame's place (the STO position,
// its top-left corner) and size, three size buttons (0.3, 0.6 and 0.9 of the
// picture) and a close button, keeps itself on screen and reports clicks and
// drags through Update's codes. It does not draw the picture: the board
// calls Repos, draws the picture at Position() scaled by Factor(), then
// Render for the buttons.
//
// Update's codes, tested in this order (first match wins):
//   1 / 2 / 3  a size button was clicked (also while dragging)
//   5          the close button was clicked
//   -3         the close button is hovered or pressed (before any drag test)
//   4          the mouse is inside the frame and a button went down this
//              frame while not dragging (a drag starts), or either button
//              is held while dragging
//   -3         inside the frame otherwise (dragging stops)
//   0          outside the frame (dragging stops)
// The board answers 1/2/3 with SetSize, 4 with Move by DragMotion() and 5
// by closing the preview.
//
// The drag follows only the motion made while a button is held: in the
// frame the drag starts DragMotion() is (0, 0), whatever way the pointer
// came before the press (a tap whose move, press and release arrive in one
// frame leaves the frame where it is, so the release still finds the size
// button it pressed); in each later frame it is the pointer's way since the
// drag's previous frame.
//
// Repos clamps the position with the frame size in effect BEFORE the call,
// then recomputes the size; so after SetSize(3) near the right edge the
// frame reaches past the edge until the next Repos. The clamp keeps every
// button whole on screen and out from under the closed pocket: the right
// and bottom edges no further than the screen's (for a frame larger than
// the screen these give way first); the left edge at 0 or right of it; the
// top edge at least half the close button's height down, so that the close
// button centred on the top-right corner is not cut by the screen's top;
// and the top-left corner out of the clear corner (SetClearCorner): a frame
// that would reach into it is pushed out to its right or below it. The
// shorter way is taken (to the right on a tie) unless only the other keeps
// every button on screen (the size buttons whole, the close button's centre
// on the screen or on its edge); where neither does, the way that keeps the
// close button's centre on screen. So a frame narrower than the screen but
// wider than the room right of the corner goes below the corner instead of
// past the screen's right edge.
//
// Ownership: the frame owns its four buttons (made from the pack the caller
// has selected); it borrows the game object and its input. Main thread only.
// Every float-to-int conversion truncates toward zero.
#pragma once

#include "ST/object.h"

class JBUTTONMAP4;

namespace ZOV {
class ST_GAME;
class ST_INPUT;
}  // namespace ZOV

namespace GAME {

class FLUING_FRAME : public JST::STO {
 public:
  // ---- Update's codes
  static constexpr int kOutside = 0;
  static constexpr int kSize1 = 1, kSize2 = 2, kSize3 = 3;
  static constexpr int kDrag = 4;
  static constexpr int kClose = 5;
  static constexpr int kOver = -3;
  // One size step's share of the picture.
  static constexpr float kStep = 0.3f;

  // w x h: the picture's size in pixels. Makes the four buttons; the
  // caller sets the place and size (SetPos, SetSize).
  FLUING_FRAME(ZOV::ST_GAME* game, int w, int h);
  ~FLUING_FRAME() override;
  FLUING_FRAME(const FLUING_FRAME&) = delete;
  FLUING_FRAME& operator=(const FLUING_FRAME&) = delete;

  // The codes above; the arguments are not used.
  int Update(int, float) override;
  // The three size buttons and the close button; returns 1.
  int Render(int) override;
  int Message(int) override { return 1; }
  using JST::STO::SetSize;
  // n = 1, 2 or 3: all size buttons active, then button n disabled (another
  // n disables none); factor n x 0.3; Repos.
  void SetSize(int n);
  void SetPos(int x, int y);
  void Move(int dx, int dy);
  // The screen's top-left w x h pixels, where the closed pocket lies, are
  // kept clear of the frame from the next Repos on; (0, 0): none.
  void SetClearCorner(int w, int h) { clearCorner_ = JST::iPOINT(w, h); }
  // Keeps the frame on screen and lays the buttons out along its top edge,
  // the close button on its top-right corner.
  void Repos();

  JST::iPOINT PictureSize() const { return picture_; }
  JST::iPOINT FrameSize() const { return frame_; }
  float Factor() const { return factor_; }
  bool Dragging() const { return dragging_; }
  // After an Update that answered kDrag: how far to move the frame, the
  // pointer's motion since the drag's previous frame; (0, 0) in the frame
  // the drag started.
  JST::iPOINT DragMotion() const { return dragMotion_; }
  JST::iPOINT ClearCorner() const { return clearCorner_; }
  // n = 1, 2, 3 the size buttons, 0 the close button; null otherwise.
  JBUTTONMAP4* Button(int n) const;

 private:
  // Strictly inside the frame (position truncated, frame size).
  bool MouseInside() const;
  // Where button n (0 the close button, 1..3 the size buttons) is centred
  // for a frame of width frameW whose top-left corner is at `at`.
  JST::iPOINT ButtonCentre(int n, JST::fPOINT at, int frameW) const;
  // The close button's centre on the screen (its edges included).
  bool CloseReachable(JST::fPOINT at, int frameW) const;
  // That, and the three size buttons whole on the screen.
  bool ButtonsOnScreen(JST::fPOINT at, int frameW) const;

  ZOV::ST_GAME* game_ = nullptr;
  ZOV::ST_INPUT* input_ = nullptr;
  JBUTTONMAP4* x1_ = nullptr;
  JBUTTONMAP4* x2_ = nullptr;
  JBUTTONMAP4* x3_ = nullptr;
  JBUTTONMAP4* close_ = nullptr;
  JST::iPOINT picture_;
  JST::iPOINT frame_;
  float factor_ = 0.0f;
  bool dragging_ = false;
  // The pointer where the drag was last followed.
  JST::iPOINT dragFrom_;
  JST::iPOINT dragMotion_;
  JST::iPOINT clearCorner_;
};

}  // namespace GAME
