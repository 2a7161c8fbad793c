// The real game program asked to end while the puzzle in play cannot be
// saved: every save number taken, a read-only folder of saves, a full disk.
// Ctrl+Q (xdotool), the window's close (the window manager's close
// request), SIGTERM and SIGHUP (the terminal closed) each show the save's
// box with its reason (on standard error: the run's boxes are printed),
// try the save once, and leave the program running with the puzzle in
// play; every save in the folder stays as it was, byte for byte. The player then leaves through the quit question
// without saving and quits from the menu. One run a cause; it drives the X
// server of its own.
#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "GAME/config/config_tables.h"
#include "GAME/config/globals.h"
#include "tests/support/fault_mounts.h"
#include "tests/support/outside_tool.h"
#include "tests/support/test_env.h"
#include "tests/support/windows_session.h"
#include "tests/support/x_close.h"

namespace {

namespace fs = std::filesystem;
using windowstest::SavesIn;
using windowstest::Session;
using xdo::SceneState;

enum class Cause { kEveryNumberTaken, kReadOnlyFolder, kFullDisk };

struct CauseCase {
  const char* name;
  Cause cause;
  int saves;             // saves 1 to `saves` there from before
  const char* text;      // the box's text: which of the two
  const char* boardLog;  // the board's log line of one refused save
};

// The text the game shows when the strings file leaves it out, as the
// shipped one does.
std::string BuiltIn(char** global) {
  for (const GAME::cfg::StringEntry& e : GAME::cfg::StringsTable())
    if (e.global == global) return e.value ? e.value : "";
  return "";
}

int Count(const std::string& text, const std::string& line) {
  std::istringstream in(text);
  int n = 0;
  for (std::string l; std::getline(in, l);) n += l.find(line) != std::string::npos ? 1 : 0;
  return n;
}

class RefusedSaveExit : public ::testing::TestWithParam<CauseCase> {};

TEST_P(RefusedSaveExit, CtrlQAndTheWindowsCloseKeepThePuzzleInPlayAndEverySave) {
  ASSERT_TRUE(testenv::ToolInstalled("xdotool", "xdotool"));
  const CauseCase c = GetParam();
  Session g(1024, 768);
  const std::string folder = g.GameDir() + "/Anna";
  ASSERT_NO_FATAL_FAILURE(windowstest::MakePlayer(g.GameDir(), "Anna", 0));
  testenv::WriteFile(g.GameDir() + "/LC.pzl", "Anna");
  windowstest::WriteSaves(folder, 1, c.saves);
  const std::map<std::string, std::string> before = SavesIn(folder);
  ASSERT_EQ(before.size(), size_t(c.saves));
  if (c.cause == Cause::kReadOnlyFolder)
    g.Run().BeforeStart([folder] { return faultmount::PrivateMounts() && faultmount::ReadOnly(folder); });
  if (c.cause == Cause::kFullDisk)
    g.Run().BeforeStart([folder] { return faultmount::PrivateMounts() && faultmount::Full(folder); });
  ASSERT_NO_FATAL_FAILURE(g.StartToMenu()) << g.Run().Err();
  const pid_t pid = g.Run().Pid();
  // The folder as the game sees it: for the full disk, its own file system.
  const std::string seen = faultmount::Seen(pid, folder);
  ASSERT_EQ(SavesIn(seen), before);

  ASSERT_NO_FATAL_FAILURE(g.StartPuzzleWithOneJoin());
  ASSERT_TRUE(g.P().PiecesAtRest());
  const size_t pieces = g.S().pieces.size();
  ASSERT_GT(pieces, 2u);

  const std::string box = "Error: " + std::string(c.text);
  const std::vector<std::pair<const char*, std::function<void()>>> ways = {
      {"Ctrl+Q", [&] { g.P().Chord("ctrl", "q"); }},
      {"the window's close", [&] { ASSERT_TRUE(testenv::AskWindowToClose(g.X().Display(), g.P().Window())); }},
      // Asked to end from outside: SDL's quit, and the terminal hanging up.
      {"SIGTERM", [&] { kill(pid, SIGTERM); }},
      {"SIGHUP", [&] { kill(pid, SIGHUP); }},
  };
  int tries = 0;
  for (const auto& [way, ask] : ways) {
    SCOPED_TRACE(way);
    ++tries;
    ask();
    ASSERT_TRUE(g.Wait([&](const SceneState&) { return Count(g.Run().Out(), "on closing: kept in play") == tries; }, 10))
        << g.Run().Out();
    // Frames go on after the refusal: the program runs, its puzzle in play.
    ASSERT_TRUE(g.P().Frames(10)) << "the program stopped\n" << g.Run().Out() << g.Run().Err();
    const SceneState s = g.S();
    EXPECT_EQ(s.Get("state", ""), 6);
    EXPECT_EQ(s.Get("state", "board"), 4);
    EXPECT_EQ(s.Get("state", "regCg"), 1);
    EXPECT_EQ(s.pieces.size(), pieces);
    EXPECT_EQ(Count(g.Run().Err(), box), tries) << g.Run().Err();
    EXPECT_EQ(Count(g.Run().Out(), "Puzzle not saved"), tries) << "one save tried\n" << g.Run().Out();
    EXPECT_EQ(Count(g.Run().Out(), c.boardLog), tries) << g.Run().Out();
    EXPECT_EQ(Count(g.Run().Out(), "Saved before closing"), 0);
    EXPECT_EQ(SavesIn(seen), before);
  }

  // The player leaves without saving, and quits from the menu.
  ASSERT_NO_FATAL_FAILURE(g.LeaveWithoutSaving());
  EXPECT_EQ(SavesIn(seen), before);
  ASSERT_NO_FATAL_FAILURE(g.QuitFromMenu());
  EXPECT_EQ(g.Run().Finish(0, 30), 0) << g.Run().Err();
  EXPECT_EQ(SavesIn(folder), before);
  EXPECT_EQ(Count(g.Run().Err(), box), tries) << "no box on the way out without saving";
}

const std::string kFull = BuiltIn(&chTEXT_ERROR_MESSAGE_SAVE_FULL);
const std::string kFailed = BuiltIn(&chTEXT_ERROR_MESSAGE_SAVE_FAILED);

INSTANTIATE_TEST_SUITE_P(
    Causes, RefusedSaveExit,
    ::testing::Values(CauseCase{"EveryNumberTaken", Cause::kEveryNumberTaken, 149, kFull.c_str(), "save folder full"},
                      CauseCase{"ReadOnlyFolder", Cause::kReadOnlyFolder, 2, kFailed.c_str(), "save failed"},
                      CauseCase{"FullDisk", Cause::kFullDisk, 2, kFailed.c_str(), "save failed"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
