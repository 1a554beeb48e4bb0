// "Continue" on a save whose bag holds many items: reading the file, parsing it and
// loading it, for bags of 1,000, 10,000 and 100,000 items without picks, which the load
// offers to the pick rules one after the other. The loader sets no limit on the bag, so
// the time must grow in proportion to the bag (the fitted complexity is printed); the
// smallest bag is a little cheaper an item, as it stays in the processor's caches.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/save/save_folder.h"
#include "world/saving.h"
#include "world/state.h"

namespace {

// A save in a folder of its own, removed afterwards.
class SavedBag {
 public:
  explicit SavedBag(int items) {
    char pattern[] = "/tmp/larkspire-bench-XXXXXX";
    if (mkdtemp(pattern)) folder = pattern;
    setenv("APPIMAGE", (folder + "/Larkspire.AppImage").c_str(), 1);
    findPortableSaveFolder();
    std::string bag;
    for (int i = 1; i <= items; i++) {
      bag += "[" + std::to_string(i) + "]={[\"kind\"]=\"coffee\",[\"q\"]=" + std::to_string(15 + i % 71) + "},";
    }
    std::ofstream(folder + "/gloomcap_save.dat")
        << "return {[\"bag\"]={" << bag
        << "},[\"items\"]={},[\"trees\"]={[1]={[\"x\"]=100,[\"y\"]=200}},[\"ver\"]=2}";
  }
  ~SavedBag() { std::filesystem::remove_all(folder); }

 private:
  std::string folder;
};

void BM_LoadSaveWithALargeBag(benchmark::State& state) {
  SavedBag save(int(state.range(0)));
  // The first load of a size also takes its memory from the system, page by page; timed
  // after it, every size pays for the load alone.
  loadSavedGame();
  for (auto _ : state) {
    if (!loadSavedGame()) {
      state.SkipWithError("the save did not load");
      return;
    }
    benchmark::DoNotOptimize(backpack.data());
  }
  state.SetComplexityN(state.range(0));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadSaveWithALargeBag)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace
