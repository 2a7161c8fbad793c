// A piece carried onto the play panel while a window opens over the board
// (the quit question by Escape, the in-game options, the help window), the
// button let go while the window is up, then the window closed with the
// puzzle left in play: the piece is put down where it was let go, its
// shadow comes down, it slides back up off the panel and comes to rest; it
// is never left raised, and nothing stays in hand.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "GAME/shell/faq_screen.h"
#include "GAME/shell/play_panel.h"
#include "tests/support/puzzle_env.h"

namespace scenetest {
namespace {

using Board = GAME::PUZZLE_PIECES_SYSTEM;

class ReleaseUnderAWindow;

struct Window {
  const char* name;
  // The player has help on: the start's help window is closed first, and
  // the pocket's help comes at the first drop after it.
  bool help;
  // Opens the window while the piece is held; the test then waits until it
  // shows.
  std::function<void(ReleaseUnderAWindow&, GAME::PUZZLE&)> open;
  // The window while it shows, else null.
  std::function<const void*(const GAME::PUZZLE&)> shown;
  // Closes it with the puzzle left in play.
  std::function<void(ReleaseUnderAWindow&, GAME::PUZZLE&)> close;
};
void PrintTo(const Window& w, std::ostream* os) { *os << w.name; }

class ReleaseUnderAWindow : public PuzzleEnv, public ::testing::WithParamInterface<Window> {
 public:
  using PuzzleEnv::Key;
};

TEST_P(ReleaseUnderAWindow, PutsThePieceDownWhereItWasLetGo) {
  const Window& w = GetParam();
  ASSERT_NO_FATAL_FAILURE(StartFirstPicture(w.help));
  ASSERT_TRUE(WaitForRest());
  Board& b = *scene->board;
  // A loose piece, taken at a point where it lies on top.
  const GAME::PUZZLE_PIECES* piece = nullptr;
  int x = 0, y = 0;
  for (const GAME::PUZZLE_PIECES* p : b.zOrder)
    if (!piece && p->group == 0 && scripted::ScriptedPlayer::GrabPoint(b, p, &x, &y)) piece = p;
  ASSERT_NE(piece, nullptr);
  player->MoveMouse(x, y);
  player->Frame();
  player->Post(plat::WM_LBUTTONDOWN);
  player->Frame();
  // Carried onto the play panel and held there.
  const int panelTop = scene->playPanel->TopEdge();
  const int tx = 700, ty = panelTop + 20;
  for (int s = 1; s <= 4; ++s) {
    player->MoveMouse(x + (tx - x) * s / 4, y + (ty - y) * s / 4);
    player->Frame();
  }
  player->Frames(5);
  ASSERT_NE(b.held, 0) << "held";
  ASSERT_GT(piece->shadowLevel, 0.0f) << "lifted";
  const float letGoX = piece->pos.x;
  // The window opens; the button goes up under it; it closes.
  w.open(*this, *scene);
  ASSERT_TRUE(FramesUntil([&] { return w.shown(*scene) != nullptr; }));
  const void* window = w.shown(*scene);
  player->MoveMouse(300, 300);
  player->Post(plat::WM_LBUTTONUP);
  player->Frames(5);
  ASSERT_EQ(w.shown(*scene), window);
  w.close(*this, *scene);
  ASSERT_NE(w.shown(*scene), window) << "closed";
  // Put down where it was let go: it comes up off the panel, above its
  // top, and rests there, nothing in hand and no piece raised. (The
  // pocket's help, which the drop brings to a player with help on, is
  // closed as it comes.)
  auto closeHelp = [&] {
    if (scene->faqWindow && scene->faqWindow->shown) Key(plat::VK_RETURN);
  };
  EXPECT_TRUE(FramesUntil([&] {
    closeHelp();
    return piece->shadowLevel == 0.0f && piece->pos.y < float(panelTop);
  }, 120))
      << "the piece at (" << piece->pos.x << ", " << piece->pos.y << "), shadow " << piece->shadowLevel;
  EXPECT_EQ(b.held, 0);
  EXPECT_FLOAT_EQ(piece->pos.x, letGoX) << "straight up from where it was let go";
  closeHelp();
  ASSERT_TRUE(WaitForRest());
  player->Frames(40);
  for (const GAME::PUZZLE_PIECES* p : b.zOrder) EXPECT_EQ(p->shadowLevel, 0.0f) << "a piece left raised";
}

INSTANTIATE_TEST_SUITE_P(
    Windows, ReleaseUnderAWindow,
    ::testing::Values(
        Window{"QuitQuestionByEscape", false, [](ReleaseUnderAWindow& e, GAME::PUZZLE&) { e.Key(plat::VK_ESCAPE); },
               [](const GAME::PUZZLE& s) -> const void* { return s.quitQuestion; },
               [](ReleaseUnderAWindow& e, GAME::PUZZLE&) { e.Key(plat::VK_ESCAPE); }},
        Window{"Options", false, [](ReleaseUnderAWindow&, GAME::PUZZLE& s) { s.LevelOptOnOff(); },
               [](const GAME::PUZZLE& s) -> const void* { return s.optionsWindow; },
               [](ReleaseUnderAWindow&, GAME::PUZZLE& s) { s.LevelOptOnOff(); }},
        Window{"Help", true, [](ReleaseUnderAWindow&, GAME::PUZZLE& s) { s.OnOffFAQ(1); },
               [](const GAME::PUZZLE& s) -> const void* {
                 // The mouse's help, not the pocket's that the drop brings.
                 const FAQ_SCREEN* f = s.faqWindow;
                 return f && f->shown && f->Mode() != FAQ_SCREEN::kPocket ? f : nullptr;
               },
               [](ReleaseUnderAWindow& e, GAME::PUZZLE&) { e.Key(plat::VK_RETURN); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace scenetest
