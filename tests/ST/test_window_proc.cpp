// The window procedure: letterbox mapping of mouse positions, buttons, keys
// with their typed text, focus and close.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "GAME/config/config.h"
#include "ST/game.h"
#include "ST/window_proc.h"
#include "platform/gfx.h"

namespace {

TEST(WindowProc, LetterboxMapping) {
  struct Row {
    int client, offset, scaled, logical, expected;
  };
  for (Row r : {Row{240, 240, 1440, 1024, 0}, Row{1679, 240, 1440, 1024, 1023}, Row{0, 0, 1080, 768, 0},
                Row{1079, 0, 1080, 768, 767}, Row{239, 240, 1440, 1024, 0}, Row{500, 0, 1024, 1024, 500},
                Row{300, 0, 0, 1024, 300}})
    EXPECT_EQ(ZOV::LogicalFromClient(r.client, r.offset, r.scaled, r.logical), r.expected)
        << r.client << " " << r.offset << " " << r.scaled << " " << r.logical;
}

class WindowProcGame : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(std::getenv("DISPLAY")) << "needs an X display (DISPLAY); ./test.sh starts Xvfb";
    GAME::ApplyConfigDefaults();
    plat::gfx::SetBackendForTests(plat::gfx::Backend::Recording);
    plat::SetDisplayForTests({1920, 1080}, {});
    game = ZOV::GetGame();
    if (!game->GetWindow()) {
      game->app.fInit("window proc test", &ZOV::JWndProc);
      ASSERT_EQ(game->gfx.Init(*game->GetWindow()), 0);
    }
    game->gfx.ChangeVideoMode(1920, 1080, false);
    game->gfx.SetAdaptScreen(1024, 768);
    game->paused = 0;
    game->running = 1;
  }
  void Send(unsigned message, uintptr_t w = 0, intptr_t l = 0, const wchar_t* text = nullptr) {
    plat::Msg m;
    m.message = message;
    m.wParam = w;
    m.lParam = l;
    for (int i = 0; text && text[i] && i < plat::kMaxTypedChars; ++i) m.text[i] = text[i];
    plat::Window* win = game->GetWindow();
    plat::Msg got;
    while (win->PeekMessage(got)) {
    }  // the system's own events are not this test's
    win->PostMessageForTests(m);
    ASSERT_TRUE(win->PeekMessage(got));
    win->DispatchMessage(got);
  }
  ZOV::ST_GAME* game = nullptr;
};

TEST_F(WindowProcGame, MouseIsMappedIntoTheLogicalScreen) {
  Send(plat::WM_MOUSEMOVE, 0, plat::MakeMouseLParam(1679, 1079));
  EXPECT_EQ(game->input.GetMouseX(), 1023);
  EXPECT_EQ(game->input.GetMouseY(), 767);
  Send(plat::WM_LBUTTONDOWN);
  EXPECT_EQ(game->input.Lkm(), 1);
  Send(plat::WM_LBUTTONUP);
  EXPECT_EQ(game->input.Lkm(), 1) << "a press released before the next update still counts in its frame";
  game->input.Update(0);
  EXPECT_EQ(game->input.Lkm(), -1) << "the release shows in the next";
  game->input.Update(0);
}

