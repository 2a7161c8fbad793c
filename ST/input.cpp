#include "ST/input.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <iterator>
#include <string>

#include "platform/sys.h"

namespace ZOV {
namespace {

constexpr int kShift = 16;
constexpr int kCapital = 20;

void AgeButton(int& counter) {
  if (counter > 127) counter = 2;
  if (counter != 0) counter += 1;
}

// Keys that never raise a char event, whatever they type.
bool IsNonCharKey(int vk) {
  switch (vk) {
    case 8: case 13: case 17: case 35: case 36: case 37: case 38:
    case 39: case 40: case 45: case 46: case 107:
      return true;
    default:
      return false;
  }
}

// Whether `keys` holds a key other than `vk`.
bool AnyBut(const std::bitset<256>& keys, int vk) { return keys.count() > (keys[size_t(vk)] ? 1u : 0u); }

}  // namespace

ST_INPUT::ST_INPUT() = default;

int& ST_INPUT::Counter(int button) { return button == 0 ? left_ : button == 1 ? right_ : middle_; }

bool ST_INPUT::Types(int vk, const std::wstring& text) { return !IsNonCharKey(vk) && !text.empty(); }

bool ST_INPUT::MustWait(const Made& e) const {
  // The frame shows a press or release of a button: the pointer stays where
  // that was made, and nothing made after it shows before the next frame.
  if (buttonShown_) return true;
  switch (e.kind) {
    case Made::kMove:
      return false;
    case Made::kButton:
      return keyShown_;
    case Made::kKey:
      if (e.down) {
        if (charEvent_ && Types(e.code, e.text)) return true;
        // Another key let go in this frame still reads down until the update.
        return AnyBut(releaseAtUpdate_, e.code);
      }
      return AnyBut(keyPressShown_, e.code);
  }
  return false;
}

void ST_INPUT::Take(Made e) {
  if (e.kind == Made::kMove) {
    pointerMade_ = JST::iPOINT(e.x, e.y);
  } else if (e.kind == Made::kButton || e.kind == Made::kKey) {
    const bool downNow = e.kind == Made::kButton ? buttonDownMade_[e.code] : keyDownMade_[size_t(e.code)];
    // A release of what is not down changes nothing (its press was dropped,
    // or went to another window).
    if (!e.down && !downNow) return;
  }
  const bool waits = !waiting_.empty() || MustWait(e);
  if (waits && e.down && e.kind != Made::kMove && waiting_.size() >= kMaxWaiting) {
    // Past the limit presses are dropped (a key held while the frames
    // stall repeats faster than they take it).
    if (e.kind == Made::kButton && e.code == 0) lastLeftPress_ = LastLeftPress::kNone;
    return;
  }
  if (e.kind == Made::kButton) {
    buttonDownMade_[e.code] = e.down;
    if (e.code == 0 && e.down) lastLeftPress_ = waits ? LastLeftPress::kWaiting : LastLeftPress::kShown;
  }
  if (e.kind == Made::kKey) keyDownMade_[size_t(e.code)] = e.down;
  if (!waits) {
    Apply(e);
    return;
  }
  if (e.kind == Made::kMove && !waiting_.empty() && waiting_.back().kind == Made::kMove) {
    // Moves between two other events: only the last place matters.
    waiting_.back() = e;
    return;
  }
  waiting_.push_back(std::move(e));
}

void ST_INPUT::MovePointer(int x, int y) {
  mouse_.prev = mouse_.pos;
  mouse_.pos = JST::iPOINT(x, y);
  mouse_.offset = JST::iPOINT(mouse_.pos.x - mouse_.prev.x, mouse_.pos.y - mouse_.prev.y);
}

void ST_INPUT::Apply(const Made& e) {
  switch (e.kind) {
    case Made::kMove:
      MovePointer(e.x, e.y);
      mouseEvent_ = true;
      break;
    case Made::kButton:
      ApplyButton(e);
      break;
    case Made::kKey:
      ApplyKey(e);
      break;
  }
}

void ST_INPUT::ApplyButton(const Made& e) {
  // A button event made elsewhere takes the pointer there first.
  if (e.x != mouse_.pos.x || e.y != mouse_.pos.y) MovePointer(e.x, e.y);
  int& counter = Counter(e.code);
  if (e.down) {
    // A press of a button already down (its release went elsewhere) still
    // counts as the button going down again for LeftPresses.
    counter += 1;
    if (e.code == 0) ++leftPresses_;
    if (e.dblClick) dblClick_ = true;
  } else if (counter > 0) {
    counter = -1;
  }
  buttonShown_ = true;
  mouseEvent_ = true;
}

void ST_INPUT::ApplyKey(const Made& e) {
  const int vk = e.code;
  keyShown_ = true;
  if (!e.down) {
    if (vk == kShift) keys_[kCapital] = 0;
    ApplyKeyUp(vk);
    return;
  }
  if (vk == kShift) {
    // While Shift is held the caps-lock entry reads as toggled, so the key
    // table handed to the text translation gives capital letters.
    if (keys_[kCapital] == 1) {
      keys_[kShift] = static_cast<unsigned char>(keys_[kShift] + 1);
    } else {
      keys_[kCapital] = 1;
      keys_[kShift] = 1;
    }
  } else {
    ApplyKeyDown(vk, e.text);
  }
  if (keys_[vk] == 1) keyPressShown_[size_t(vk)] = true;
}

void ST_INPUT::EventMouseMove(int x, int y) { Take({Made::kMove, false, 0, x, y, false, {}}); }

void ST_INPUT::EventMouseButton(int button, bool pressed, int x, int y) {
  if (button < 0 || button > 2) return;
  Take({Made::kButton, pressed, button, x, y, false, {}});
}

void ST_INPUT::EventMouseLkm(bool pressed) { EventMouseButton(0, pressed, pointerMade_.x, pointerMade_.y); }

void ST_INPUT::EventMouseRkm(bool pressed) { EventMouseButton(1, pressed, pointerMade_.x, pointerMade_.y); }

void ST_INPUT::EventMouseMkm(bool pressed) { EventMouseButton(2, pressed, pointerMade_.x, pointerMade_.y); }

void ST_INPUT::EventMouseIn() { mouseEvent_ = true; }

void ST_INPUT::EventMouseDblClick() {
  // The mark belongs to the last left press made: shown with it, or dropped.
  if (lastLeftPress_ == LastLeftPress::kShown) {
    dblClick_ = true;
  } else if (lastLeftPress_ == LastLeftPress::kWaiting) {
    for (auto it = waiting_.rbegin(); it != waiting_.rend(); ++it) {
      if (it->kind == Made::kButton && it->code == 0 && it->down) {
        it->dblClick = true;
        break;
      }
    }
  }
}

void ST_INPUT::EventKeyDown(int vk) {
  if (vk < 0 || vk > 255) return;
  plat::PrintLine(std::to_string(vk));
  // The window wrote this key's text where text boxes read the frame's.
  std::wstring text(typed_, wcsnlen(typed_, kTypedCapacity));
  Take({Made::kKey, true, vk, 0, 0, false, std::move(text)});
  ShowText(shownText_);
}

void ST_INPUT::ApplyKeyDown(int vk, const std::wstring& text) {
  if (releaseAtUpdate_[vk]) {
    // Down, up and down again before an update: still one press this frame.
    releaseAtUpdate_[vk] = false;
  } else if (keys_[vk] == 0xFF) {
    // Pressed again in the frame its release shows: a new press, not a
    // counter wrapped round to "up".
    keys_[vk] = 1;
  } else if (keys_[vk] != 1) {
    // A key held past the auto-repeat delay sends more key-downs; one that
    // comes before the next update leaves the key at 1, so the frame still
    // sees it go down.
    keys_[vk] = static_cast<unsigned char>(keys_[vk] + 1);
  }
  lastKey_ = vk;
  lastKeyByte_ = static_cast<unsigned char>(vk);
  // A key that types nothing keeps the frame's character event.
  if (charEvent_) return;
  charEvent_ = Types(vk, text);
  shownText_ = text;
}

void ST_INPUT::ShowText(const std::wstring& text) {
  std::fill(typed_, typed_ + kTypedCapacity, L'\0');
  text.copy(typed_, kTypedCapacity - 1);
}

void ST_INPUT::EventKeyUp(int vk) {
  if (vk < 0 || vk > 255) return;
  if (vk == kShift) plat::PrintLine("shift unlock");
  Take({Made::kKey, false, vk, 0, 0, false, {}});
}

void ST_INPUT::ApplyKeyUp(int vk) {
  if (keys_[vk] == 1 && vk != kShift) {
    // Released before any update saw it down: the press counts this frame.
    releaseAtUpdate_[vk] = true;
    return;
  }
  if (keys_[vk] != 0) keys_[vk] = 0xFF;
}

unsigned char ST_INPUT::Key(int vk) const {
  if (vk < 0 || vk > 255) return 0;
  return keys_[vk];
}

void ST_INPUT::GetMousePos(int* x, int* y) const {
  if (x) *x = mouse_.pos.x;
  if (y) *y = mouse_.pos.y;
}

void ST_INPUT::GetMousePos(float* x, float* y) const {
  if (x) *x = float(mouse_.pos.x);
  if (y) *y = float(mouse_.pos.y);
}

void ST_INPUT::GetMouseOffset(int* x, int* y) const {
  if (x) *x = mouse_.offset.x;
  if (y) *y = mouse_.offset.y;
}

bool ST_INPUT::IsMouseInFrame(int x, int y, int w, int h) const {
  const int mx = mouse_.pos.x, my = mouse_.pos.y;
  return x < mx && mx < x + w && y < my && my < y + h;
}

bool ST_INPUT::IsMouseNear(float x, float y, float r) const {
  if (lock_) return false;
  const float dx = x - float(mouse_.pos.x), dy = y - float(mouse_.pos.y);
  return r > std::sqrt(dx * dx + dy * dy);
}

void ST_INPUT::DropMouse() {
  left_ = right_ = middle_ = 0;
  buttonShown_ = false;
  std::fill(std::begin(buttonDownMade_), std::end(buttonDownMade_), false);
  lastLeftPress_ = LastLeftPress::kNone;
  // Clicks still waiting are forgotten too; the pointer goes where it is.
  waiting_.erase(std::remove_if(waiting_.begin(), waiting_.end(),
                                [](const Made& e) { return e.kind != Made::kKey; }),
                 waiting_.end());
  if (pointerMade_.x != mouse_.pos.x || pointerMade_.y != mouse_.pos.y) MovePointer(pointerMade_.x, pointerMade_.y);
}

int ST_INPUT::Update(int) {
  lock_ = false;
  AgeButton(left_);
  AgeButton(middle_);
  AgeButton(right_);
  for (int i = 0; i < 256; ++i) {
    if (i == kCapital || keys_[i] == 0) continue;
    const int next = keys_[i] + 1;
    keys_[i] = static_cast<unsigned char>((next & 0xFF) >= 128 ? 2 : next & 0xFF);
  }
  for (int i = 0; i < 256; ++i)
    if (releaseAtUpdate_[i]) keys_[i] = 0xFF;
  releaseAtUpdate_.reset();
  lastKey_ = 0;
  lastKeyByte_ = 0;
  charEvent_ = false;
  dblClick_ = false;
  mouse_.offset = JST::iPOINT(0, 0);
  buttonShown_ = false;
  keyShown_ = false;
  keyPressShown_.reset();
  if (lastLeftPress_ == LastLeftPress::kShown) lastLeftPress_ = LastLeftPress::kNone;
  // The events that waited: in order, until one must wait again.
  while (!waiting_.empty() && !MustWait(waiting_.front())) {
    Apply(waiting_.front());
    waiting_.pop_front();
  }
  if (lastLeftPress_ == LastLeftPress::kWaiting &&
      std::none_of(waiting_.begin(), waiting_.end(),
                   [](const Made& e) { return e.kind == Made::kButton && e.code == 0 && e.down; }))
    lastLeftPress_ = LastLeftPress::kShown;
  ShowText(shownText_);
  return 1;
}

}  // namespace ZOV
