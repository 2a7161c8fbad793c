// The real game program asked to end from outside while a puzzle is in
// play with a join made and its save can be written: SIGTERM, and SIGHUP
// (the terminal that started it closed) alike save the puzzle, say so
// ("Saved before closing") and end the program with status 0. Where the
// save cannot be written both keep the game running with its puzzle in
// play (test_refused_save_exit_serial.cpp). A program started with SIGHUP
// ignored, as nohup starts it, is not asked anything by a hang-up: it plays
// on, saves nothing, and ends only when the player asks. One run a test;
// each drives an X server of its own.
#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/test_env.h"
#include "tests/support/windows_session.h"

namespace {

namespace fs = std::filesystem;
using windowstest::SavesIn;
using windowstest::Session;
using xdo::SceneState;

struct SignalCase {
  const char* name;
  int signal;
};

class SignalExit : public ::testing::TestWithParam<SignalCase> {};

TEST_P(SignalExit, SavesThePuzzleInPlayAndEnds) {
  const SignalCase c = GetParam();
  Session g(1024, 768);
  const std::string folder = g.GameDir() + "/Anna";
  ASSERT_NO_FATAL_FAILURE(windowstest::MakePlayer(g.GameDir(), "Anna", 0));
  testenv::WriteFile(g.GameDir() + "/LC.pzl", "Anna");
  ASSERT_NO_FATAL_FAILURE(g.StartToMenu()) << g.Run().Err();

  ASSERT_NO_FATAL_FAILURE(g.StartPuzzleWithOneJoin());
  ASSERT_FALSE(fs::exists(folder + "/1.pzl"));

  EXPECT_EQ(g.Run().Finish(c.signal, 60), 0) << g.Run().Out() << g.Run().Err();
  EXPECT_NE(g.Run().Out().find("Saved before closing"), std::string::npos) << g.Run().Out();
  EXPECT_EQ(g.Run().Out().find("Puzzle not saved"), std::string::npos) << g.Run().Out();
  EXPECT_TRUE(fs::exists(folder + "/1.pzl")) << "no save written";
  EXPECT_EQ(g.Run().Err().find("Error: "), std::string::npos) << g.Run().Err();
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalExit,
                         ::testing::Values(SignalCase{"SIGTERM", SIGTERM}, SignalCase{"SIGHUP", SIGHUP}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HangUpIgnoredAtStart, PlaysOnSavesNothingAndEndsOnlyWhenAsked) {
  Session g(1024, 768);
  const std::string folder = g.GameDir() + "/Anna";
  ASSERT_NO_FATAL_FAILURE(windowstest::MakePlayer(g.GameDir(), "Anna", 0));
  testenv::WriteFile(g.GameDir() + "/LC.pzl", "Anna");
  windowstest::WriteSaves(folder, 1, 1);
  const std::map<std::string, std::string> before = SavesIn(folder);
  g.Run().IgnoreHangUps();
  ASSERT_NO_FATAL_FAILURE(g.StartToMenu()) << g.Run().Err();
  const pid_t pid = g.Run().Pid();
  ASSERT_NO_FATAL_FAILURE(g.StartPuzzleWithOneJoin());
  ASSERT_TRUE(g.P().PiecesAtRest());
  const size_t pieces = g.S().pieces.size();

  // Two hang-ups, as a closing terminal and its shell may send; frames go
  // on well past them with the puzzle in play and nothing saved.
  ASSERT_EQ(kill(pid, SIGHUP), 0);
  ASSERT_EQ(kill(pid, SIGHUP), 0);
  ASSERT_TRUE(g.P().Frames(30)) << "the program stopped\n" << g.Run().Out() << g.Run().Err();
  SceneState s = g.S();
  EXPECT_EQ(s.Get("state", ""), 6);
  EXPECT_EQ(s.Get("state", "board"), 4);
  EXPECT_EQ(s.Get("state", "regCg"), 1);
  EXPECT_EQ(s.pieces.size(), pieces);

  // The player plays on: a loose piece dragged toward the middle moves.
  int loose = -1;
  for (const auto& [i, v] : s.pieces)
    if (v.size() >= 6 && v[2] != s.pieces.at(0)[2] && v[4] >= 0) loose = i;
  ASSERT_GE(loose, 0) << g.Dump();
  const std::vector<int> was = s.pieces.at(loose);
  const int tx = was[0] + (was[0] < 512 ? 80 : -80), ty = was[1] + (was[1] < 384 ? 60 : -60);
  ASSERT_TRUE(g.P().DragPieceTo(loose, tx, ty));
  ASSERT_TRUE(g.Wait([&](const SceneState& now) {
    const auto it = now.pieces.find(loose);
    return it != now.pieces.end() && (it->second[0] != was[0] || it->second[1] != was[1]);
  }, 10)) << "piece " << loose << " did not move\n" << g.Dump();
  ASSERT_FALSE(xdo::Player::Ended(pid));
  EXPECT_EQ(SavesIn(folder), before) << "a save made for a hang-up";
  EXPECT_EQ(testenv::Count(g.Run().Out(), "Saved before closing"), 0) << g.Run().Out();
  EXPECT_EQ(testenv::Count(g.Run().Out(), "Puzzle not saved"), 0) << g.Run().Out();

  // Ctrl+Q ends it as always: the puzzle saved beside the one from before.
  g.P().Chord("ctrl", "q");
  EXPECT_EQ(g.Run().Finish(0, 30), 0) << g.Run().Out() << g.Run().Err();
  EXPECT_EQ(testenv::Count(g.Run().Out(), "Saved before closing"), 1) << g.Run().Out();
  std::map<std::string, std::string> after = SavesIn(folder);
  EXPECT_EQ(after.size(), before.size() + 1) << "Ctrl+Q's save";
  after.erase("2.pzl");
  EXPECT_EQ(after, before);
  EXPECT_EQ(g.Run().Err().find("Error: "), std::string::npos) << g.Run().Err();
}

}  // namespace
