// The per-frame state of mouse and keyboard. The window procedure feeds
// events in; every widget polls; Update(), once per update pass, ages the
// counters.
//
// Button counters: 0 up, 1 pressed since the last update, 2 and more held,
// -1 released since the last update. Key counters (one byte per virtual key):
// 0 up, 1 went down, 2..127 held, 0xFF released since the last update.
//
// Events are taken in the order they were made, however slowly the frames
// come. Moves, presses and releases of the buttons (with the double-click
// mark of a press) and key downs and ups (with the text each typed) form
// one stream: a frame takes events from it in order until one must wait,
// and then that event and every event made after it wait, in order, for the
// frames after. An event waits when the frame already shows:
//  - a press or release of a button: a frame shows at most one, of any
//    button, so every reader sees each press alone; the pointer it reports
//    is that event's place, and moves, button events and key events made
//    after it wait (a release followed by a flick of the hand is seen at the
//    release point; a press followed by a move takes what lies under the
//    press; a click on a list entry and then Enter: the list sees the click
//    before Enter acts);
//  - a key event, for a button event made after it;
//  - a character event, for a key that types (one character a frame: an
//    Enter typed after a name is seen after the name's last letter);
//  - a press of another key, for a key's release: no frame shows a key let
//    go together with a press made while it was held (Ctrl down in one
//    frame, then Q down, Q up and Ctrl up before the next: that frame reads
//    Ctrl held and Q pressed, and Ctrl's release comes a frame later);
//  - another key released in this frame but still reading down (a tap, see
//    below), for a key's press: a press made after a key was let go is
//    never seen with that key held (Ctrl tapped and then Q, in one frame:
//    Q's press comes in a frame where Ctrl reads released).
// A fresh frame takes the first event waiting, so everything comes through.
//
// No press is lost to a slow frame: a button pressed and released before
// the next update reads 1 for that frame and -1 for the next, at the place
// of the click; a key pressed and released so reads 1, and the release
// shows at the next one (Shift excepted: its release shows at once, with
// the caps entry, below). The double-click mark goes with the press it came
// with: it shows in the frame showing that press, and a mark whose press
// was dropped, or was shown in an earlier frame, is dropped. Moves between
// two other events only take the last place.
//
// While Shift is held the caps-lock entry of the key table reads 1 (the
// table handed to the text translation then gives capital letters).
//
// The waiting stream is bounded: a press (of a button or a key, a key's
// repeat too) is dropped when kMaxWaiting events wait; a release is kept
// only while its button or key is down as of the stream's end (so a dropped
// press drops its release and nothing stays down); moves coalesce. So no
// more than kWaitingBound events ever wait.
#pragma once

#include <bitset>
#include <deque>
#include <string>

#include "ST/object.h"

namespace ZOV {

class ST_INPUT {
 public:
  struct INP_MOUSE {
    JST::iPOINT pos{0, 0};
    JST::iPOINT prev{0, 0};
    JST::iPOINT offset{0, 0};
  };

  // Room for the text one key-down types (at most 15 characters are written).
  static constexpr int kTypedCapacity = 30;
  // Presses are dropped while this many events wait.
  static constexpr size_t kMaxWaiting = 256;
  // The most events that ever wait: kMaxWaiting, then one release for each
  // button and key that can be down, and one move between any two of them.
  static constexpr size_t kWaitingBound = kMaxWaiting + 2 * (3 + 256) + 1;

  ST_INPUT();

  void EventMouseMove(int x, int y);
  // A button pressed or released where the pointer last went.
  void EventMouseLkm(bool pressed);
  void EventMouseRkm(bool pressed);
  void EventMouseMkm(bool pressed);
  // A button (0 left, 1 right, 2 middle) pressed or released at (x, y): the
  // pointer is seen there in the frame that takes the event.
  void EventMouseButton(int button, bool pressed, int x, int y);
  void EventMouseIn();
  void EventMouseDblClick();
  void EventKeyDown(int vk);
  void EventKeyUp(int vk);

