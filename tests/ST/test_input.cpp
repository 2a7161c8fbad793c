#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "ST/input.h"

using ZOV::ST_INPUT;

namespace {

// One row: a script of events and updates, and the left counter after it.
struct ButtonCase {
  const char* name;
  std::string script;  // 'd' down, 'u' up, '|' Update()
  int expected;
};

void Play(ST_INPUT& in, const std::string& script) {
  for (char c : script) {
    if (c == 'd') in.EventMouseLkm(true);
    if (c == 'u') in.EventMouseLkm(false);
    if (c == '|') in.Update(0);
  }
}

// Test listings name a case by its name alone.
void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.name; }

class ButtonCounter : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(ButtonCounter, FollowsTheFrameRules) {
  ST_INPUT in;
  Play(in, GetParam().script);
  EXPECT_EQ(in.Lkm(), GetParam().expected) << GetParam().script;
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, ButtonCounter,
    ::testing::Values(ButtonCase{"fresh", "", 0}, ButtonCase{"pressed", "d", 1},
                      ButtonCase{"held", "d|", 2}, ButtonCase{"held_longer", "d|||", 4},
                      ButtonCase{"released", "d|u", -1}, ButtonCase{"released_aged", "d|u|", 0},
                      // A click shorter than a frame: pressed in the frame,
                      // released in the next.
                      ButtonCase{"press_release_one_pass", "du", 1},
                      ButtonCase{"press_release_one_pass_then_update", "du|", -1},
                      ButtonCase{"press_release_one_pass_two_updates", "du||", 0},
                      // Released and pressed again before an update: the
                      // release shows, the press comes in the frame after.
                      ButtonCase{"release_then_press_in_pass_shows_release", "d|ud", -1},
                      ButtonCase{"release_then_press_in_pass_presses_next", "d|ud|", 1},
                      ButtonCase{"two_clicks_in_one_pass_second_press", "dudu||", 1},
                      ButtonCase{"two_clicks_in_one_pass_second_release", "dudu|||", -1},
                      ButtonCase{"two_clicks_in_one_pass_then_up", "dudu||||", 0},
                      ButtonCase{"release_when_up_stays_up", "u", 0},
                      ButtonCase{"release_twice", "d|uu", -1}),
    [](const auto& info) { return std::string(info.param.name); });

// The three buttons age alike: a held counter climbs one a pass to 128, and
// a counter above 127 is put back to 2 before the pass adds its 1, so 128 is
// followed by 3. A release at any point reads -1 for one pass, then 0.
struct ButtonAccess {
  const char* name;
  void (ST_INPUT::*event)(bool);
  int (ST_INPUT::*counter)() const;
};

void PrintTo(const ButtonAccess& b, std::ostream* os) { *os << b.name; }

class HeldButton : public ::testing::TestWithParam<ButtonAccess> {};

TEST_P(HeldButton, CountsTo128ThenGoesBackTo3) {
  const ButtonAccess b = GetParam();
  ST_INPUT in;
  (in.*b.event)(true);
  std::vector<int> seen = {(in.*b.counter)()};
  for (int pass = 0; pass < 131; ++pass) {
    in.Update(0);
    seen.push_back((in.*b.counter)());
  }
  // After the press: 1, then 2 .. 128 over 127 passes, then 3, 4, 5, 6.
  std::vector<int> expected;
  for (int v = 1; v <= 128; ++v) expected.push_back(v);
  for (int v : {3, 4, 5, 6}) expected.push_back(v);
  EXPECT_EQ(seen, expected);
  (in.*b.event)(false);
  EXPECT_EQ((in.*b.counter)(), -1);
  in.Update(0);
  EXPECT_EQ((in.*b.counter)(), 0);
}

TEST_P(HeldButton, ReleasedAt128ReadsMinusOneThenUp) {
  const ButtonAccess b = GetParam();
  ST_INPUT in;
  (in.*b.event)(true);
  for (int pass = 0; pass < 127; ++pass) in.Update(0);
  ASSERT_EQ((in.*b.counter)(), 128);
  (in.*b.event)(false);
  EXPECT_EQ((in.*b.counter)(), -1);
  in.Update(0);
  EXPECT_EQ((in.*b.counter)(), 0);
  in.Update(0);
  EXPECT_EQ((in.*b.counter)(), 0) << "an idle button stays up";
}

TEST_P(HeldButton, AgesOnlyItsOwnCounter) {
  const ButtonAccess b = GetParam();
  ST_INPUT in;
  (in.*b.event)(true);
  in.Update(0);
  in.Update(0);
  EXPECT_EQ((in.*b.counter)(), 3);
  EXPECT_EQ(in.Lkm() + in.Rkm() + in.Mkm(), 3) << "the other two stay up";
}

