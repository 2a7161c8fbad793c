// The play panel's tools at rest while they must not answer the mouse, in a
// puzzle in play through the scene manager on the recording backend: while
// the player carries a piece or a group or draws the band, and while a
// window lies over the board (the quit and save questions, the in-game
// options, the help window, the resolution message of a save from another
// screen size), every tool keeps its resting size on its place, none shows
// its hint, a tool shown pushed stays pushed, and a release over a tool
// clicks nothing; no hint is drawn even in the frame a window opens from a
// tool (the door, Escape, the options). Once the piece is down or the
// window gone, the tool under the pointer grows and shows its hint again.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "GAME/shell/faq_screen.h"
#include "GAME/shell/play_panel.h"
#include "GAME/board/resolution_message.h"
#include "GAME/shell/puzzle_book.h"
#include "ST/button.h"
#include "tests/support/puzzle_env.h"

namespace scenetest {
namespace {

using Board = GAME::PUZZLE_PIECES_SYSTEM;

constexpr int kAllTools[] = {PLAY_PANEL::kFly,  PLAY_PANEL::kFrame, PLAY_PANEL::kMagnifier, PLAY_PANEL::kBorder,
                             PLAY_PANEL::kHelp, PLAY_PANEL::kSort,  PLAY_PANEL::kSettings,  PLAY_PANEL::kExit};
constexpr float kRestScale = 0.7f;

class ToolsAtRest : public PuzzleEnv {
 public:
  // For the cases' own steps.
  using PuzzleEnv::Click;
  using PuzzleEnv::JoinFirstTwo;
  using PuzzleEnv::Key;
  using PuzzleEnv::player;
  using PuzzleEnv::playerDir;
  using PuzzleEnv::Saves;
  using PuzzleEnv::scene;

  // A puzzle in play with its pieces at rest, the pointer away from the
  // panel: the tools' resting places are noted, and the faded picture is
  // switched on, so that its tool shows pushed.
  void StartPlay() {
    ASSERT_TRUE(WaitForPlay());
    ASSERT_TRUE(WaitForRest());
    player->MoveMouse(5, 5);
    player->Frames(2);
    places_.clear();
    for (int code : kAllTools) places_.push_back(Tool(code)->position);
    Click(Tool(PLAY_PANEL::kFrame));
    ASSERT_TRUE(scene->board->showFrame);
    framePushed = true;
    player->MoveMouse(5, 5);
    player->Frames(2);
  }
  const BUTTONACT* Tool(int code) const { return scene->playPanel->Button(code); }
  // The tool's resting place, as noted at the start of play.
  JST::fPOINT Place(int code) const {
    for (size_t i = 0; i < std::size(kAllTools); ++i)
      if (kAllTools[i] == code) return places_[i];
    return {};
  }
  // One frame with the pointer at (x, y); the tools' hint boxes it drew.
  int FrameAt(int x, int y) {
    player->MoveMouse(x, y);
    plat::gfx::ClearRecorded();
    player->Frame();
    return RecordedTipBoxes(*Tool(PLAY_PANEL::kHelp));
  }
  // Every tool at its resting size on its place, neither hovered nor
  // pressed, no hint; the faded picture's tool pushed (while framePushed),
  // the others not.
  ::testing::AssertionResult AllAtRest() const {
    for (size_t i = 0; i < std::size(kAllTools); ++i) {
      const BUTTONACT& b = *Tool(kAllTools[i]);
      const bool pushed = kAllTools[i] == PLAY_PANEL::kFrame && framePushed;
      auto fail = [&](const char* what) {
        return ::testing::AssertionFailure() << "tool " << kAllTools[i] << " " << what << ": scale " << b.scale.y
                                             << " at (" << b.position.x << ", " << b.position.y << "), state "
                                             << b.state << ", tip " << b.tipShown;
      };
      if (b.scale.y != kRestScale || b.scale.x != kRestScale / 4.0f) return fail("not at its resting size");
      if (b.position.x != places_[i].x || b.position.y != places_[i].y) return fail("off its place");
      if (b.tipShown) return fail("shows its hint");
      if (b.active == pushed) return fail("pushed or released against the toggle");
      const int look = pushed ? JBUTTONMAP4::STATE_DISABLED : JBUTTONMAP4::STATE_NORMAL;
      if (b.state != look || b.quad.v[0].u != float(look) * 0.25f) return fail("hovered or pressed");
    }
    return ::testing::AssertionSuccess();
  }
  // The pointer swept along the panel's line over every tool, and up onto
  // the place each tool rises to under the pointer (31 pixels higher): the
  // tools at rest and no hint in any frame.
  void SweepAtRest(const char* what) {
    const int line = int(scene->playPanel->position.y);
    std::vector<JST::iPOINT> path;
    for (int x = int(places_.front().x) - 40; x <= int(places_.back().x) + 40; x += 6) path.push_back({x, line});
    for (const JST::fPOINT& p : places_) path.push_back({int(p.x), line - 31});
    for (const JST::iPOINT& p : path) {
      const int tips = FrameAt(p.x, p.y);
      ASSERT_TRUE(AllAtRest()) << what << ", pointer at (" << p.x << ", " << p.y << ")";
      ASSERT_EQ(tips, 0) << what << ", pointer at (" << p.x << ", " << p.y << ")";
    }
  }
  // With the pointer on the hint tool, the tool grows and, a frame later,
  // shows its hint: the panel answers the mouse.
  ::testing::AssertionResult Answers() {
    const JST::fPOINT help = Place(PLAY_PANEL::kHelp);
    FrameAt(int(help.x), int(help.y));
    const int tips = FrameAt(int(help.x), int(help.y)) + FrameAt(int(help.x), int(help.y));
    const BUTTONACT& b = *Tool(PLAY_PANEL::kHelp);
    if (b.scale.y <= kRestScale || b.position.y >= help.y || !b.tipShown || tips == 0)
      return ::testing::AssertionFailure() << "the hint tool at scale " << b.scale.y << ", y " << b.position.y
                                           << ", tip " << b.tipShown << ", " << tips << " hint boxes drawn";
    return ::testing::AssertionSuccess();
  }

