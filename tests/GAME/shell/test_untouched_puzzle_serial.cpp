// The real game program with a picture started from the menu and left
// untouched: the pieces land, and the puzzle has not changed, so leaving it
// asks no save question and writes no save, by Escape and the quit
// question's Yes as by closing the window. Runs under an X server of its
// own, driven by xdotool and read from the scene's state file.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/game_run.h"
#include "tests/support/outside_tool.h"
#include "tests/support/test_env.h"
#include "tests/support/windows_session.h"
#include "tests/support/x_close.h"

namespace {

using gamerun::SaveFiles;
using windowstest::Session;
using xdo::SceneState;

// The game's 266-piece picture (the first chapter's ninth, 880 x 660 cut
// 14 along its shorter side, upright), whose scatter at 1024 x 768 lays
// pieces in join position: its chapter, and its place in the chapter.
constexpr int kChapter = 1, kPicture = 8;


// The picture started with the Play button, the mouse help closed with
// Enter (a key, not a touch of the puzzle), and every piece landed and lying
// still, two seconds' frames more after that.
void StartUntouched(const Session& g) {
  ASSERT_TRUE(g.P().ClickTab(kChapter));
  ASSERT_TRUE(g.Wait([](const SceneState& s) { return s.Get("category", "") == kChapter; }));
  // Its page: the second of the chapter.
  ASSERT_TRUE(g.P().ClickButton("nextPage")) << g.Dump();
  ASSERT_TRUE(g.Wait([](const SceneState& s) { return s.Get("page", "") == kPicture / 8; })) << g.Dump();
  ASSERT_TRUE(g.P().ClickPicture(kPicture));
  ASSERT_TRUE(g.P().ClickButton("play"));
  ASSERT_TRUE(g.Wait([](const SceneState& s) {
    return s.Get("state", "") == 6 && s.Get("state", "board") == 4 && !s.pieces.empty();
  })) << g.Dump();
  ASSERT_EQ(g.S().pieces.size(), 266u);
  if (g.Wait([](const SceneState& s) { return s.Get("slots", "help") == 1; }, 5)) {
    g.P().Key("Return");
    ASSERT_TRUE(g.Wait([](const SceneState& s) { return s.Get("slots", "help") == 0; }));
  }
  ASSERT_TRUE(g.P().PiecesAtRest());
  ASSERT_TRUE(g.P().Frames(40));
  const SceneState s = g.S();
  EXPECT_EQ(s.Get("state", "regCg"), 0) << "no join";
  EXPECT_EQ(s.Get("tools", "score"), 0) << "no point";
  for (const auto& [i, v] : s.pieces) EXPECT_EQ(v[2], 0) << "piece " << i << " in a group";
}

// Escape opens the quit question; its Yes leaves the puzzle for the menu at
// once, with no save question, and no save is written.
TEST(UntouchedPuzzle, EscapeAndYesLeaveWithNoSaveQuestionAndNoSave) {
  ASSERT_TRUE(testenv::ToolInstalled("xdotool", "xdotool"));
  Session g(1024, 768);
  ASSERT_NO_FATAL_FAILURE(g.StartToMenu()) << g.Run().Err();
  ASSERT_NO_FATAL_FAILURE(StartUntouched(g));

  g.P().Key("Escape");
  ASSERT_TRUE(g.Wait([](const SceneState& s) { return s.Get("slots", "quit") == 1; })) << g.Dump();
  g.P().Key("Return");
  // The menu, or the save question: whichever comes first.
  ASSERT_TRUE(g.Wait([](const SceneState& s) { return s.Get("state", "") == 0 || s.Get("slots", "save") == 1; }))
      << g.Dump();
  const SceneState after = g.S();
  EXPECT_EQ(after.Get("slots", "save"), 0) << "the save question was asked of an untouched puzzle";
  EXPECT_EQ(after.Get("state", ""), 0) << "back in the menu";
  EXPECT_TRUE(g.Run().WaitFor("Puzzle quit -1", 10)) << g.Run().Out();
  EXPECT_EQ(SaveFiles(g.Run().Home()), 0);
  EXPECT_EQ(after.Get("category", "hasSaves"), 0) << "no saves tab";

  // Out of the game from the menu: still no save.
  if (after.Get("slots", "save") == 1) {
    g.P().Key("Escape");
    ASSERT_TRUE(g.Wait([](const SceneState& s) { return s.Get("state", "") == 0; })) << g.Dump();
  }
  g.P().Key("Escape");
  ASSERT_TRUE(g.Wait([](const SceneState& s) { return s.Get("slots", "quit") == 1; }));
  g.P().Key("Return");
  EXPECT_EQ(g.Run().Finish(0, 30), 0) << g.Run().Err();
  EXPECT_EQ(SaveFiles(g.Run().Home()), 0);
}

// The window closed by the window manager while the untouched puzzle is in
// play: the game ends and writes no save.
TEST(UntouchedPuzzle, ClosingTheWindowWritesNoSave) {
  ASSERT_TRUE(testenv::ToolInstalled("xdotool", "xdotool"));
  Session g(1024, 768);
  ASSERT_NO_FATAL_FAILURE(g.StartToMenu()) << g.Run().Err();
  ASSERT_NO_FATAL_FAILURE(StartUntouched(g));

  ASSERT_TRUE(testenv::AskWindowToClose(g.X().Display(), g.P().Window()));
  EXPECT_EQ(g.Run().Finish(0, 30), 0) << g.Run().Err();
  EXPECT_EQ(g.Run().Out().find("Saved before closing"), std::string::npos) << "a save written on the way out";
  EXPECT_EQ(SaveFiles(g.Run().Home()), 0);
}

}  // namespace
