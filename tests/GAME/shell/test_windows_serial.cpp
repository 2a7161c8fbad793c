// Every modal window of the real game program, opened and answered from
// outside as a player would (X input through xdotool, moves read from the
// scene's test-only state file): the settings kept on OK and undone on
// Cancel, the screen size switched back by its countdown and kept by its
// OK, the authors window, the in-game options with the board's colour, the
// trophy window and the leader board, a full page of saves tapped. What
// the game stores is read back from the player's "set.bin" with the game's
// own record reader and from "game.xml". Each test starts an X server of
// its own. The screenshot tours are in test_screenshot_tours_serial.cpp.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "GAME/config/player_record.h"
#include "tests/support/outside_tool.h"
#include "tests/support/test_env.h"
#include "tests/support/windows_session.h"

namespace {

namespace fs = std::filesystem;
using GAME::PUZZLE_PLAYER_PROFILE;
using windowstest::MakePlayer;
using windowstest::Session;
using windowstest::Showing;
using windowstest::VideoConfig;
using windowstest::WriteSaves;
using xdo::SceneState;

constexpr int kScreen1024x768 = 0xC0000;



TEST(WindowsPlayed, SettingsKeptOnOkAndUndoneOnCancel) {
  ASSERT_TRUE(testenv::ToolInstalled("xdotool", "xdotool"));
  Session g(1024, 768);
  ASSERT_NO_FATAL_FAILURE(g.StartToMenu());
  const PUZZLE_PLAYER_PROFILE before = g.Record();

  // Both volumes dragged, the cursor and the fast collector toggled, OK.
  ASSERT_NO_FATAL_FAILURE(g.MenuTo("options", "settings"));
  EXPECT_EQ(g.S().Widget("slider music")[2], int(before.MusicVolum * 100));
  const int music = g.DragSlider("music", 60);
  const int sound = g.DragSlider("sound", -30);
  ASSERT_NO_FATAL_FAILURE(g.Toggle("cursor"));
  ASSERT_NO_FATAL_FAILURE(g.Toggle("fast"));
  ASSERT_NO_FATAL_FAILURE(g.ClickTo("ctl ok", "none"));
  const PUZZLE_PLAYER_PROFILE kept = g.Record();
  EXPECT_NEAR(kept.MusicVolum, music / 100.0, 0.011);
  EXPECT_NEAR(kept.Sound, sound / 100.0, 0.011);
  EXPECT_GT(kept.MusicVolum, before.MusicVolum);
  EXPECT_LT(kept.Sound, before.Sound);
  EXPECT_EQ(kept.Cursor, !before.Cursor);
  EXPECT_EQ(kept.FastCollector, !before.FastCollector);
  EXPECT_EQ(kept.Score, before.Score) << "nothing else of the record changes";

  // The window opens on what was kept; everything changed again, Cancel.
  ASSERT_NO_FATAL_FAILURE(g.MenuTo("options", "settings"));
  const SceneState shown = g.S();
  EXPECT_EQ(shown.Widget("slider music")[2], int(kept.MusicVolum * 100));
  EXPECT_EQ(shown.Widget("slider sound")[2], int(kept.Sound * 100));
  EXPECT_EQ(g.Ticked("cursor"), int(kept.Cursor));
  EXPECT_EQ(g.Ticked("fast"), int(kept.FastCollector));
  const std::string keptBytes = g.RecordBytes();
  g.DragSlider("music", -90);
  g.DragSlider("sound", 80);
  ASSERT_NO_FATAL_FAILURE(g.Toggle("cursor"));
  ASSERT_NO_FATAL_FAILURE(g.Toggle("fast"));
  ASSERT_NO_FATAL_FAILURE(g.ClickTo("ctl cancel", "none"));
  EXPECT_EQ(g.RecordBytes(), keptBytes) << "Cancel stores nothing new";

  // Opened again, the window shows the kept values, not the cancelled ones.
  ASSERT_NO_FATAL_FAILURE(g.MenuTo("options", "settings"));
  const SceneState again = g.S();
  EXPECT_EQ(again.Widget("slider music"), shown.Widget("slider music"));
  EXPECT_EQ(again.Widget("slider sound"), shown.Widget("slider sound"));
  EXPECT_EQ(g.Ticked("cursor"), int(kept.Cursor));
  EXPECT_EQ(g.Ticked("fast"), int(kept.FastCollector));
  ASSERT_NO_FATAL_FAILURE(g.KeyTo("Escape", "none"));
  EXPECT_EQ(g.RecordBytes(), keptBytes);
}

TEST(WindowsPlayed, AuthorsWindowClosesByOkAndEnterButNotEscape) {
  ASSERT_TRUE(testenv::ToolInstalled("xdotool", "xdotool"));
  Session g(1024, 768);
  ASSERT_NO_FATAL_FAILURE(g.StartToMenu());
  ASSERT_NO_FATAL_FAILURE(g.MenuTo("options", "settings"));
  ASSERT_NO_FATAL_FAILURE(g.ClickTo("ctl authors", "authors"));
  g.P().Key("Escape");
  g.P().Frames(5);
  EXPECT_TRUE(Showing(g.S(), "authors")) << "Escape leaves the credits open";
  ASSERT_NO_FATAL_FAILURE(g.ClickTo("ctl ok", "settings"));
  ASSERT_NO_FATAL_FAILURE(g.ClickTo("ctl authors", "authors"));
  ASSERT_NO_FATAL_FAILURE(g.KeyTo("Return", "settings"));
  ASSERT_NO_FATAL_FAILURE(g.ClickTo("ctl cancel", "none"));
}

// On a 1920 x 1080 desktop the game starts full screen at the desktop's
// size; 1024 x 768 in a window is chosen, reverted by the countdown, then
// chosen again and kept.
TEST(WindowsPlayed, ScreenSizeRevertedByTheCountdownThenKept) {
  ASSERT_TRUE(testenv::ToolInstalled("xdotool", "xdotool"));
  Session g(1920, 1080);
  const VideoConfig desktop{1920, 1080, true}, small{1024, 768, false};
  g.PresetVideo(desktop);
  ASSERT_NO_FATAL_FAILURE(g.StartToMenu());
  ASSERT_EQ(g.Window(), desktop);
  const PUZZLE_PLAYER_PROFILE before = g.Record();
  EXPECT_EQ(before.screen, 0) << "the desktop's size";

  // The sizes offered are those smaller than the desktop.
  ASSERT_NO_FATAL_FAILURE(g.MenuTo("options", "settings"));
  ASSERT_NO_FATAL_FAILURE(g.ClickTo("ctl resolution", "resolution"));
  EXPECT_EQ(g.Ticked("system"), 1);
  EXPECT_EQ(g.Ticked("full"), 1);
  EXPECT_EQ(g.Ticked("s1024"), 0);
  EXPECT_EQ(g.Ticked("s1440"), 0);
  EXPECT_EQ(g.Ticked("s1920"), -1) << "not offered on a desktop of that size";

  // 1024 x 768 in a window, OK: applied at once, the countdown opens and,
  // unanswered, brings the desktop's size back.
  const auto chooseSmall = [&] {
    ASSERT_NO_FATAL_FAILURE(g.Toggle("s1024"));
    EXPECT_EQ(g.Ticked("system"), 0);
    ASSERT_NO_FATAL_FAILURE(g.Toggle("full"));
    ASSERT_NO_FATAL_FAILURE(g.ClickTo("ctl ok", "confirm"));
    ASSERT_TRUE(g.Wait([&](const SceneState&) { return g.Window() == small; }, 10)) << g.Dump();
  };
  ASSERT_NO_FATAL_FAILURE(chooseSmall());
  const std::string storedBytes = g.RecordBytes();
  EXPECT_EQ(g.Video(), desktop) << "a size not kept yet is not stored";
  const int shownFirst = g.S().Get("confirm", "");
  EXPECT_GT(shownFirst, 5);
  ASSERT_TRUE(g.WaitWindow("resolution", 40)) << g.Dump();
  EXPECT_EQ(g.Window(), desktop);
  EXPECT_EQ(g.Ticked("system"), 1);
  EXPECT_EQ(g.Ticked("full"), 1);
  ASSERT_NO_FATAL_FAILURE(g.KeyTo("Escape", "settings"));
  ASSERT_NO_FATAL_FAILURE(g.ClickTo("ctl cancel", "none"));
  EXPECT_EQ(g.Window(), desktop);
  EXPECT_EQ(g.Record().screen, 0);
  EXPECT_EQ(g.RecordBytes(), storedBytes);
  EXPECT_EQ(g.Video(), desktop);

  // Chosen again and kept with the countdown's OK, then the settings' OK:
  // both files hold the new size.
  ASSERT_NO_FATAL_FAILURE(g.MenuTo("options", "settings"));
  ASSERT_NO_FATAL_FAILURE(g.ClickTo("ctl resolution", "resolution"));
  ASSERT_NO_FATAL_FAILURE(chooseSmall());
  ASSERT_NO_FATAL_FAILURE(g.ClickTo("ctl ok", "settings"));
  EXPECT_EQ(g.Window(), small);
  ASSERT_NO_FATAL_FAILURE(g.ClickTo("ctl ok", "none"));
  EXPECT_EQ(g.Window(), small);
  const PUZZLE_PLAYER_PROFILE kept = g.Record();
  EXPECT_EQ(kept.screen, kScreen1024x768);
  EXPECT_FALSE(kept.Full);
  EXPECT_EQ(g.Video(), small);
  // The menu is laid out for the new size: its buttons lie on screen.
  const SceneState s = g.S();
  EXPECT_EQ(s.Get("screen", ""), 1024);
  for (const char* b : {"button options", "button exit", "button trophies"}) {
    ASSERT_EQ(s.named.count(b), 1u) << b;
    EXPECT_GT(s.named.at(b)[0], 0) << b;
    EXPECT_LT(s.named.at(b)[0], 1024) << b;
  }
}

TEST(WindowsPlayed, InGameOptionsKeepVolumesCursorAndColourOnOkAndUndoThemOnCancel) {
  ASSERT_TRUE(testenv::ToolInstalled("xdotool", "xdotool"));
  Session g(1024, 768);
  ASSERT_NO_FATAL_FAILURE(g.StartToMenu());
  ASSERT_NO_FATAL_FAILURE(g.StartPuzzle());
  const PUZZLE_PLAYER_PROFILE before = g.Record();
  EXPECT_EQ(g.S().Get("colour", "board"), before.Color);
  // Wherever the options window closes, the panel's tools are back where
  // play started, whole on the screen.
  const auto tools = g.PanelTools();
  ASSERT_EQ(tools.size(), 8u) << g.Dump();

  // A new colour is seen on the board at once; volumes and cursor changed;
  // OK keeps them all.
  ASSERT_NO_FATAL_FAILURE(g.OpenOptions());
  const std::vector<int> swatch2 = g.S().Widget("swatch 2");
  ASSERT_EQ(swatch2.size(), 4u);
  ASSERT_NE(swatch2[3], before.Color);
  g.P().Click(swatch2[0], swatch2[1]);
  ASSERT_TRUE(g.Wait([&](const SceneState& s) { return s.Get("colour", "board") == swatch2[3]; }, 10)) << g.Dump();
  EXPECT_EQ(g.S().Widget("swatch 2")[2], 1) << "selected";
  const int music = g.DragSlider("music", -40);
  const int sound = g.DragSlider("sound", 50);
  ASSERT_NO_FATAL_FAILURE(g.Toggle("cursor"));
  ASSERT_NO_FATAL_FAILURE(g.ClickTo("ctl ok", "none"));
  EXPECT_EQ(g.S().Get("colour", "board"), swatch2[3]);
  const PUZZLE_PLAYER_PROFILE kept = g.Record();
  EXPECT_EQ(kept.Color, swatch2[3]);
  EXPECT_NEAR(kept.MusicVolum, music / 100.0, 0.011);
  EXPECT_NEAR(kept.Sound, sound / 100.0, 0.011);
  EXPECT_EQ(kept.Cursor, !before.Cursor);
  EXPECT_EQ(g.S().Get("state", ""), 6) << "still in play";
  EXPECT_EQ(g.PanelTools(), tools) << "after OK";

  // Everything changed again, Cancel: the board's colour comes back and
  // nothing new is stored.
  const std::string keptBytes = g.RecordBytes();
  ASSERT_NO_FATAL_FAILURE(g.OpenOptions());
  EXPECT_EQ(g.S().Widget("swatch 2")[2], 1) << "the kept colour is selected";
  const std::vector<int> swatch3 = g.S().Widget("swatch 3");
  g.P().Click(swatch3[0], swatch3[1]);
  ASSERT_TRUE(g.Wait([&](const SceneState& s) { return s.Get("colour", "board") == swatch3[3]; }, 10));
  g.DragSlider("music", 60);
  ASSERT_NO_FATAL_FAILURE(g.Toggle("cursor"));
  ASSERT_NO_FATAL_FAILURE(g.ClickTo("ctl cancel", "none"));
  EXPECT_EQ(g.S().Get("colour", "board"), swatch2[3]);
  EXPECT_EQ(g.RecordBytes(), keptBytes);
  EXPECT_EQ(g.PanelTools(), tools) << "after Cancel";

  // Reopened: the kept values, not the cancelled ones; Escape closes.
  ASSERT_NO_FATAL_FAILURE(g.OpenOptions());
  EXPECT_EQ(g.S().Widget("swatch 2")[2], 1);
  EXPECT_EQ(g.S().Widget("slider music")[2], int(kept.MusicVolum * 100));
  EXPECT_EQ(g.Ticked("cursor"), int(kept.Cursor));
  ASSERT_NO_FATAL_FAILURE(g.KeyTo("Escape", "none"));
  EXPECT_EQ(g.S().Get("state", ""), 6);
  EXPECT_EQ(g.PanelTools(), tools) << "after Escape";
}

// A full page of saves at 1024 x 768, tapped as a touchscreen does (the
// move and the click in one go): a tap on the eighth thumbnail's
// information box deletes nothing, as the bin stands clear below it; a tap
// on the bin deletes the selected save, the first (the newest), and only it.
TEST(WindowsPlayed, ATapOnTheEighthSavesInformationBoxDeletesNothingAndOneOnTheBinTheSelectedSave) {
  ASSERT_TRUE(testenv::ToolInstalled("xdotool", "xdotool"));
  Session g(1024, 768);
  ASSERT_NO_FATAL_FAILURE(MakePlayer(g.GameDir(), "Anna", 0));
  testenv::WriteFile(g.GameDir() + "/LC.pzl", "Anna");
  const std::string folder = g.GameDir() + "/Anna";
  WriteSaves(folder, 11, 9);
  ASSERT_NO_FATAL_FAILURE(g.StartToMenu());
  ASSERT_TRUE(g.P().ClickTab(10));
  ASSERT_TRUE(g.Wait([](const SceneState& s) { return s.Get("category", "") == 10 && s.Get("category", "saves") == 9; }))
      << g.Dump();
  const SceneState s = g.S();
  const std::vector<int> box = s.Widget("infobox save7"), bin = s.Widget("button trash");
  ASSERT_EQ(box.size(), 4u) << g.Dump();
  ASSERT_GE(bin.size(), 2u) << g.Dump();
  EXPECT_GT(bin[1], box[3]) << "the bin stands below the box";

  // Just inside the box's lower right corner, on its rotation icon.
  g.P().MoveAndClick(box[2] - 3, box[3] - 3);
  ASSERT_TRUE(g.P().Frames(10));
  EXPECT_EQ(g.S().Get("category", "saves"), 9) << "a tap on the box deleted a save";
  for (int n = 11; n <= 19; ++n) EXPECT_TRUE(fs::exists(folder + "/" + std::to_string(n) + ".pzl")) << n;

  g.P().MoveAndClick(bin[0], bin[1]);
  ASSERT_TRUE(g.Wait([](const SceneState& st) { return st.Get("category", "saves") == 8; })) << g.Dump();
  EXPECT_FALSE(fs::exists(folder + "/19.pzl")) << "the selected save, the newest";
  for (int n = 11; n <= 18; ++n) EXPECT_TRUE(fs::exists(folder + "/" + std::to_string(n) + ".pzl")) << n;
}

TEST(WindowsPlayed, TrophyWindowAndLeaderBoardCloseByOkAndByEnterNotEscape) {
  ASSERT_TRUE(testenv::ToolInstalled("xdotool", "xdotool"));
  Session g(1024, 768);
  ASSERT_NO_FATAL_FAILURE(g.StartToMenu());
  // The leader board reads the player folders when it opens.
  ASSERT_NO_FATAL_FAILURE(MakePlayer(g.GameDir(), "Alma", 1200));
  ASSERT_NO_FATAL_FAILURE(MakePlayer(g.GameDir(), "Boris", 40));
  ASSERT_NO_FATAL_FAILURE(MakePlayer(g.GameDir(), "Chen", 7350));
  ASSERT_NO_FATAL_FAILURE(MakePlayer(g.GameDir(), "Dora", 1200));
  const std::string me = testenv::ReadFile(g.GameDir() + "/LC.pzl");

  ASSERT_NO_FATAL_FAILURE(g.MenuTo("leaders", "leaders"));
  const std::vector<std::vector<std::string>> rows = g.S().lines["leader"];
  ASSERT_EQ(rows.size(), 5u) << g.Dump();
  const std::vector<std::pair<std::string, int>> want = {
      {"Chen", 7350}, {"Alma", 1200}, {"Dora", 1200}, {"Boris", 40}, {me, 0}};
  for (size_t i = 0; i < rows.size(); ++i) {
    ASSERT_EQ(rows[i].size(), 3u);
    EXPECT_EQ(rows[i][0], std::to_string(i + 1));
    EXPECT_EQ(rows[i][1], std::to_string(want[i].second)) << i;
    EXPECT_EQ(rows[i][2], want[i].first) << i;
  }
  g.P().Key("Escape");
  g.P().Frames(5);
  EXPECT_TRUE(Showing(g.S(), "leaders")) << "Escape leaves the board open";
  EXPECT_EQ(g.S().Get("slots", "quit"), 0) << "and reaches nothing under it";
  ASSERT_NO_FATAL_FAILURE(g.ClickTo("ctl ok", "none"));
  ASSERT_NO_FATAL_FAILURE(g.MenuTo("leaders", "leaders"));
  ASSERT_NO_FATAL_FAILURE(g.KeyTo("Return", "none"));
  EXPECT_EQ(g.S().Get("state", ""), 0) << "Enter closed the board and started nothing";

  ASSERT_NO_FATAL_FAILURE(g.MenuTo("trophies", "trophies"));
  g.P().Key("Escape");
  g.P().Frames(5);
  EXPECT_TRUE(Showing(g.S(), "trophies"));
  ASSERT_NO_FATAL_FAILURE(g.ClickTo("ctl ok", "none"));
  ASSERT_NO_FATAL_FAILURE(g.MenuTo("trophies", "trophies"));
  ASSERT_NO_FATAL_FAILURE(g.KeyTo("Return", "none"));
  EXPECT_EQ(g.S().Get("state", ""), 0);
  EXPECT_EQ(g.S().Get("slots", "quit"), 0);
}

}  // namespace