// Hundreds of quick clicks of one button or of two in turn reach the window
// procedure with no update between them, after a move or without one, or
// while the right button is held and let go after them: once the updates
// have taken what waited, both buttons are up and each saw as many releases
// as presses.
TEST_F(WindowProcGame, QuickClicksBeforeAnUpdateLeaveBothButtonsUp) {
  struct Row {
    const char* what;
    std::vector<unsigned> downs;  // the press messages sent in turn
    bool moveFirst;
    int clicks;
    bool rightHeld;  // the right button is down from before the clicks and let go after them
  };
  const Row rows[] = {
      {"left", {plat::WM_LBUTTONDOWN}, false, 200, false},
      {"right after a move", {plat::WM_RBUTTONDOWN}, true, 200, false},
      {"mixed", {plat::WM_LBUTTONDOWN, plat::WM_RBUTTONDOWN}, false, 200, false},
      {"mixed after a move", {plat::WM_RBUTTONDOWN, plat::WM_LBUTTONDOWN}, true, 200, false},
      {"left while the right is held", {plat::WM_LBUTTONDOWN}, true, 300, true},
  };
  ZOV::ST_INPUT& in = game->input;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    in.DropMouse();
    in.Update(0);
    int presses[2] = {}, releases[2] = {};
    if (r.rightHeld) {
      Send(plat::WM_RBUTTONDOWN);
      presses[1] += in.Rkm() == 1;
      in.Update(0);
      ASSERT_EQ(in.Rkm(), 2) << "held";
    }
    if (r.moveFirst) Send(plat::WM_MOUSEMOVE, 0, plat::MakeMouseLParam(900, 500));
    for (int i = 0; i < r.clicks; ++i) {
      const unsigned down = r.downs[size_t(i) % r.downs.size()];
      Send(down);
      Send(down == plat::WM_LBUTTONDOWN ? plat::WM_LBUTTONUP : plat::WM_RBUTTONUP);
    }
    if (r.rightHeld) Send(plat::WM_RBUTTONUP);
    for (int frame = 0; frame < 4 * r.clicks; ++frame) {
      const int now[2] = {in.Lkm(), in.Rkm()};
      for (int b = 0; b < 2; ++b) {
        presses[b] += now[b] == 1;
        releases[b] += now[b] == -1;
      }
      in.Update(0);
    }
    EXPECT_EQ(in.Lkm(), 0) << "the left button is up";
    EXPECT_EQ(in.Rkm(), 0) << "the right button is up";
    EXPECT_EQ(releases[0], presses[0]) << "left";
    EXPECT_EQ(releases[1], presses[1]) << "right";
    EXPECT_GT(presses[0] + presses[1], 0) << "the clicks came through";
  }
}

TEST_F(WindowProcGame, KeysCarryTheirTypedText) {
  Send(plat::WM_KEYDOWN, 0x41, 0, L"a");
  EXPECT_TRUE(game->input.Event());
  EXPECT_EQ(game->input.TypedText()[0], L'a');
  game->input.Update(0);
  Send(plat::WM_KEYDOWN, 116);  // a key that types nothing
  EXPECT_FALSE(game->input.Event()) << "no stale character";
  EXPECT_EQ(game->input.TypedText()[0], L'\0');
  Send(plat::WM_KEYUP, 116);
  EXPECT_EQ(game->input.Key(116), 1) << "released in the frame it went down: the press still counts";
  game->input.Update(0);
  EXPECT_EQ(game->input.Key(116), 0xFF);
  game->input.Update(0);
}

TEST_F(WindowProcGame, FocusPausesAndCloseEndsTheLoop) {
  Send(plat::WM_KILLFOCUS);
  EXPECT_EQ(game->paused, 1);
  Send(plat::WM_SETFOCUS);
  EXPECT_EQ(game->paused, 0);
  Send(plat::WM_ACTIVATE, 0x00010001);  // minimised high word: ignored
  EXPECT_EQ(game->paused, 0);
  Send(plat::WM_CLOSE);
  EXPECT_EQ(game->running, 0);
}

// What the close hook saw: how often it ran and whether the loop was still
// running then (the game saves before the loop ends).
int gCloseCalls = 0;
int gRunningAtClose = -1;

TEST_F(WindowProcGame, CloseCallsTheGamesHookOnceBeforeTheLoopEnds) {
  gCloseCalls = 0;
  gRunningAtClose = -1;
  game->SetCloseFunc([] {
    ++gCloseCalls;
    gRunningAtClose = ZOV::GetGame()->running;
    return true;
  });
  Send(plat::WM_CLOSE);
  EXPECT_EQ(gCloseCalls, 1);
  EXPECT_EQ(gRunningAtClose, 1) << "called before the loop is told to end";
  EXPECT_EQ(game->running, 0);
  game->running = 1;
  Send(plat::WM_DESTROY);
  EXPECT_EQ(gCloseCalls, 1) << "the window going away is no second close";
  EXPECT_EQ(game->running, 0);
  game->SetCloseFunc(nullptr);
}

// A hook that could not save what it must answers false: the loop goes
// on, and the next close asks the hook again.
TEST_F(WindowProcGame, ACloseTheGameRefusesLeavesTheLoopRunning) {
  gCloseCalls = 0;
  game->running = 1;
  game->SetCloseFunc([] {
    ++gCloseCalls;
    return false;
  });
  Send(plat::WM_CLOSE);
  EXPECT_EQ(game->running, 1);
  Send(plat::WM_CLOSE);
  EXPECT_EQ(gCloseCalls, 2);
  EXPECT_EQ(game->running, 1);
  game->SetCloseFunc(nullptr);
}

}  // namespace
