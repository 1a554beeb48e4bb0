#include <benchmark/benchmark.h>

#include <string>

#include "world/generation.h"
#include "world/random.h"
#include "world/state.h"

// A whole new forest; the tree tests scan every item, bush and kept tree per try.
static void BM_GenerateWorld(benchmark::State& state) {
  seedRandom(1234);
  for (auto _ : state) {
    generateWorld();
    benchmark::DoNotOptimize(trees.data());
  }
  state.SetLabel(std::to_string(trees.size()) + " trees");
}
BENCHMARK(BM_GenerateWorld)->Unit(benchmark::kMillisecond);

// Trees alone over a generated world, as loading a save does.
static void BM_GenerateTrees(benchmark::State& state) {
  seedRandom(1234);
  generateWorld();
  for (auto _ : state) benchmark::DoNotOptimize(generateTrees());
}
BENCHMARK(BM_GenerateTrees)->Unit(benchmark::kMillisecond);
