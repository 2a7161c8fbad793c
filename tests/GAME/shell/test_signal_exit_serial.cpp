// The real game program asked to end from outside while a puzzle is in
// play with a join made and its save can be written: SIGTERM, and SIGHUP
// (the terminal that started it closed) alike save the puzzle, say so
// ("Saved before closing") and end the program with status 0. Where the
// save cannot be written both keep the game running with its puzzle in
// play (test_refused_save_exit_serial.cpp). One run a signal; it drives an
// X server of its own.
#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <string>

#include "tests/support/test_env.h"
#include "tests/support/windows_session.h"

namespace {

namespace fs = std::filesystem;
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

}  // namespace
