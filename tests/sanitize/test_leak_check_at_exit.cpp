// The leak check at a sanitized program's exit, run under the options
// ./test.sh --sanitize gives every program (ASAN_OPTIONS, LSAN_OPTIONS).
//
// The game quits while Mesa's worker threads still hold thread-local memory
// of the driver it loaded. The sanitizer runtime of this compiler reads the
// bounds of such memory from a header that the C library no longer writes;
// then the leak check's thread suspension reads wild memory and ends the
// program with "LeakSanitizer has encountered a fatal error" after every
// test passed. exit_with_threads does what the game does at exit, so these
// tests fail whenever the options let that happen again, and show that the
// leak check still runs and still reports a leak.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/test_env.h"

namespace {

struct Exit {
  int code = -1;
  std::string output;
};

Exit RunExitWithThreads(const std::string& args) {
  Exit result;
  const std::string cmd = std::string(JIGSAW_EXIT_WITH_THREADS) + " " + JIGSAW_THREAD_LOCAL_LIBRARY + " " + args + " 2>&1";
  result.output = testenv::Shell(cmd, &result.code);
  return result;
}

struct Case {
  const char* name;
  const char* args;  // exit_with_threads's arguments after the library
  bool leaks;
};

class LeakCheckAtExit : public ::testing::TestWithParam<Case> {};

TEST_P(LeakCheckAtExit, EndsWithTheLeakReportNotAFatalError) {
  const Case c = GetParam();
  const Exit run = RunExitWithThreads(c.args);
  EXPECT_EQ(run.output.find("LeakSanitizer has encountered a fatal error"), std::string::npos) << run.output;
  if (c.leaks) {
    EXPECT_NE(run.code, 0) << run.output;
    EXPECT_NE(run.output.find("detected memory leaks"), std::string::npos) << run.output;
  } else {
    EXPECT_EQ(run.code, 0) << run.output;
    EXPECT_EQ(run.output.find("detected memory leaks"), std::string::npos) << run.output;
  }
}

INSTANTIATE_TEST_SUITE_P(ThreadsHoldingALoadedLibrarysThreadLocalMemory, LeakCheckAtExit,
                         ::testing::Values(Case{"OneThread", "1", false}, Case{"EightThreads", "8", false},
                                           Case{"SixtyFourThreads", "64", false},
                                           Case{"EightThreadsAndALeak", "8 leak", true}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
