// The board's frame in the states a player can reach whose frame costs the
// most (tests/support/board_frame_states.h), beside the board at rest in
// the same run: one Update (frame rules, piece animations, the push back
// and the join at rest, the rigid-group pass), without drawing, on the
// recording graphics backend, the mouse resting at the screen centre.
// 27 x 15 = 405 pieces in each:
//   BM_BoardStateFrame/rest            every piece loose at rest (the baseline)
//   BM_BoardStateFrame/group404_waits  a 404-piece group beside a selected
//                                      piece laid at its place
//   BM_BoardStateFrame/group100_waits  the same with a group of 100
//   BM_BoardStateFrame/pocket300       300 pieces in the closed pocket
//   BM_BoardStateFrame/selection116    a kept selection of 116 loose pieces
//   BM_BoardStateFrame/shown_again325  the finished frame at its place, the
//                                      325 inner pieces showing again (the
//                                      frame in which the frame's completion
//                                      has ended "edges only")
// Each scene is checked to be its state before it is measured (the run
// stops with an error otherwise). Goal: each state's frame within 1.5 times
// the board at rest, by CPU time (the median of the repetitions when there
// are several): after the run the program prints each ratio and ends with
// status 1 when one is over, or a state could not be built.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "GAME/board/board.h"
#include "ST/game.h"
#include "tests/support/bench_board_env.h"
#include "tests/support/board_frame_states.h"

namespace {

constexpr double kLimit = 1.5;
constexpr const char* kName = "BM_BoardStateFrame";

void BM_BoardStateFrame(benchmark::State& state, benchenv::FrameState which) {
  ZOV::ST_GAME* game = ZOV::GetGame();
  if (!benchenv::BoardEngine(game)) {
    state.SkipWithError("no recording renderer");
    return;
  }
  benchenv::FrameScene scene = benchenv::BuildFrameState(game, which);
  const std::string wrong = benchenv::CheckFrameState(scene, which);
  if (!wrong.empty()) {
    state.SkipWithError(("not the state named: " + wrong).c_str());
    return;
  }
  GAME::PUZZLE_PIECES_SYSTEM& board = *scene.board;
  for (auto _ : state) {
    benchenv::BeforeFrame(scene);
    benchmark::DoNotOptimize(board.Update(0, 0.0f));
  }
  state.counters["pieces"] = double(board.zOrder.size());
  int parts = 0;
  std::vector<int> groups;
  for (const GAME::PUZZLE_PIECES* p : board.zOrder) {
    if (p->group == 0)
      ++parts;
    else
      groups.push_back(p->group);
  }
  std::sort(groups.begin(), groups.end());
  parts += int(std::unique(groups.begin(), groups.end()) - groups.begin());
  state.counters["parts"] = double(parts);
}

// The console's report, and each benchmark's CPU time a frame (in
// microseconds, the unit of every benchmark here) kept by name: of every
// repetition, and the median when the repetitions' aggregates are made.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      const std::string name = r.run_name.function_name;
      if (r.error_occurred) {
        failed.push_back(name + ": " + r.error_message);
        continue;
      }
      if (r.run_type == Run::RT_Iteration)
        times[name].push_back(r.GetAdjustedCPUTime());
      else if (r.aggregate_name == "median")
        medians[name] = r.GetAdjustedCPUTime();
    }
  }
  // The median of the repetitions (of the one run when there is one).
  double Time(const std::string& name) const {
    if (const auto m = medians.find(name); m != medians.end()) return m->second;
    std::vector<double> v = times.at(name);
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
  }
  bool Ran(const std::string& name) const { return times.count(name) || medians.count(name); }
  std::map<std::string, std::vector<double>> times;
  std::map<std::string, double> medians;
  std::vector<std::string> failed;
};

}  // namespace

int main(int argc, char** argv) {
  for (const benchenv::FrameStateCase& c : benchenv::kFrameStates)
    benchmark::RegisterBenchmark((std::string(kName) + "/" + c.name).c_str(), BM_BoardStateFrame, c.state)
        ->Unit(benchmark::kMicrosecond);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  int status = 0;
  for (const std::string& f : reporter.failed) {
    std::printf("FAILED %s\n", f.c_str());
    status = 1;
  }
  const std::string rest = std::string(kName) + "/rest";
  if (!reporter.Ran(rest)) {
    std::printf("%s was not run: no ratio checked\n", rest.c_str());
    return status;
  }
  const double restTime = reporter.Time(rest);
  std::printf("CPU time a frame against the board at rest (%.2f us), limit %.1f:\n", restTime, kLimit);
  for (const benchenv::FrameStateCase& c : benchenv::kFrameStates) {
    const std::string name = std::string(kName) + "/" + c.name;
    if (name == rest || !reporter.Ran(name)) continue;
    const double time = reporter.Time(name), ratio = time / restTime;
    const bool over = ratio > kLimit;
    std::printf("  %-36s %12.2f us %10.2f x  %s\n", name.c_str(), time, ratio, over ? "OVER" : "ok");
    if (over) status = 1;
  }
  return status;
}
