// Ctrl+Q as the frame reads it from the input's key counters: it acts in
// the frame the chord is made, once, and again only after both keys have
// been up together. Each row plays key events frame by frame through the
// engine's input, as the window delivers them, and lists the frames the
// chord acts in.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "GAME/shell/quit_chord.h"
#include "ST/input.h"

namespace {

constexpr int kCtrl = 17;
constexpr int kQ = 81;

struct ChordCase {
  const char* name;
  // Frames separated by '|'; in a frame, C and Q press Ctrl and Q, c and q
  // let them go (a press of a key already down is the key's auto-repeat).
  std::string frames;
  std::vector<int> acts;  // the frames the chord acts in, from 0
};

std::vector<int> Play(const std::string& frames) {
  ZOV::ST_INPUT in;
  GAME::QuitChord chord;
  std::vector<int> acts;
  std::istringstream script(frames);
  int frame = 0;
  for (std::string events; std::getline(script, events, '|'); ++frame) {
    for (char e : events) {
      if (e == 'C') in.EventKeyDown(kCtrl);
      if (e == 'c') in.EventKeyUp(kCtrl);
      if (e == 'Q') in.EventKeyDown(kQ);
      if (e == 'q') in.EventKeyUp(kQ);
    }
    // The scene reads the counters in its update; the input ages after it.
    if (chord.Update(in.Key(kCtrl), in.Key(kQ))) acts.push_back(frame);
    in.Update(0);
  }
  return acts;
}

class QuitChordKeys : public ::testing::TestWithParam<ChordCase> {};

TEST_P(QuitChordKeys, ActsOnceUntilBothKeysHaveGoneUp) {
  const ChordCase c = GetParam();
  EXPECT_EQ(Play(c.frames), c.acts) << c.frames;
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, QuitChordKeys,
    ::testing::Values(
        ChordCase{"CtrlThenQ", "C|Q|||cq|", {1}},
        ChordCase{"QThenCtrl", "Q|C|||qc|", {1}},
        ChordCase{"BothInOneFrame", "CQ|||cq", {0}},
        ChordCase{"ReleasedAndPressedInOneFrame", "CQcq|||", {0}},
        // Ctrl down in one frame; Q tapped and Ctrl let go before the next.
        ChordCase{"QTappedAndCtrlLetGoInTheFrameAfterCtrl", "C|Qqc|||", {1}},
        // Ctrl tapped and then Q tapped, in one frame: never held together.
        ChordCase{"CtrlTappedBeforeQ", "CcQq|||", {}},
        ChordCase{"CtrlTappedBeforeQInTheFrameAfterCtrl", "C|cQq|||", {}},
        ChordCase{"CtrlAloneOrQAlone", "C|c|Q|q|C||c", {}},
        ChordCase{"HeldWithAutoRepeat", "C|Q|Q|Q|CQ|Q||cq", {1}},
        // The fault: the focus a message box took lets both keys go, and
        // its coming back presses the held ones again, in one frame.
        ChordCase{"HeldThroughABox", "CQ|||cqCQ|||cqCQ||cq", {0}},
        // Only after both have gone up together does it act again.
        ChordCase{"QTappedWithCtrlHeld", "CQ|q|Q|q|Q|cq", {0}},
        ChordCase{"CtrlTappedWithQHeld", "CQ|c|C|c|C|cq", {0}},
        ChordCase{"EachLetGoInTurn", "CQ|q|c|Q|C|cq", {0, 4}},
        ChordCase{"BothLetGoThenMadeAgain", "CQ||cq||CQ||cq||QC|cq", {0, 4, 8}},
        ChordCase{"LetGoAndMadeAgainInOneFrame", "CQ||cq|CQ||cq", {0, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