  unsigned char Key(int vk) const;
  int Lkm() const { return left_; }
  int Rkm() const { return right_; }
  int Mkm() const { return middle_; }
  int GetMouseX() const { return mouse_.pos.x; }
  int GetMouseY() const { return mouse_.pos.y; }
  void GetMousePos(int* x, int* y) const;
  void GetMousePos(float* x, float* y) const;
  void GetMouseOffset(int* x, int* y) const;
  bool Event() const { return charEvent_; }
  unsigned char GetLastChar() const { return charEvent_ ? lastKeyByte_ : 0; }
  int GetLastKey() const { return lastKey_; }
  unsigned char* GetKeysMap() { return keys_; }
  bool IsMouseInFrame(int x, int y, int w, int h) const;
  bool IsMouseNear(float x, float y, float r) const;
  bool IsMouseEvent() const { return mouseEvent_; }
  bool IsDblClick() const { return dblClick_; }
  // How many presses of the left button this input has shown since it was
  // made: a reader that did not look at every frame (a board under a
  // window) tells by it whether the button went down again meanwhile.
  unsigned LeftPresses() const { return leftPresses_; }
  // Forgets the buttons' presses, the one shown and those waiting (with the
  // moves waiting: the pointer goes where it last went); keys still waiting
  // are kept.
  void DropMouse();
  // How many events wait for later frames.
  size_t Waiting() const { return waiting_.size(); }
  void UnLock() { lock_ = false; }
  int Update(int);

  // The buffer the typed text of the last key-down is written to, and read
  // from by text boxes as a wide string.
  wchar_t* TypedText() { return typed_; }
  const wchar_t* TypedText() const { return typed_; }

 private:
  // One event as made, taken by this frame or kept for a later one.
  struct Made {
    enum Kind { kMove, kButton, kKey } kind;
    bool down;         // kButton, kKey: pressed (true) or released
    int code;          // kButton: 0 left, 1 right, 2 middle; kKey: the virtual key
    int x, y;          // kMove, kButton: where the pointer was
    bool dblClick;     // kButton: the double-click mark of this press
    std::wstring text;  // kKey (down): what the key typed
  };
  // Where a double-click mark would go: the last left press made.
  enum class LastLeftPress { kNone, kShown, kWaiting };

  static bool Types(int vk, const std::wstring& text);
  int& Counter(int button);
  void Take(Made e);
  bool MustWait(const Made& e) const;
  void Apply(const Made& e);
  void ApplyButton(const Made& e);
  void ApplyKey(const Made& e);
  void ApplyKeyDown(int vk, const std::wstring& text);
  void ApplyKeyUp(int vk);
  void MovePointer(int x, int y);
  // Writes `text` into the typed-text buffer, zero-filled.
  void ShowText(const std::wstring& text);

  INP_MOUSE mouse_;
  int left_ = 0, right_ = 0, middle_ = 0;
  unsigned leftPresses_ = 0;
  bool lock_ = false;
  bool mouseEvent_ = false;
  bool dblClick_ = false;
  unsigned char keys_[256] = {};
  int lastKey_ = 0;
  unsigned char lastKeyByte_ = 0;
  bool charEvent_ = false;
  wchar_t typed_[kTypedCapacity] = {};

  // What this frame shows so far.
  bool buttonShown_ = false;        // a press or release of a button
  bool keyShown_ = false;           // a key event
  std::bitset<256> keyPressShown_;  // keys that went down
  // Keys released in the frame they went down in, released at Update.
  std::bitset<256> releaseAtUpdate_;
  // The text typed_ shows: this frame's character event's, while there is
  // one (window messages write each key-down's own text there first).
  std::wstring shownText_;

  // Events made after one that had to wait, in order.
  std::deque<Made> waiting_;
  // As of the last event made: the pointer's place, what is down.
  JST::iPOINT pointerMade_{0, 0};
  bool buttonDownMade_[3] = {};
  std::bitset<256> keyDownMade_;
  LastLeftPress lastLeftPress_ = LastLeftPress::kNone;
};

}  // namespace ZOV
