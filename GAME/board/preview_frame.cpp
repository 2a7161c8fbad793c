// The floating preview frame: its buttons, its codes, and how it keeps
// itself on screen.
#include "GAME/board/preview_frame.h"

#include "GAME/config/globals.h"
#include "ST/button.h"
#include "ST/game.h"
#include "ST/input.h"
#include "platform/sys.h"

namespace GAME {

FLUING_FRAME::FLUING_FRAME(ZOV::ST_GAME* game, int w, int h) : game_(game), picture_(w, h) {
  if (!game_) plat::PrintLine("nAX");
  input_ = game_ ? game_->GetInput() : nullptr;
  scale = JST::fPOINT(1.0f, 1.0f);
  x1_ = new JBUTTONMAP4(chX1);
  x2_ = new JBUTTONMAP4(chX2);
  x3_ = new JBUTTONMAP4(chX3);
  close_ = new JBUTTONMAP4(chX);
}

FLUING_FRAME::~FLUING_FRAME() {
  delete x1_;
  delete x2_;
  delete x3_;
  delete close_;
}

JBUTTONMAP4* FLUING_FRAME::Button(int n) const {
  switch (n) {
    case 0:
      return close_;
    case 1:
      return x1_;
    case 2:
      return x2_;
    case 3:
      return x3_;
    default:
      return nullptr;
  }
}

bool FLUING_FRAME::MouseInside() const {
  return input_ && input_->IsMouseInFrame(int(position.x), int(position.y), frame_.x, frame_.y);
}

int FLUING_FRAME::Update(int, float) {
  // The buttons first, in order; the first that answers decides.
  if (x1_->Update(0, 0.0f) == 1) return kSize1;
  if (x2_->Update(0, 0.0f) == 1) return kSize2;
  if (x3_->Update(0, 0.0f) == 1) return kSize3;
  if (close_->Update(0, 0.0f) == 1) return kClose;
  if (close_->GetState() != JBUTTONMAP4::STATE_NORMAL) return kOver;
  // Then the drag.
  if (!MouseInside()) {
    dragging_ = false;
    return kOutside;
  }
  const int l = input_->Lkm(), r = input_->Rkm();
  JST::iPOINT pointer;
  input_->GetMousePos(&pointer.x, &pointer.y);
  if (!dragging_ && (l == 1 || r == 1)) {
    // The way the pointer came to the press is no drag.
    dragging_ = true;
    dragFrom_ = pointer;
    dragMotion_ = JST::iPOINT(0, 0);
    return kDrag;
  }
  if (dragging_ && (l >= 2 || r >= 2)) {
    dragMotion_ = JST::iPOINT(pointer.x - dragFrom_.x, pointer.y - dragFrom_.y);
    dragFrom_ = pointer;
    return kDrag;
  }
  dragging_ = false;
  return kOver;
}

int FLUING_FRAME::Render(int) {
  x1_->Render(0);
  x2_->Render(0);
  x3_->Render(0);
  close_->Render(0);
  return 1;
}

void FLUING_FRAME::SetSize(int n) {
  x1_->Activate(true);
  x2_->Activate(true);
  x3_->Activate(true);
  if (JBUTTONMAP4* b = n >= 1 && n <= 3 ? Button(n) : nullptr) b->Activate(false);
  factor_ = float(n) * kStep;
  Repos();
}

void FLUING_FRAME::SetPos(int x, int y) {
  position = JST::fPOINT(float(x), float(y));
  Repos();
}

void FLUING_FRAME::Move(int dx, int dy) {
  position.x += float(dx);
  position.y += float(dy);
  Repos();
}

JST::iPOINT FLUING_FRAME::ButtonCentre(int n, JST::fPOINT at, int frameW) const {
  if (n == 0) return JST::iPOINT(int(at.x + float(frameW)), int(at.y));
  // The size buttons side by side from the top-left corner, each centred on
  // the top edge's line plus half its height (a quarter of an image is one
  // frame).
  const int w1 = x1_->imageSize.x, w2 = x2_->imageSize.x, w3 = x3_->imageSize.x;
  const int before[4] = {0, 0, w1 / 4, w1 / 4 + w2 / 4};
  const int width[4] = {0, w1, w2, w3};
  const JBUTTONMAP4& b = *Button(n);
  return JST::iPOINT(int(at.x + float(width[n] / 8 + before[n])), int(at.y + float(b.imageSize.y / 2)));
}

bool FLUING_FRAME::CloseReachable(JST::fPOINT at, int frameW) const {
  const int sw = game_ ? game_->GetScreenWidth() : 0, sh = game_ ? game_->GetScreenHeight() : 0;
  const JST::iPOINT c = ButtonCentre(0, at, frameW);
  return c.x >= 0 && c.x <= sw && c.y >= 0 && c.y <= sh;
}

bool FLUING_FRAME::ButtonsOnScreen(JST::fPOINT at, int frameW) const {
  if (!CloseReachable(at, frameW)) return false;
  const int sw = game_ ? game_->GetScreenWidth() : 0, sh = game_ ? game_->GetScreenHeight() : 0;
  for (int n = 1; n <= 3; ++n) {
    const JBUTTONMAP4& b = *Button(n);
    const JST::iPOINT c = ButtonCentre(n, at, frameW);
    const int left = c.x - b.frame.x / 2, top = c.y - b.frame.y / 2;
    if (left < 0 || top < 0 || left + b.frame.x > sw || top + b.frame.y > sh) return false;
  }
  return true;
}

void FLUING_FRAME::Repos() {
  // 1. On screen, with the size in effect before this call. The far edges
  // are held first: a frame larger than the screen (0.9 of a picture bigger
  // than the screen) keeps its top-left corner, and with it the size
  // buttons that make it smaller, on screen.
  const int sw = game_ ? game_->GetScreenWidth() : 0, sh = game_ ? game_->GetScreenHeight() : 0;
  if (position.x > float(sw - frame_.x)) position.x = float(sw - frame_.x);
  if (position.y > float(sh - frame_.y)) position.y = float(sh - frame_.y);
  if (position.x < 0.0f) position.x = 0.0f;
  // The size buttons hang down from the top edge; the close button is
  // centred on the top-right corner, so half of it stands above the edge.
  const float top = float(close_->frame.y / 2);
  if (position.y < top) position.y = top;
  // Out of the closed pocket's corner: pushed to its right or below it.
  // The shorter way (to the right on a tie) unless the other alone keeps
  // every button on screen; where neither does, the one that keeps the close
  // button reachable. A frame as narrow as the screen always has such a way
  // while the corner ends above the screen's foot: pushed down it keeps the
  // x that the right edge's clamp gave it.
  if (position.x < float(clearCorner_.x) && position.y < float(clearCorner_.y)) {
    const JST::fPOINT right(float(clearCorner_.x), position.y), down(position.x, float(clearCorner_.y));
    const bool rightShorter = float(clearCorner_.x) - position.x <= float(clearCorner_.y) - position.y;
    const JST::fPOINT& first = rightShorter ? right : down;
    const JST::fPOINT& second = rightShorter ? down : right;
    if (ButtonsOnScreen(first, frame_.x))
      position = first;
    else if (ButtonsOnScreen(second, frame_.x))
      position = second;
    else if (CloseReachable(first, frame_.x))
      position = first;
    else if (CloseReachable(second, frame_.x))
      position = second;
    else
      position = first;
  }
  // 2. The size for the factor.
  frame_.y = int(factor_ * float(picture_.y));
  frame_.x = int(factor_ * float(picture_.x));
  // 3. and 4. The buttons along the top edge.
  for (int n = 0; n <= 3; ++n) {
    const JST::iPOINT at = ButtonCentre(n, position, frame_.x);
    Button(n)->SetPos(at.x, at.y);
  }
}

}  // namespace GAME
