// The order a frame takes the window's events in: keys and buttons come in
// the order they were made, one button press or release a frame, and the
// waiting events are bounded.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "ST/input.h"

using ZOV::ST_INPUT;

namespace {

constexpr int kCtrl = 17;
constexpr int kShift = 16;
constexpr int kQ = 81;
constexpr int kEnter = 13;

// What one frame's readers see of the buttons and of Ctrl, Q and Enter.
struct Reading {
  int lkm, rkm;
  int ctrl, q, enter;
  bool operator==(const Reading& o) const {
    return lkm == o.lkm && rkm == o.rkm && ctrl == o.ctrl && q == o.q && enter == o.enter;
  }
};

std::ostream& operator<<(std::ostream& os, const Reading& r) {
  return os << "{L " << r.lkm << " R " << r.rkm << " Ctrl " << r.ctrl << " Q " << r.q << " Enter " << r.enter << "}";
}

// Keeps the input's log of each key (one line a key-down) off the test's
// output while it lives; what else was written there, such as the test's
// own failures, is written out again.
class QuietKeyLog {
 public:
  QuietKeyLog() { testing::internal::CaptureStdout(); }
  ~QuietKeyLog() {
    std::istringstream out(testing::internal::GetCapturedStdout());
    for (std::string line; std::getline(out, line);)
      if (line.find_first_not_of("0123456789") != std::string::npos && line != "shift unlock") std::cout << line << "\n";
  }
};

Reading Read(const ST_INPUT& in) { return {in.Lkm(), in.Rkm(), in.Key(kCtrl), in.Key(kQ), in.Key(kEnter)}; }

// Plays a script: C/c Ctrl down/up, Q/q, E/e Enter, L/l the left button,
// R/r the right one, '|' an update.
void PlayScript(ST_INPUT& in, const std::string& script) {
  for (char c : script) {
    switch (c) {
      case 'C': in.EventKeyDown(kCtrl); break;
      case 'c': in.EventKeyUp(kCtrl); break;
      case 'Q': in.EventKeyDown(kQ); break;
      case 'q': in.EventKeyUp(kQ); break;
      case 'E': in.EventKeyDown(kEnter); break;
      case 'e': in.EventKeyUp(kEnter); break;
      case 'L': in.EventMouseLkm(true); break;
      case 'l': in.EventMouseLkm(false); break;
      case 'R': in.EventMouseRkm(true); break;
      case 'r': in.EventMouseRkm(false); break;
      case '|': in.Update(0); break;
      default: break;
    }
  }
}

struct OrderCase {
  const char* name;
  std::string script;
  std::vector<Reading> frames;  // what each frame reads from there on
};

void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class EventOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(EventOrder, FramesShowKeysAndButtonsInTheOrderMade) {
  ST_INPUT in;
  {
    QuietKeyLog quiet;
    PlayScript(in, GetParam().script);
  }
  for (size_t i = 0; i < GetParam().frames.size(); ++i) {
    EXPECT_EQ(Read(in), GetParam().frames[i]) << "frame " << i << " of " << GetParam().script;
    in.Update(0);
  }
  EXPECT_EQ(in.Waiting(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, EventOrder,
    ::testing::Values(
        // Ctrl down in one frame, then Q tapped and Ctrl let go before the
        // next: that frame shows Ctrl held and Q pressed.
        OrderCase{"CtrlQSplitOverTwoFrames",
                  "C|Qqc",
                  {{0, 0, 2, 1, 0}, {0, 0, 0xFF, 0xFF, 0}, {0, 0, 0, 0, 0}}},
        OrderCase{"ChordTappedInOneFrame", "CQqc", {{0, 0, 1, 1, 0}, {0, 0, 0xFF, 0xFF, 0}, {0, 0, 0, 0, 0}}},
        // Ctrl tapped, then Q: Q's press only where Ctrl reads released.
        OrderCase{"CtrlTappedThenQ", "CcQq", {{0, 0, 1, 0, 0}, {0, 0, 0xFF, 1, 0}, {0, 0, 0, 0xFF, 0}}},
        OrderCase{"CtrlLetGoThenQ", "C|cQ", {{0, 0, 0xFF, 1, 0}, {0, 0, 0, 2, 0}}},
        // Q pressed while Ctrl is held, Ctrl let go before Q: Ctrl's
        // release waits for the frame after Q's press.
        OrderCase{"CtrlLetGoWhileQIsHeld", "C|Qc", {{0, 0, 2, 1, 0}, {0, 0, 0xFF, 2, 0}}},
        // A click and then Enter within one frame: the press and release
        // come first, Enter after them.
        OrderCase{"ClickThenEnter",
                  "LlEe",
                  {{1, 0, 0, 0, 0}, {-1, 0, 0, 0, 0}, {0, 0, 0, 0, 1}, {0, 0, 0, 0, 0xFF}}},
        OrderCase{"TwoClicksThenEnter",
                  "LlLlEe",
                  {{1, 0, 0, 0, 0}, {-1, 0, 0, 0, 0}, {1, 0, 0, 0, 0}, {-1, 0, 0, 0, 0}, {0, 0, 0, 0, 1}}},
        // Enter and then a click: the click waits for the frame after.
        OrderCase{"EnterThenClick", "EeLl", {{0, 0, 0, 0, 1}, {1, 0, 0, 0, 0xFF}, {-1, 0, 0, 0, 0}}},
        OrderCase{"HeldEnterLetGoThenClick", "E|eL", {{0, 0, 0, 0, 0xFF}, {1, 0, 0, 0, 0}}},
        // A press while Ctrl is held: the press takes its frame, Ctrl's
        // release the next.
        OrderCase{"CtrlClick", "C|Llc", {{1, 0, 2, 0, 0}, {-1, 0, 3, 0, 0}, {0, 0, 0xFF, 0, 0}}},
        // Both buttons pressed together: one press a frame, in order.
        OrderCase{"BothButtons", "RL", {{0, 1, 0, 0, 0}, {1, 2, 0, 0, 0}, {2, 3, 0, 0, 0}}},
        OrderCase{"BothButtonsClicked", "LRlr", {{1, 0, 0, 0, 0}, {2, 1, 0, 0, 0}, {-1, 2, 0, 0, 0}, {0, -1, 0, 0, 0}}},
        // The focus a message box takes lets the held keys go, and its
        // coming back presses them again, all in one frame: they read as
        // going down anew, as before.
        OrderCase{"HeldKeysLetGoAndPressedAgain", "CQ|cqCQ", {{0, 0, 1, 1, 0}, {0, 0, 2, 2, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A double-click mark shows only in the frame that shows its press.
TEST(InputOrder, ADoubleClickMarkShowsOnlyWithItsPress) {
  {
    SCOPED_TRACE("the press shown in an earlier frame");
    ST_INPUT in;
    in.EventMouseLkm(true);
    in.Update(0);
    in.EventMouseDblClick();
    EXPECT_FALSE(in.IsDblClick());
    in.Update(0);
    EXPECT_FALSE(in.IsDblClick());
  }
  {
    SCOPED_TRACE("no press at all");
    ST_INPUT in;
    in.EventMouseDblClick();
    EXPECT_FALSE(in.IsDblClick());
  }
  {
    SCOPED_TRACE("the press waiting behind a click and a key");
    ST_INPUT in;
    {
      QuietKeyLog quiet;
      PlayScript(in, "LlE");
    }
    in.EventMouseLkm(true);
    in.EventMouseDblClick();
    std::vector<bool> marks;
    std::vector<int> lkm;
    for (int f = 0; f < 5; ++f) {
      marks.push_back(in.IsDblClick());
      lkm.push_back(in.Lkm());
      in.Update(0);
    }
    EXPECT_EQ(lkm, (std::vector<int>{1, -1, 0, 1, 2}));
    EXPECT_EQ(marks, (std::vector<bool>{false, false, false, true, false}));
  }
}

// Thousands of quick clicks of every button, taps of keys and moves
// between them, all within one frame: the waiting events stay bounded (the
// presses past the limit are dropped with their releases), every press a
// frame shows has its release after it, nothing stays down, and a
// double-click mark shows only in a frame that shows a left press.
TEST(InputOrder, ThousandsOfEventsInOneFrameStayBoundedAndLeaveEverythingUp) {
  struct Row {
    const char* what;
    bool keys, moves, rightHeld, shiftHeld;
  };
  const Row rows[] = {
      {"clicks", false, false, false, false},
      {"clicks with moves between", false, true, false, false},
      {"clicks and key taps with moves between", true, true, false, false},
      {"clicks and key taps while the right button and Shift are held", true, true, true, true},
  };
  const int keys[] = {kEnter, kQ, 65, kCtrl};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    ST_INPUT in;
    auto quiet = std::make_unique<QuietKeyLog>();
    if (r.rightHeld) in.EventMouseRkm(true);
    if (r.shiftHeld) in.EventKeyDown(kShift);
    in.Update(0);
    size_t most = 0;
    for (int i = 0; i < 5000; ++i) {
      if (r.moves) in.EventMouseMove(i % 1000, i % 700);
      const int button = r.rightHeld ? (i % 3 == 1 ? 0 : i % 3) : i % 3;
      in.EventMouseButton(button, true, i % 1000, i % 700);
      if (button == 0 && i % 2 == 0) in.EventMouseDblClick();
      in.EventMouseButton(button, false, i % 1000, i % 700);
      if (r.keys) {
        in.EventKeyDown(keys[i % 4]);
        in.EventKeyUp(keys[i % 4]);
      }
      most = std::max(most, in.Waiting());
    }
    if (r.rightHeld) in.EventMouseRkm(false);
    if (r.shiftHeld) in.EventKeyUp(kShift);
    most = std::max(most, in.Waiting());
    quiet.reset();
    EXPECT_LE(most, ST_INPUT::kWaitingBound);
    EXPECT_LE(most, ST_INPUT::kMaxWaiting + 8) << "past the limit only releases of what is down are kept";
    int last[3] = {0, r.rightHeld ? 1 : 0, 0};
    int presses = 0;
    for (int frame = 0; frame < 3 * int(ST_INPUT::kWaitingBound); ++frame) {
      const int now[3] = {in.Lkm(), in.Rkm(), in.Mkm()};
      for (int b = 0; b < 3; ++b) {
        if (now[b] == 1) {
          EXPECT_NE(last[b], 1) << "button " << b << ", frame " << frame << ": a press without a release before it";
          ++presses;
        }
        if (now[b] == -1) {
          EXPECT_EQ(last[b], 1) << "button " << b << ", frame " << frame << ": a release without its press";
        }
        if (now[b] == 1 || now[b] == -1) last[b] = now[b];
      }
      if (in.IsDblClick()) {
        EXPECT_EQ(in.Lkm(), 1) << "frame " << frame << ": a double-click mark without its press";
      }
      in.Update(0);
    }
    EXPECT_GT(presses, 40) << "the clicks came through";
    EXPECT_EQ(in.Waiting(), 0u);
    EXPECT_EQ(in.Lkm(), 0);
    EXPECT_EQ(in.Rkm(), 0);
    EXPECT_EQ(in.Mkm(), 0);
    for (int vk : {kEnter, kQ, 65, kCtrl, kShift}) EXPECT_EQ(in.Key(vk), 0) << "key " << vk << " is up";
    EXPECT_EQ(in.Key(20), 0) << "the caps entry is let go with Shift";
  }
}

// Over many random streams of moves, presses and releases of the three
// buttons, key downs and ups (Ctrl, Q, Shift, Enter, A) and double-click
// marks, with updates at random between them: every frame shows at most one
// button press or release; every press and release comes through in the
// order made (a button's at its place); no key event shows before a button
// event made ahead of it, and none made after a button event shows in its
// frame (nor a button event in the frame of a key's press made ahead of it);
// a key's release never shows in the frame of another key's press made
// while it was held; a press made after another key was let go never shows
// with that key reading down; a double-click mark shows exactly with its
// press while that press still had to be shown when the mark came; the
// waiting events stay bounded; and with no input, everything ends up and
// nothing waits. (A key is pressed again only once a frame has taken its
// release, so that its release and press again never fall in one frame,
// where the counter shows only the press, or only Shift's release.)
TEST(InputOrder, RandomStreamsKeepTheOrderMadeAcrossKeysAndButtons) {
  unsigned seed = 54;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) & 0x7FFF;
  };
  const int keyCodes[] = {kCtrl, kQ, kShift, kEnter, 65};
  constexpr int kKeys = 5;
  struct Event {
    bool key;
    int code;  // a button, or an index into keyCodes
    bool down;
    int x, y;
  };
  for (int run = 0; run < 600; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    QuietKeyLog quiet;
    ST_INPUT in;
    std::vector<Event> made;
    std::vector<std::pair<size_t, int>> marks;  // the left press a mark came after, the frame it came in
    // What each frame read: the buttons, the keys, the mark, the pointer.
    struct Frame {
      int buttons[3];
      int keys[kKeys];
      bool dbl;
      int x, y;
    };
    std::vector<Frame> frames;
    bool buttonDown[3] = {}, keyDown[kKeys] = {}, settled[kKeys] = {true, true, true, true, true};
    int x = 0, y = 0;
    auto read = [&] {
      Frame f{{in.Lkm(), in.Rkm(), in.Mkm()}, {}, in.IsDblClick(), in.GetMouseX(), in.GetMouseY()};
      for (int k = 0; k < kKeys; ++k) f.keys[k] = in.Key(keyCodes[k]);
      frames.push_back(f);
      if (in.Waiting() == 0) std::fill(std::begin(settled), std::end(settled), true);
      in.Update(0);
    };
    const unsigned updateOdds = 2 + next() % 10;
    const int steps = 20 + int(next() % 120);
    for (int step = 0; step < steps; ++step) {
      const unsigned r = next() % 20;
      if (r % updateOdds == 0) {
        read();
      } else if (r < 6) {
        x = int(next() % 1024);
        y = int(next() % 768);
        in.EventMouseMove(x, y);
      } else if (r < 11) {
        const int b = r < 9 ? 0 : r < 10 ? 1 : 2;
        buttonDown[b] = !buttonDown[b];
        made.push_back({false, b, buttonDown[b], x, y});
        in.EventMouseButton(b, buttonDown[b], x, y);
        if (b == 0 && buttonDown[b] && next() % 2 == 0) {
          marks.push_back({made.size() - 1, int(frames.size())});
          in.EventMouseDblClick();
        }
      } else if (r < 19) {
        const int k = int(next() % kKeys);
        if (!keyDown[k] && !settled[k]) continue;
        keyDown[k] = !keyDown[k];
        settled[k] = false;
        made.push_back({true, k, keyDown[k], 0, 0});
        if (keyDown[k]) {
          in.EventKeyDown(keyCodes[k]);
        } else {
          in.EventKeyUp(keyCodes[k]);
        }
      } else {
        // A mark long after its press, or with no press at all: it shows
        // only if its press is still to be shown.
        size_t press = made.size();
        for (size_t i = made.size(); i-- > 0;)
          if (!made[i].key && made[i].code == 0 && made[i].down) {
            press = i;
            break;
          }
        if (press < made.size()) marks.push_back({press, int(frames.size())});
        in.EventMouseDblClick();
      }
      ASSERT_LE(in.Waiting(), ST_INPUT::kWaitingBound);
    }
    for (int b = 0; b < 3; ++b)
      if (buttonDown[b]) {
        made.push_back({false, b, false, x, y});
        in.EventMouseButton(b, false, x, y);
      }
    for (int k = 0; k < kKeys; ++k)
      if (keyDown[k]) {
        made.push_back({true, k, false, 0, 0});
        in.EventKeyUp(keyCodes[k]);
      }
    for (size_t f = 0; f < 2 * made.size() + 4; ++f) read();
    EXPECT_EQ(in.Waiting(), 0u);
    for (int b = 0; b < 3; ++b) EXPECT_EQ(frames.back().buttons[b], 0) << "button " << b;
    for (int k = 0; k < kKeys; ++k) EXPECT_EQ(frames.back().keys[k], 0) << "key " << keyCodes[k];

    // The transitions each frame shows, per button and key, in order.
    std::vector<std::vector<std::pair<bool, int>>> seenButton(3), seenKey(kKeys);  // (down, frame)
    for (size_t f = 0; f < frames.size(); ++f) {
      int shown = 0;
      for (int b = 0; b < 3; ++b) {
        const int v = frames[f].buttons[b];
        if (v == 1 || v == -1) {
          ++shown;
          seenButton[b].push_back({v == 1, int(f)});
        }
      }
      ASSERT_LE(shown, 1) << "frame " << f << " shows two button transitions";
      for (int k = 0; k < kKeys; ++k) {
        const int before = f == 0 ? 0 : frames[f - 1].keys[k], v = frames[f].keys[k];
        const bool wasDown = before != 0 && before != 0xFF;
        if (v == 1) {
          if (wasDown) seenKey[k].push_back({false, int(f)});
          seenKey[k].push_back({true, int(f)});
        } else if (v == 0xFF) {
          // Shift's release shows at once: pressed and let go in one frame.
          if (!wasDown) seenKey[k].push_back({true, int(f)});
          seenKey[k].push_back({false, int(f)});
        }
      }
    }
    // Each made event's frame, matched per button and key in order.
    std::vector<int> frameOf(made.size(), -1);
    {
      size_t cursorB[3] = {}, cursorK[kKeys] = {};
      for (size_t i = 0; i < made.size(); ++i) {
        const Event& e = made[i];
        auto& seen = e.key ? seenKey[size_t(e.code)] : seenButton[size_t(e.code)];
        size_t& c = e.key ? cursorK[e.code] : cursorB[e.code];
        ASSERT_LT(c, seen.size()) << "event " << i << " never shown";
        ASSERT_EQ(seen[c].first, e.down) << "event " << i << " shown out of turn";
        frameOf[i] = seen[c].second;
        if (!e.key) {
          EXPECT_EQ(frames[size_t(frameOf[i])].x, e.x) << "event " << i << " not at its place";
          EXPECT_EQ(frames[size_t(frameOf[i])].y, e.y) << "event " << i << " not at its place";
        }
        ++c;
      }
      for (int b = 0; b < 3; ++b) EXPECT_EQ(cursorB[b], seenButton[b].size()) << "a press made up";
      for (int k = 0; k < kKeys; ++k) EXPECT_EQ(cursorK[k], seenKey[k].size()) << "a key press made up";
    }
    for (size_t i = 1; i < made.size(); ++i)
      ASSERT_LE(frameOf[i - 1], frameOf[i]) << "event " << i << " shown before the one made ahead of it";
    for (size_t i = 0; i < made.size(); ++i) {
      // The first event of the other kind made after this one.
      size_t j = i + 1;
      while (j < made.size() && made[j].key == made[i].key) ++j;
      if (j == made.size()) continue;
      if (!made[i].key || made[i].down) {
        EXPECT_LT(frameOf[i], frameOf[j]) << "events " << i << " and " << j << " of a button and a key share a frame";
      }
    }
    for (size_t r = 0; r < made.size(); ++r) {
      if (!made[r].key || made[r].down) continue;
      size_t pressedAt = r;
      while (pressedAt-- > 0 && !(made[pressedAt].key && made[pressedAt].code == made[r].code)) {
      }
      for (size_t p = pressedAt + 1; p < r; ++p) {
        if (made[p].key && made[p].down && made[p].code != made[r].code) {
          EXPECT_LT(frameOf[p], frameOf[r]) << "key " << keyCodes[made[r].code] << " let go in the frame of key "
                                             << keyCodes[made[p].code] << "'s press made while it was held";
        }
      }
    }
    for (size_t p = 0; p < made.size(); ++p) {
      if (!made[p].key || !made[p].down) continue;
      bool downAsMade[kKeys] = {};
      for (size_t i = 0; i < p; ++i)
        if (made[i].key) downAsMade[made[i].code] = made[i].down;
      for (int k = 0; k < kKeys; ++k) {
        if (k == made[p].code || downAsMade[k]) continue;
        // Pressed again after this press, and shown in its frame: rightly down.
        size_t again = p + 1;
        while (again < made.size() && !(made[again].key && made[again].code == k)) ++again;
        if (again < made.size() && frameOf[again] <= frameOf[p]) continue;
        const int v = frames[size_t(frameOf[p])].keys[k];
        EXPECT_TRUE(v == 0 || v == 0xFF) << "key " << keyCodes[made[p].code] << " pressed after key " << keyCodes[k]
                                         << " was let go, in a frame reading it down";
      }
    }
    std::vector<bool> marked(frames.size());
    for (const auto& [press, at] : marks)
      if (frameOf[press] >= at) marked[size_t(frameOf[press])] = true;
    for (size_t f = 0; f < frames.size(); ++f)
      EXPECT_EQ(frames[f].dbl, bool(marked[f])) << "frame " << f << ": the double-click mark";
  }
}

}  // namespace
