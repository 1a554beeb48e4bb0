// Heap allocations and time of a steady frame (update, draw, flush) on every screen the
// player can stand on: after the warm-up, 120 frames each, their operator new calls
// counted. A steady frame should allocate nothing. Needs a display: run under
// xvfb-run.

#include <benchmark/benchmark.h>

#include <string>

#include "benchmarks/heap_count.h"
#include "benchmarks/steady_states.h"

namespace {

void steadyFrames(benchmark::State& state, const SteadyState* steady) {
  if (!openSteadyGame()) {
    state.SkipWithError("no window (run under xvfb-run)");
    return;
  }
  steady->enter();
  for (int i = 0; i < STEADY_WARM_UP_FRAMES; i++) steadyFrame();
  size_t allocations = 0;

  for (auto _ : state) {
    size_t mark = heapAllocations();
    steadyFrame();
    allocations += heapAllocations() - mark;
  }
  state.counters["allocs"] = benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
  closeSteadyGame();
}

const bool REGISTERED = [] {
  for (const SteadyState& steady : STEADY_STATES) {
    benchmark::RegisterBenchmark(("BM_SteadyFrame/" + std::string(steady.name)).c_str(), steadyFrames, &steady)
        ->Iterations(STEADY_COUNTED_FRAMES)
        ->Unit(benchmark::kMicrosecond);
  }
  return true;
}();

}  // namespace