  // The faded picture is on and its tool shows pushed.
  bool framePushed = false;

 protected:
  std::vector<JST::fPOINT> places_;  // the tools' resting places, in kAllTools' order
};

// ---- carried over the panel

struct Carry {
  const char* name;
  bool join;  // two pieces joined first: the group is carried
  // Where the press goes: on a loose piece, on the group, or on no piece.
  std::function<bool(const Board&, int*, int*)> grab;
  std::function<bool(const Board&)> carrying;
};
void PrintTo(const Carry& c, std::ostream* os) { *os << c.name; }

class ToolsUnderACarry : public ToolsAtRest, public ::testing::WithParamInterface<Carry> {};

TEST_P(ToolsUnderACarry, StayAtRestWithNoHintAndTheReleaseClicksNothing) {
  const Carry& c = GetParam();
  WriteCatalogue({{Picture("01")}});
  Load();
  Key(plat::VK_RETURN);
  StartPlay();
  if (c.join) {
    ASSERT_TRUE(JoinFirstTwo());
  }
  const Board& b = *scene->board;
  int x = 0, y = 0;
  ASSERT_TRUE(c.grab(b, &x, &y));
  player->MoveMouse(x, y);
  player->Frame();
  player->Post(plat::WM_LBUTTONDOWN);
  player->Frame();
  // Carried down onto the panel in a few steps, then along it.
  const int line = int(scene->playPanel->position.y);
  for (int s = 1; s <= 4; ++s) FrameAt(x + (int(Place(PLAY_PANEL::kFly).x) - 40 - x) * s / 4, y + (line - y) * s / 4);
  ASSERT_TRUE(c.carrying(b)) << "the press took nothing";
  SweepAtRest(c.name);
  ASSERT_TRUE(c.carrying(b)) << "let go on the way";
  // Let go over the sort tool: no sort.
  const JST::fPOINT sort = Place(PLAY_PANEL::kSort);
  FrameAt(int(sort.x), int(sort.y));
  player->Post(plat::WM_LBUTTONUP);
  player->Frame();
  EXPECT_FALSE(c.carrying(b));
  player->Frames(3);
  EXPECT_FALSE(b.regGVN2) << "the release sorted the pieces";
  EXPECT_TRUE(b.showFrame);
  // Put down, the tools answer the mouse again.
  ASSERT_TRUE(WaitForRest());
  EXPECT_TRUE(Answers());
}

// A tool shown pushed keeps its press as a released one does: its release
// there clicks it, and afterwards the tools answer the mouse (the board
// never has that press: test_press_on_a_tool.cpp).
TEST_F(ToolsAtRest, APushedToolsClickIsNoCarry) {
  WriteCatalogue({{Picture("01")}});
  Load();
  Key(plat::VK_RETURN);
  StartPlay();
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    const JST::fPOINT frame = Place(PLAY_PANEL::kFrame);
    FrameAt(int(frame.x), int(frame.y));
    FrameAt(int(frame.x), int(frame.y));
    ASSERT_FALSE(Tool(PLAY_PANEL::kFrame)->active) << "pushed";
    Click(Tool(PLAY_PANEL::kFrame));
    EXPECT_FALSE(scene->board->showFrame) << "the click on the pushed tool was lost";
    EXPECT_TRUE(Tool(PLAY_PANEL::kFrame)->active);
    framePushed = false;
    player->MoveMouse(5, 5);
    player->Frames(2);
    EXPECT_TRUE(Answers());
    // On again, for the next round.
    Click(Tool(PLAY_PANEL::kFrame));
    ASSERT_TRUE(scene->board->showFrame);
    framePushed = true;
  }
}

// A point on the board where no piece lies, clear of the panel and of the
// pocket in the top left corner.
bool NoPiece(const Board& b, int* x, int* y) {
  for (*y = 600; *y >= 200; *y -= 5)
    for (*x = 960; *x >= 200; *x -= 5)
      if (b.WhoIn(*x, *y) == 0) return true;
  return false;
}

INSTANTIATE_TEST_SUITE_P(
    Held, ToolsUnderACarry,
    ::testing::Values(
        Carry{"APiece", false,
              [](const Board& b, int* x, int* y) {
                for (const GAME::PUZZLE_PIECES* p : b.zOrder)
                  if (p->group == 0 && scripted::ScriptedPlayer::GrabPoint(b, p, x, y)) return true;
                return false;
              },
              [](const Board& b) { return b.held != 0 && b.zOrder[size_t(b.held - 1)]->group == 0; }},
        Carry{"AGroup", true,
              [](const Board& b, int* x, int* y) {
                return scripted::ScriptedPlayer::GrabPoint(b, b.gridOrder[0], x, y);
              },
              [](const Board& b) { return b.held != 0 && b.zOrder[size_t(b.held - 1)]->group != 0; }},
        Carry{"TheBand", false, NoPiece, [](const Board& b) { return b.bandActive; }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- a window over the board

struct OverBoard {
  const char* name;
  // The player has help on (a help window opens at the start of play, and
  // the pocket's help at the first drop after it).
  bool help;
  // What the window needs first (null: nothing), done before the pointer
  // comes to rest on a tool.
  std::function<void(ToolsAtRest&)> prepare;
  // The window opens (the test then waits until it shows).
  std::function<void(ToolsAtRest&)> open;
  std::function<bool(const GAME::PUZZLE&)> shown;
  // Closes it with the puzzle left in play; null where every answer leaves
  // the puzzle.
  std::function<void(ToolsAtRest&)> close;
};
void PrintTo(const OverBoard& c, std::ostream* os) { *os << c.name; }

class ToolsUnderAWindow : public ToolsAtRest, public ::testing::WithParamInterface<OverBoard> {};

TEST_P(ToolsUnderAWindow, StayAtRestWithNoHintAndAnswerOnceItIsGone) {
  const OverBoard& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(StartFirstPicture(c.help));
  StartPlay();
  if (c.prepare) c.prepare(*this);
  ASSERT_TRUE(Answers()) << "before the window";
  c.open(*this);
  ASSERT_TRUE(FramesUntil([&] { return c.shown(*scene); }));
  // The pointer still on the hint tool where the window came.
  const JST::fPOINT help = Place(PLAY_PANEL::kHelp);
  EXPECT_EQ(FrameAt(int(help.x), int(help.y)), 0) << "a hint under the window";
  EXPECT_TRUE(AllAtRest());
  SweepAtRest(c.name);
  // A click on the sort tool under the window sorts nothing.
  Click(Tool(PLAY_PANEL::kSort));
  player->Frames(2);
  EXPECT_FALSE(scene->board->regGVN2) << "the tool under the window was clicked";
  ASSERT_TRUE(c.shown(*scene)) << "the click closed the window";
  EXPECT_TRUE(AllAtRest());
  if (!c.close) return;
  c.close(*this);
  ASSERT_FALSE(c.shown(*scene));
  EXPECT_TRUE(Answers()) << "after the window";
}

// Two pieces joined: something to save.
void JoinTwo(ToolsAtRest& e) { ASSERT_TRUE(e.JoinFirstTwo()); }

// The door's question answered yes: the save question.
void OpenSaveQuestion(ToolsAtRest& e) {
  e.Key(plat::VK_ESCAPE);
  e.Key(plat::VK_RETURN);
}

// The puzzle saved and resumed as if the screen had been 800 x 600 when it
// was saved: the resolution message opens with the play. The new play
// panel shows every tool released.
void ResumeFromAnotherSize(ToolsAtRest& e) {
  e.Key(plat::VK_ESCAPE);
  e.Key(plat::VK_RETURN);
  e.Key(plat::VK_RETURN);
  ASSERT_EQ(e.scene->state, GAME::PUZZLE::kMenu);
  const std::vector<std::string> saves = e.Saves();
  ASSERT_EQ(saves.size(), 1u);
  const std::string path = e.playerDir + "/" + saves[0];
  std::string text = testenv::ReadFile(path);
  const std::string here = "regRes=\"786432\"";
  const size_t at = text.find(here);
  ASSERT_NE(at, std::string::npos) << "the save's screen size";
  text.replace(at, here.size(), "regRes=\"480000\"");
  testenv::WriteFile(path, text);
  e.scene->ActivateButton(GAME::PUZZLE_BOOK::kSavesTab);
  e.Key(plat::VK_RETURN);
  ASSERT_EQ(e.scene->state, GAME::PUZZLE::kPlay);
  ASSERT_NE(e.scene->board->resolutionMessage, nullptr);
  e.framePushed = false;
}

INSTANTIATE_TEST_SUITE_P(
    Windows, ToolsUnderAWindow,
    ::testing::Values(
        OverBoard{"QuitQuestion", false, nullptr, [](ToolsAtRest& e) { e.scene->OnPuzzleExit(); },
                  [](const GAME::PUZZLE& s) { return s.quitQuestion != nullptr; },
                  [](ToolsAtRest& e) { e.Key(plat::VK_ESCAPE); }},
        OverBoard{"SaveQuestion", false, JoinTwo, OpenSaveQuestion,
                  [](const GAME::PUZZLE& s) { return s.saveQuestion != nullptr; }, nullptr},
        OverBoard{"Options", false, nullptr, [](ToolsAtRest& e) { e.scene->LevelOptOnOff(); },
                  [](const GAME::PUZZLE& s) { return s.optionsWindow != nullptr; },
                  [](ToolsAtRest& e) { e.Key(plat::VK_ESCAPE); }},
        OverBoard{"HelpWindow", true, nullptr, [](ToolsAtRest& e) { e.scene->OnOffFAQ(1); },
                  [](const GAME::PUZZLE& s) { return s.faqWindow != nullptr && s.faqWindow->shown; },
                  [](ToolsAtRest& e) { e.Key(plat::VK_RETURN); }},
        OverBoard{"ResolutionMessage", false, JoinTwo, ResumeFromAnotherSize,
                  [](const GAME::PUZZLE& s) { return s.board && s.board->resolutionMessage != nullptr; },
                  [](ToolsAtRest& e) { e.Click(e.scene->board->resolutionMessage->OkButton()); }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the frame a window opens from a tool

struct OpenFromATool {
  const char* name;
  // The tool the pointer rests on first, its hint up.
  int rest;
  // The tool whose click opens the window: the pointer goes there and taps
  // it within one frame; 0 for the Escape key with the pointer still.
  int opener;
  std::function<bool(const GAME::PUZZLE&)> shown;
};
void PrintTo(const OpenFromATool& c, std::ostream* os) { *os << c.name; }

class TipsAsAWindowOpens : public ToolsAtRest, public ::testing::WithParamInterface<OpenFromATool> {};

// The window takes the mouse in the frame it opens, and the hint up on a
// tool then goes with it: none is drawn in that frame, nor after. (The
// panel rests under the window only from the next frame's start; a hint
// left to that would show in the frame the window opens.) The door's and
// the options' taps come from a tool the panel looks at after them in that
// frame, so its hint is still up when the window opens.
TEST_P(TipsAsAWindowOpens, NoHintIsDrawnInTheFrameTheWindowOpens) {
  const OpenFromATool& c = GetParam();
  WriteCatalogue({{Picture("01")}});
  Load();
  Key(plat::VK_RETURN);
  ASSERT_TRUE(WaitForPlay());
  ASSERT_TRUE(WaitForRest());
  player->MoveMouse(5, 5);
  player->Frames(2);
  const JST::fPOINT rest = Tool(c.rest)->position;
  const JST::fPOINT opener = c.opener ? Tool(c.opener)->position : rest;
  FrameAt(int(rest.x), int(rest.y));
  ASSERT_GT(FrameAt(int(rest.x), int(rest.y)) + FrameAt(int(rest.x), int(rest.y)), 0) << "the resting tool's hint";
  if (c.opener) {
    player->MoveMouse(int(opener.x), int(opener.y));
    player->Post(plat::WM_LBUTTONDOWN);
    player->Post(plat::WM_LBUTTONUP);
  } else {
    player->Post(plat::WM_KEYDOWN, plat::VK_ESCAPE);
  }
  // The press's frame (the release is the next frame's); Escape acts at once.
  if (c.opener) {
    player->Frame();
    ASSERT_FALSE(c.shown(*scene)) << "the window opened on the press";
  }
  plat::gfx::ClearRecorded();
  player->Frame();
  ASSERT_TRUE(c.shown(*scene)) << "the window did not open in the frame of the click";
  EXPECT_EQ(RecordedTipBoxes(*Tool(PLAY_PANEL::kHelp)), 0) << "a hint drawn as the window opened";
  if (!c.opener) player->Post(plat::WM_KEYUP, plat::VK_ESCAPE);
  for (int f = 0; f < 3; ++f) EXPECT_EQ(FrameAt(int(opener.x), int(opener.y)), 0) << "a hint under the window";
}

INSTANTIATE_TEST_SUITE_P(
    Windows, TipsAsAWindowOpens,
    ::testing::Values(
        OpenFromATool{"QuitQuestionByEscape", PLAY_PANEL::kHelp, 0,
                      [](const GAME::PUZZLE& s) { return s.quitQuestion != nullptr; }},
        OpenFromATool{"QuitQuestionByTheDoor", PLAY_PANEL::kFrame, PLAY_PANEL::kExit,
                      [](const GAME::PUZZLE& s) { return s.quitQuestion != nullptr; }},
        OpenFromATool{"OptionsByTheirTool", PLAY_PANEL::kHelp, PLAY_PANEL::kSettings,
                      [](const GAME::PUZZLE& s) { return s.optionsWindow != nullptr; }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace scenetest