INSTANTIATE_TEST_SUITE_P(Buttons, HeldButton,
                         ::testing::Values(ButtonAccess{"left", &ST_INPUT::EventMouseLkm, &ST_INPUT::Lkm},
                                           ButtonAccess{"right", &ST_INPUT::EventMouseRkm, &ST_INPUT::Rkm},
                                           ButtonAccess{"middle", &ST_INPUT::EventMouseMkm, &ST_INPUT::Mkm}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every button: a press and release between two updates reads 1 in the
// first frame and -1 in the next, then up; a held press reads as before.
TEST_P(HeldButton, APressAndReleaseBetweenTwoUpdatesIsSeen) {
  const ButtonAccess b = GetParam();
  ST_INPUT in;
  in.EventMouseMove(40, 50);
  in.Update(0);
  (in.*b.event)(true);
  (in.*b.event)(false);
  EXPECT_EQ((in.*b.counter)(), 1) << "the frame sees the press";
  EXPECT_EQ(in.Lkm() + in.Rkm() + in.Mkm(), 1) << "the other two stay up";
  in.Update(0);
  EXPECT_EQ((in.*b.counter)(), -1) << "the next frame sees the release";
  in.Update(0);
  EXPECT_EQ((in.*b.counter)(), 0);
}

// Two buttons clicked within one frame are both seen, in the order made,
// one press or release a frame: the left click's press, its release, then
// the right click's.
TEST(Input, ClicksOfTwoButtonsInOneFrameAreBothSeenInTurn) {
  ST_INPUT in;
  in.EventMouseLkm(true);
  in.EventMouseLkm(false);
  in.EventMouseRkm(true);
  in.EventMouseRkm(false);
  struct Frame {
    int lkm, rkm;
  };
  for (const Frame& f : {Frame{1, 0}, Frame{-1, 0}, Frame{0, 1}, Frame{0, -1}, Frame{0, 0}}) {
    SCOPED_TRACE(std::to_string(f.lkm) + "," + std::to_string(f.rkm));
    EXPECT_EQ(in.Lkm(), f.lkm);
    EXPECT_EQ(in.Rkm(), f.rkm);
    in.Update(0);
  }
  // Pressed together at one place, each press shows in a frame of its own,
  // in the order made, so a reader that takes one press a frame sees both.
  in.EventMouseRkm(true);
  in.EventMouseLkm(true);
  EXPECT_EQ(in.Rkm(), 1);
  EXPECT_EQ(in.Lkm(), 0);
  in.Update(0);
  EXPECT_EQ(in.Rkm(), 2);
  EXPECT_EQ(in.Lkm(), 1);
}

// A quick click's press and release are both seen where the press was made,
// and a move made after it shows once the release has been seen.
TEST(Input, AQuickClickIsSeenWhereItWasMade) {
  ST_INPUT in;
  in.EventMouseMove(10, 10);
  in.EventMouseLkm(true);
  in.EventMouseLkm(false);
  in.EventMouseMove(300, 200);
  struct Frame {
    int lkm, x, y;
  };
  for (const Frame& f : {Frame{1, 10, 10}, Frame{-1, 10, 10}, Frame{0, 300, 200}}) {
    SCOPED_TRACE(f.lkm);
    EXPECT_EQ(in.Lkm(), f.lkm);
    EXPECT_EQ(in.GetMouseX(), f.x);
    EXPECT_EQ(in.GetMouseY(), f.y);
    in.Update(0);
  }
}

// A slow frame holds a double click on one place and then a click on
// another: every press is seen, one a frame, in order, each at its place,
// and the double-click mark comes in the frame of the second press.
TEST(Input, ClicksWithinOneFrameComeOneAFrameInOrder) {
  ST_INPUT in;
  in.EventMouseMove(10, 10);
  in.EventMouseLkm(true);
  in.EventMouseLkm(false);
  in.EventMouseLkm(true);
  in.EventMouseDblClick();
  in.EventMouseLkm(false);
  in.EventMouseMove(50, 60);
  in.EventMouseLkm(true);
  in.EventMouseLkm(false);
  struct Frame {
    int lkm;
    bool dbl;
    int x;
  };
  const Frame frames[] = {{1, false, 10}, {-1, false, 10}, {1, true, 10}, {-1, false, 10},
                          {1, false, 50}, {-1, false, 50}, {0, false, 50}};
  for (size_t i = 0; i < std::size(frames); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(in.Lkm(), frames[i].lkm);
    EXPECT_EQ(in.IsDblClick(), frames[i].dbl);
    EXPECT_EQ(in.GetMouseX(), frames[i].x);
    in.Update(0);
  }
}

// A double click spread over frames stays what it was: the mark shows in
// the frame of the second press.
TEST(Input, ADoubleClickOverTwoFramesMarksItsSecondPress) {
  ST_INPUT in;
  in.EventMouseLkm(true);
  in.Update(0);
  in.EventMouseLkm(false);
  in.EventMouseLkm(true);
  in.EventMouseDblClick();
  EXPECT_EQ(in.Lkm(), -1);
  EXPECT_FALSE(in.IsDblClick()) << "the mark waits with its press";
  in.Update(0);
  EXPECT_EQ(in.Lkm(), 1);
  EXPECT_TRUE(in.IsDblClick());
}

// What one frame's widgets read of the mouse, before its update.
struct MouseFrame {
  int lkm, rkm, x, y;
  bool operator==(const MouseFrame& o) const { return lkm == o.lkm && rkm == o.rkm && x == o.x && y == o.y; }
};

std::ostream& operator<<(std::ostream& os, const MouseFrame& f) {
  return os << "{L " << f.lkm << ", R " << f.rkm << " at " << f.x << "," << f.y << "}";
}

MouseFrame Read(const ST_INPUT& in) { return {in.Lkm(), in.Rkm(), in.GetMouseX(), in.GetMouseY()}; }

// Plays a script of mouse events: "m X Y" a move, "d"/"u" the left button
// down/up, "D"/"U" the right one, "|" an update.
void PlayMouse(ST_INPUT& in, const std::string& script) {
  std::istringstream words(script);
  for (std::string w; words >> w;) {
    if (w == "m") {
      int x = 0, y = 0;
      words >> x >> y;
      in.EventMouseMove(x, y);
    }
    if (w == "d" || w == "u") in.EventMouseLkm(w == "d");
    if (w == "D" || w == "U") in.EventMouseRkm(w == "D");
    if (w == "|") in.Update(0);
  }
}

// A release followed by a flick of the hand, all before one update, as a
// slow frame takes them: the release is seen where it was made, and the
// pointer's new place only in the frame after.
TEST(Input, AReleaseFollowedByMovesWithinOneFrameIsSeenWhereItWasMade) {
  ST_INPUT in;
  PlayMouse(in, "m 190 170 d | m 200 175");
  ASSERT_EQ(Read(in), (MouseFrame{2, 0, 200, 175}));
  in.Update(0);
  PlayMouse(in, "u m 300 240 m 440 320");
  EXPECT_EQ(Read(in), (MouseFrame{-1, 0, 200, 175})) << "the release at its own place";
  int dx = 1, dy = 1;
  in.GetMouseOffset(&dx, &dy);
  EXPECT_EQ(dx, 0) << "no motion shown with the release";
  EXPECT_EQ(dy, 0);
  in.Update(0);
  EXPECT_EQ(Read(in), (MouseFrame{0, 0, 440, 320})) << "the moves in the next frame";
}

// A press followed at once by a move: the press is seen where it was made,
// in a frame of its own; the move shows while the button is held.
TEST(Input, APressFollowedByMovesWithinOneFrameIsSeenWhereItWasMade) {
  ST_INPUT in;
  PlayMouse(in, "m 50 60 |");
  PlayMouse(in, "d m 180 60 m 300 60");
  EXPECT_EQ(Read(in), (MouseFrame{1, 0, 50, 60}));
  in.Update(0);
  EXPECT_EQ(Read(in), (MouseFrame{2, 0, 300, 60}));
  int dx = 0, dy = 0;
  in.GetMouseOffset(&dx, &dy);
  EXPECT_EQ(dx, 250) << "the moves that waited, as one";
}

// A click on a button followed by a move away: pressed in one frame,
// released and moved before the next. The release is seen on the button.
TEST(Input, AClickSplitOverTwoFramesIsReleasedWhereItWasMade) {
  ST_INPUT in;
  PlayMouse(in, "m 500 400 d");
  EXPECT_EQ(Read(in), (MouseFrame{1, 0, 500, 400}));
  in.Update(0);
  PlayMouse(in, "u m 700 100");
  EXPECT_EQ(Read(in), (MouseFrame{-1, 0, 500, 400}));
  in.Update(0);
  EXPECT_EQ(Read(in), (MouseFrame{0, 0, 700, 100}));
}

// One row: a script played before the frames are read, and what each
// frame from there on reads, until the mouse is still.
struct MouseCase {
  const char* name;
  std::string script;
  std::vector<MouseFrame> frames;
};

void PrintTo(const MouseCase& c, std::ostream* os) { *os << c.name; }

class MouseSequence : public ::testing::TestWithParam<MouseCase> {};

TEST_P(MouseSequence, EachPressAndReleaseIsSeenWhereAndWhenItWasMade) {
  ST_INPUT in;
  PlayMouse(in, GetParam().script);
  for (size_t i = 0; i < GetParam().frames.size(); ++i) {
    EXPECT_EQ(Read(in), GetParam().frames[i]) << "frame " << i << " of " << GetParam().script;
    in.Update(0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, MouseSequence,
    ::testing::Values(
        MouseCase{"quick_click_then_move", "m 50 50 d u m 300 60", {{1, 0, 50, 50}, {-1, 0, 50, 50}, {0, 0, 300, 60}}},
        MouseCase{"move_before_a_press_shows_with_it", "m 5 5 | m 80 90 d", {{1, 0, 80, 90}, {2, 0, 80, 90}}},
        MouseCase{"press_move_release_in_one_frame",
                  "m 10 10 d m 90 40 u m 200 200",
                  {{1, 0, 10, 10}, {-1, 0, 90, 40}, {0, 0, 200, 200}}},
        MouseCase{"release_flick_press_flick: the quick next grab",
                  "m 10 10 d | m 60 20 | u m 200 100 d m 250 120",
                  {{-1, 0, 60, 20}, {1, 0, 200, 100}, {2, 0, 250, 120}, {3, 0, 250, 120}}},
        MouseCase{"moves_between_waiting_events_take_the_last_place",
                  "m 0 0 d | u m 1 1 m 2 2 m 3 3 d m 4 4 m 5 5",
                  {{-1, 0, 0, 0}, {1, 0, 3, 3}, {2, 0, 5, 5}}},
        MouseCase{"two_buttons_at_one_place_take_a_frame_each",
                  "m 5 5 d D",
                  {{1, 0, 5, 5}, {2, 1, 5, 5}, {3, 2, 5, 5}}},
        MouseCase{"two_buttons_at_two_places_take_a_frame_each",
                  "m 5 5 d m 60 60 D",
                  {{1, 0, 5, 5}, {2, 1, 60, 60}, {3, 2, 60, 60}}},
        MouseCase{"right_click_then_left_press_elsewhere",
                  "m 5 5 D U m 40 40 d",
                  {{0, 1, 5, 5}, {0, -1, 5, 5}, {1, 0, 40, 40}}},
        MouseCase{"left_released_right_pressed_elsewhere",
                  "m 5 5 d | m 20 20 u m 70 10 D m 90 10",
                  {{-1, 0, 20, 20}, {0, 1, 70, 10}, {0, 2, 90, 10}}},
        MouseCase{"double_click_then_move",
                  "m 30 30 d u d u m 400 30",
                  {{1, 0, 30, 30}, {-1, 0, 30, 30}, {1, 0, 30, 30}, {-1, 0, 30, 30}, {0, 0, 400, 30}}},
        MouseCase{"held_drag_moves_freely", "m 0 0 d | m 10 0 m 20 0 | m 30 0", {{3, 0, 30, 0}}}),
    [](const auto& info) {
      std::string n = info.param.name;
      return n.substr(0, n.find(':'));
    });

// Over many random streams of moves, presses and releases of the three
// buttons, with updates at random between them (often many events to a
// frame): every press and release is seen, in the order made, each in a
// frame where the pointer reads the place it was made at (a counter shows
// one transition a frame: 1 ages to 2, -1 to 0); and the pointer ends where
// it last went.
TEST(Input, RandomStreamsDeliverEveryPressAndReleaseInOrderWhereItWasMade) {
  unsigned seed = 2024;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) & 0x7FFF;
  };
  struct Transition {
    int button;
    bool down;
    int x, y;
    bool operator==(const Transition& o) const { return button == o.button && down == o.down && x == o.x && y == o.y; }
  };
  for (int run = 0; run < 1000; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    ST_INPUT in;
    std::vector<Transition> made;
    std::vector<Transition> seen;
    std::vector<int> seenFrame;
    int frame = 0;
    auto read = [&] {
      for (int b = 0; b < 3; ++b) {
        const int now = b == 0 ? in.Lkm() : b == 1 ? in.Rkm() : in.Mkm();
        if (now == 1 || now == -1) {
          seen.push_back({b, now == 1, in.GetMouseX(), in.GetMouseY()});
          seenFrame.push_back(frame);
        }
      }
      in.Update(0);
      ++frame;
    };
    bool down[3] = {};
    int x = 0, y = 0;
    // How often this run updates: some runs take nearly everything in one
    // frame, some update often.
    const unsigned updateOdds = 2 + next() % 12;
    const int steps = 20 + int(next() % 100);
    for (int step = 0; step < steps; ++step) {
      const unsigned r = next() % 16;
      if (r % updateOdds == 0) {
        read();
      } else if (r < 9) {
        x = int(next() % 1024);
        y = int(next() % 768);
        in.EventMouseMove(x, y);
      } else {
        const int b = r < 13 ? 0 : r < 15 ? 1 : 2;
        down[b] = !down[b];
        made.push_back({b, down[b], x, y});
        if (b == 0) in.EventMouseLkm(down[b]);
        if (b == 1) in.EventMouseRkm(down[b]);
        if (b == 2) in.EventMouseMkm(down[b]);
      }
    }
    for (int b = 0; b < 3; ++b) {
      if (!down[b]) continue;
      made.push_back({b, false, x, y});
      if (b == 0) in.EventMouseLkm(false);
      if (b == 1) in.EventMouseRkm(false);
      if (b == 2) in.EventMouseMkm(false);
    }
    for (int f = 0; f < 2 * int(made.size()) + 4; ++f) read();  // everything waiting comes through
    // Each button's own transitions: all of them, in order, each at its place.
    for (int b = 0; b < 3; ++b) {
      std::vector<Transition> mine, got;
      for (const Transition& t : made)
        if (t.button == b) mine.push_back(t);
      for (const Transition& t : seen)
        if (t.button == b) got.push_back(t);
      ASSERT_EQ(got.size(), mine.size()) << "button " << b;
      for (size_t i = 0; i < mine.size(); ++i)
        ASSERT_TRUE(got[i] == mine[i]) << "button " << b << ", transition " << i << ": made "
                                      << (mine[i].down ? "down" : "up") << " at " << mine[i].x << "," << mine[i].y
                                      << ", seen at " << got[i].x << "," << got[i].y;
    }
    // Across the buttons, the order made: a transition made after another
    // is never seen in an earlier frame.
    std::vector<int> frameOfMade;
    {
      size_t cursor[3] = {};
      std::vector<std::vector<int>> framesOf(3);
      for (size_t i = 0; i < seen.size(); ++i) framesOf[size_t(seen[i].button)].push_back(seenFrame[i]);
      for (const Transition& t : made) frameOfMade.push_back(framesOf[size_t(t.button)][cursor[t.button]++]);
    }
    for (size_t i = 1; i < frameOfMade.size(); ++i)
      ASSERT_LE(frameOfMade[i - 1], frameOfMade[i]) << "transition " << i << " seen before the one made ahead of it";
    EXPECT_EQ(in.GetMouseX(), x);
    EXPECT_EQ(in.GetMouseY(), y);
    EXPECT_EQ(in.Lkm() + in.Rkm() + in.Mkm(), 0);
  }
}

// Whatever the order of events and updates, no press is lost and none is
// made up: the number of frames reading 1 equals the number of presses,
// and a button never reads 1 twice without a -1 between.
TEST(Input, RandomClickStreamsLoseNoPress) {
  unsigned seed = 12345;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) & 0x7FFF;
  };
  for (int run = 0; run < 300; ++run) {
    ST_INPUT in;
    int presses = 0, seen = 0, last = 0;
    // What a frame's widgets read, just before its update.
    auto frame = [&] {
      const int now = in.Lkm();
      if (now == 1) {
        EXPECT_NE(last, 1) << "run " << run << ": two presses without a release between";
        ++seen;
      }
      if (now == 1 || now == -1) last = now;
      in.Update(0);
    };
    bool down = false;
    for (int step = 0; step < 120; ++step) {
      const unsigned r = next() % 4;
      if (r == 0) {
        frame();
      } else if (r == 3) {
        in.EventMouseMove(int(next() % 800), int(next() % 600));
      } else {
        down = !down;
        presses += down ? 1 : 0;
        in.EventMouseLkm(down);
      }
    }
    if (down) in.EventMouseLkm(false);
    for (int f = 0; f < 400; ++f) frame();  // everything waiting comes through
    EXPECT_EQ(seen, presses) << "run " << run;
    EXPECT_EQ(in.Lkm(), 0) << "run " << run;
  }
}

// Hundreds of quick clicks arrive with no update between them, more than
// the waiting queue holds: once the frames have taken what waited, every
// button is up again and every press a frame saw was followed by its
// release (a press never shows twice without a release between). A button
// held through the stalled frame is let go after the clicks, when the queue
// is full: its release still comes through.
TEST(Input, QuickClicksPastWhatWaitsInOneFrameLeaveEveryButtonUp) {
  enum Moves { kNoMove, kMoveFirst, kMoveBeforeEach };
  struct Row {
    const char* what;
    std::string buttons;  // the buttons clicked in turn: 'l' left, 'r' right, 'm' middle
    Moves moves;
    int clicks;
    bool rightHeld;  // the right button is down from before the clicks and let go after them
  };
  const Row rows[] = {
      {"left", "l", kNoMove, 200, false},
      {"left after a move", "l", kMoveFirst, 200, false},
      {"right", "r", kNoMove, 200, false},
      {"right after a move", "r", kMoveFirst, 200, false},
      {"mixed", "lr", kNoMove, 200, false},
      {"mixed after a move", "lrm", kMoveFirst, 200, false},
      {"left, moving between", "l", kMoveBeforeEach, 200, false},
      {"mixed, moving between", "lrrl", kMoveBeforeEach, 200, false},
      {"left while the right is held", "l", kNoMove, 300, true},
      {"left, moving between, while the right is held", "l", kMoveBeforeEach, 300, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    ST_INPUT in;
    int pressesSeen[3] = {}, releasesSeen[3] = {}, last[3] = {};
    if (r.rightHeld) {
      // Pressed, seen by a frame, and held into the frame that stalls.
      in.EventMouseRkm(true);
      ASSERT_EQ(in.Rkm(), 1);
      pressesSeen[1] = 1;
      last[1] = 1;
      in.Update(0);
      ASSERT_EQ(in.Rkm(), 2);
    }
    if (r.moves == kMoveFirst) in.EventMouseMove(300, 200);
    for (int i = 0; i < r.clicks; ++i) {
      if (r.moves == kMoveBeforeEach) in.EventMouseMove(10 + i, 20 + i);
      const char b = r.buttons[size_t(i) % r.buttons.size()];
      auto event = b == 'l' ? &ST_INPUT::EventMouseLkm : b == 'r' ? &ST_INPUT::EventMouseRkm : &ST_INPUT::EventMouseMkm;
      (in.*event)(true);
      (in.*event)(false);
    }
    if (r.rightHeld) in.EventMouseRkm(false);
    // What each frame's widgets read, per button, before its update.
    int (ST_INPUT::*counters[3])() const = {&ST_INPUT::Lkm, &ST_INPUT::Rkm, &ST_INPUT::Mkm};
    for (int frame = 0; frame < 4 * r.clicks; ++frame) {
      for (int b = 0; b < 3; ++b) {
        const int now = (in.*counters[b])();
        if (now == 1) {
          EXPECT_NE(last[b], 1) << "button " << b << ", frame " << frame << ": a press without a release before it";
          ++pressesSeen[b];
        }
        if (now == -1) {
          EXPECT_EQ(last[b], 1) << "button " << b << ", frame " << frame << ": a release without its press";
          ++releasesSeen[b];
        }
        if (now == 1 || now == -1) last[b] = now;
      }
      in.Update(0);
    }
    for (int b = 0; b < 3; ++b) {
      EXPECT_EQ((in.*counters[b])(), 0) << "button " << b << " is up";
      EXPECT_EQ(releasesSeen[b], pressesSeen[b]) << "button " << b << ": every press has its release";
    }
    EXPECT_GT(pressesSeen[0] + pressesSeen[1] + pressesSeen[2], 0) << "the clicks came through";
    if (r.rightHeld) {
      EXPECT_EQ(releasesSeen[1], 1) << "the held button's release came through";
    }
  }
}

TEST(Input, KeyCountersAge) {
  ST_INPUT in;
  in.EventKeyDown(65);
  EXPECT_EQ(in.Key(65), 1);
  in.Update(0);
  EXPECT_EQ(in.Key(65), 2);
  in.EventKeyUp(65);
  EXPECT_EQ(in.Key(65), 0xFF);
  in.Update(0);
  EXPECT_EQ(in.Key(65), 0);
  in.EventKeyUp(66);
  EXPECT_EQ(in.Key(66), 0);
}

// One row: a script of key events and updates, and the key's counter after it.
struct KeyCase {
  const char* name;
  std::string script;  // 'd' down (a held key's auto-repeat too), 'u' up, '|' Update()
  int expected;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class KeyCounter : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyCounter, AFrameSeesEveryPressGoDown) {
  ST_INPUT in;
  for (char c : GetParam().script) {
    if (c == 'd') in.EventKeyDown(13);
    if (c == 'u') in.EventKeyUp(13);
    if (c == '|') in.Update(0);
  }
  EXPECT_EQ(in.Key(13), GetParam().expected) << GetParam().script;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyCounter,
    ::testing::Values(KeyCase{"Pressed", "d", 1},
                      // The window's events of a slow frame: the press and
                      // an auto-repeat before the frame reads them.
                      KeyCase{"PressedAndRepeatedBeforeTheUpdate", "ddd", 1},
                      KeyCase{"ReleasedThenPressedAgainBeforeTheUpdate", "d|ud", 1},
                      KeyCase{"HeldAndRepeated", "d|d", 3}, KeyCase{"Released", "d|u", 0xFF}),
    [](const auto& info) { return std::string(info.param.name); });

// One row: a script of key 65's events and updates, and its counter after
// it ('d' down, 'u' up, '|' Update()).
struct KeyScript {
  const char* script;
  int expected;
};

TEST(Input, AKeyPressedAndReleasedBeforeAnUpdateStillCountsAsOnePress) {
  for (const KeyScript& c : {KeyScript{"du", 1}, KeyScript{"du|", 0xFF}, KeyScript{"du||", 0}, KeyScript{"dud", 1},
                           KeyScript{"dud|", 2}, KeyScript{"d|u", 0xFF}, KeyScript{"d|u|", 0}, KeyScript{"du|d", 1},
                           KeyScript{"d|ud", 1}, KeyScript{"d|ud|", 2}}) {
    ST_INPUT in;
    for (const char* k = c.script; *k; ++k) {
      if (*k == 'd') in.EventKeyDown(65);
      if (*k == 'u') in.EventKeyUp(65);
      if (*k == '|') in.Update(0);
    }
    EXPECT_EQ(in.Key(65), c.expected) << c.script;
  }
}

// A slow frame: a name's letters and Enter, each pressed and released, all
// before one update. Every frame gets one key, in order, each letter a
// frame of its own, and Enter comes after the last.
TEST(Input, KeysTypedWithinOneFrameComeOneLetterAFrameInOrder) {
  ST_INPUT in;
  auto tap = [&](int vk, const wchar_t* text) {
    std::fill(in.TypedText(), in.TypedText() + ST_INPUT::kTypedCapacity, L'\0');
    for (int i = 0; text[i]; ++i) in.TypedText()[i] = text[i];
    in.EventKeyDown(vk);
    in.EventKeyUp(vk);
  };
  testing::internal::CaptureStdout();
  tap(192, L"\u0401");  // Ё
  tap(116, L"");        // a key pressed after the letter was let go comes a frame later
  tap(186, L"\u0436");  // ж
  tap(75, L"\u043A");   // к
  tap(13, L"\r");
  testing::internal::GetCapturedStdout();
  struct Frame {
    const wchar_t* letter;  // null: no character event
    int enter;
  };
  const Frame frames[] = {{L"\u0401", 0}, {nullptr, 0},    {L"\u0436", 0},
                          {L"\u043A", 0}, {nullptr, 1}, {nullptr, 0xFF}, {nullptr, 0}};
  for (size_t i = 0; i < std::size(frames); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(in.Event(), frames[i].letter != nullptr);
    if (frames[i].letter) {
      EXPECT_EQ(std::wstring(in.TypedText()), frames[i].letter);
    }
    EXPECT_EQ(in.Key(13), frames[i].enter);
    in.Update(0);
  }
}

TEST(Input, HeldKeyNeverShowsOneAgainNorReaches128) {
  ST_INPUT in;
  in.EventKeyDown(40);
  in.Update(0);
  for (int i = 0; i < 200; ++i) {
    if (i % 3 == 0) in.EventKeyDown(40);  // key repeat
    ASSERT_GE(in.Key(40), 2);
    ASSERT_LT(in.Key(40), 128);
    in.Update(0);
  }
}

TEST(Input, ShiftSetsTheCapsEntryAndPrints) {
  ST_INPUT in;
  testing::internal::CaptureStdout();
  in.EventKeyDown(16);
  EXPECT_EQ(in.Key(16), 1);
  EXPECT_EQ(in.Key(20), 1);
  in.Update(0);
  EXPECT_EQ(in.Key(16), 2);
  EXPECT_EQ(in.Key(20), 1) << "the caps entry is never aged";
  in.EventKeyDown(16);  // repeat while held
  EXPECT_EQ(in.Key(16), 3);
  in.EventKeyUp(16);
  EXPECT_EQ(in.Key(20), 0);
  EXPECT_EQ(in.Key(16), 0xFF);
  in.EventKeyDown(65);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out, "16\n16\nshift unlock\n65\n");
  EXPECT_EQ(in.GetLastKey(), 65) << "shift is not a last key";
}

TEST(Input, CharEventFollowsTypedText) {
  ST_INPUT in;
  auto type = [&](int vk, const wchar_t* text) {
    std::fill(in.TypedText(), in.TypedText() + ST_INPUT::kTypedCapacity, L'\0');
    for (int i = 0; text[i]; ++i) in.TypedText()[i] = text[i];
    in.EventKeyDown(vk);
  };
  type(13, L"\r");
  EXPECT_FALSE(in.Event());
  EXPECT_EQ(in.GetLastChar(), 0);
  in.Update(0);
  type(0x41, L"a");
  EXPECT_TRUE(in.Event());
  EXPECT_EQ(in.GetLastChar(), 0x41);
  in.Update(0);
  EXPECT_FALSE(in.Event());
  // A key that types nothing after one that did raises no event.
  type(116, L"");
  EXPECT_FALSE(in.Event());
  for (int vk : {8, 13, 17, 35, 36, 37, 38, 39, 40, 45, 46, 107}) {
    in.Update(0);
    type(vk, L"x");
    EXPECT_FALSE(in.Event()) << vk;
  }
  // A character whose low byte is zero still counts.
  in.Update(0);
  type(0x41, L"\u0400");
  EXPECT_TRUE(in.Event());
}

TEST(Input, KeysOutsideTheTableAreIgnored) {
  ST_INPUT in;
  in.EventKeyDown(300);
  in.EventKeyDown(-1);
  in.EventKeyUp(1000);
  EXPECT_EQ(in.GetLastKey(), 0);
  EXPECT_EQ(in.Key(300), 0);
}

TEST(Input, MouseMoveAndOffset) {
  ST_INPUT in;
  in.EventMouseMove(10, 20);
  in.EventMouseMove(15, 18);
  int dx = 0, dy = 0;
  in.GetMouseOffset(&dx, &dy);
  EXPECT_EQ(dx, 5);
  EXPECT_EQ(dy, -2);
  EXPECT_TRUE(in.IsMouseEvent());
  in.Update(0);
  in.GetMouseOffset(&dx, &dy);
  EXPECT_EQ(dx, 0);
  EXPECT_EQ(dy, 0);
  float fx = 0, fy = 0;
  in.GetMousePos(&fx, &fy);
  EXPECT_FLOAT_EQ(fx, 15);
  EXPECT_FLOAT_EQ(fy, 18);
  EXPECT_TRUE(in.IsMouseEvent()) << "the mouse-event flag is kept by Update";
}

TEST(Input, FrameAndNearnessAreStrict) {
  ST_INPUT in;
  struct Row {
    int mx, my;
    bool inside;
  };
  for (Row r : {Row{10, 15, false}, Row{30, 15, false}, Row{20, 10, false}, Row{20, 30, false},
                Row{11, 11, true}, Row{29, 29, true}}) {
    in.EventMouseMove(r.mx, r.my);
    EXPECT_EQ(in.IsMouseInFrame(10, 10, 20, 20), r.inside) << r.mx << "," << r.my;
  }
  in.EventMouseMove(3, 4);
  EXPECT_FALSE(in.IsMouseNear(0, 0, 5.0f)) << "exactly at r is not near";
  EXPECT_TRUE(in.IsMouseNear(0, 0, 5.01f));
}

TEST(Input, DropMouseForgetsPresses) {
  ST_INPUT in;
  // Two clicks within one frame: the second waits, and is forgotten too.
  in.EventMouseLkm(true);
  in.EventMouseLkm(false);
  in.EventMouseLkm(true);
  in.EventMouseLkm(false);
  in.EventMouseMove(70, 80);
  in.DropMouse();
  EXPECT_EQ(in.Lkm(), 0);
  EXPECT_EQ(in.GetMouseX(), 70) << "the pointer goes where it is";
  for (int f = 0; f < 4; ++f) {
    in.Update(0);
    EXPECT_EQ(in.Lkm(), 0) << f;
  }
  in.EventMouseLkm(true);
  in.EventMouseRkm(true);
  in.EventMouseMkm(true);
  in.DropMouse();
  EXPECT_EQ(in.Lkm(), 0);
  EXPECT_EQ(in.Rkm(), 0);
  EXPECT_EQ(in.Mkm(), 0);
}

TEST(Input, DoubleClickLastsOnePass) {
  ST_INPUT in;
  in.EventMouseLkm(true);
  in.EventMouseDblClick();
  EXPECT_TRUE(in.IsDblClick());
  in.Update(0);
  EXPECT_FALSE(in.IsDblClick());
}

}  // namespace
