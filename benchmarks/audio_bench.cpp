#include <benchmark/benchmark.h>

#include <iterator>

#include "runtime/audio/sound.h"
#include "view/sound/bank.h"
#include "world/random.h"

// Start-up cost: every sound of the bank computed from its formula.
static void BM_BuildSoundBank(benchmark::State& state) {
  for (auto _ : state) {
    seedRandom(1234);
    buildSoundBank();
    benchmark::DoNotOptimize(oneShotSounds.size());
  }
}
BENCHMARK(BM_BuildSoundBank)->Unit(benchmark::kMillisecond);

// One device callback of 512 or 1024 frames with the five ambience loops audible and eight
// one-shots playing; a one-shot that ends is started again before the next callback.
static void BM_MixCallback(benchmark::State& state) {
  seedRandom(1234);
  buildSoundBank();
  audio::voices.clear();
  audio::loopList.clear();
  for (const auto& [name, sound] : loopSounds) audio::setLoopVolume(audio::startLoop(sound), 0.5f);
  const char* shots[] = {"ding", "fanfare", "ach", "sleep", "pickup", "drop", "step", "lantern"};
  const auto frames = static_cast<size_t>(state.range(0));
  std::vector<uint8_t> device(frames * 8);
  size_t next = 0;
  for (auto _ : state) {
    while (audio::voices.size() < audio::loopList.size() + 8) {
      audio::play(oneShotSounds.at(shots[next++ % std::size(shots)]), 0.8f, 1.1f);
    }
    audio::mix(device.data(), static_cast<int>(device.size()));
    benchmark::DoNotOptimize(device.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MixCallback)->Arg(512)->Arg(1024);
