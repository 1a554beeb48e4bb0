// A guest reading a host's "welcome" whose lists hold 1,000, 10,000 and 100,000 entries:
// the packet's text parsed and handled as the guest's network update does. Once, the
// lists of full records a host writes, n items, n bushes and n trees, far more than a
// packet can carry; once, the most entries a packet under the 1 MiB cap can carry, n bare
// entries in the bushes list, each read as a bush of every default. A guest keeps at most
// WORLD_ITEMS_LIMIT of the items and as many bushes and trees as a forest grows, but the
// whole text is parsed, so the time must grow no faster than n log n (the fitted
// complexity is printed). Reading a list took a search per entry for its length on every
// pass, and a 96,000-entry welcome was still being read after a quarter of an hour. The
// hostile-host test only shows that a guest reading such a welcome keeps drawing; the
// time it takes is measured here.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "app/save/save_folder.h"
#include "coop/guest_messages.h"
#include "coop/session.h"
#include "runtime/value/table_text.h"
#include "world/generation.h"
#include "world/state.h"

namespace {

// The guest's own save folder, empty, removed afterwards.
class EmptySaveFolder {
 public:
  EmptySaveFolder() {
    char pattern[] = "/tmp/larkspire-bench-XXXXXX";
    if (mkdtemp(pattern)) folder = pattern;
    setenv("APPIMAGE", (folder + "/Larkspire.AppImage").c_str(), 1);
    findPortableSaveFolder();
  }
  ~EmptySaveFolder() { std::filesystem::remove_all(folder); }

 private:
  std::string folder;
};

// A welcome as a host's table writer makes it, each list n full records long.
std::string welcomeText(int n) {
  std::string items, bushes, trees;
  for (int i = 1; i <= n; i++) {
    std::string key = "[" + std::to_string(i) + "]=";
    std::string x = std::to_string(30 + i % 8900);
    std::string y = std::to_string(30 + i % 6900);
    items += key + "{[\"id\"]=" + std::to_string(i) + ",[\"kind\"]=\"coffee\",[\"q\"]=" + std::to_string(15 + i % 71) +
             ",[\"x\"]=" + x + ",[\"y\"]=" + y + "},";
    bushes += key + "{[\"bi\"]=1,[\"k\"]=0.5,[\"s\"]=1,[\"v\"]=2,[\"x\"]=" + x + ",[\"y\"]=" + y + "},";
    trees += key + "{[\"bi\"]=1,[\"c\"]=0.5,[\"s\"]=1,[\"v\"]=1,[\"x\"]=" + x + ",[\"y\"]=" + y + "},";
  }
  return "{[\"bushes\"]={" + bushes + "},[\"host\"]=\"Host\",[\"items\"]={" + items +
         "},[\"t\"]=\"welcome\",[\"tod\"]={[\"day\"]=2,[\"phase\"]=\"day\",[\"t\"]=30},[\"trees\"]={" + trees +
         "},[\"you\"]=1}";
}

// n bushes in the fewest bytes the host's table text allows.
std::string bareListWelcome(int n) {
  std::string bushes;
  for (int i = 1; i <= n; i++) bushes += "[" + std::to_string(i) + "]=0,";
  return "{[\"bushes\"]={" + bushes + "},[\"host\"]=\"Host\",[\"t\"]=\"welcome\",[\"you\"]=1}";
}

// Parsed on every pass, as a packet arrives, or once before them, to time the guest's
// handling of the lists alone.
enum class Parse { EACH_PASS, ONCE };

void readWelcome(benchmark::State& state, const std::string& text, Parse parse = Parse::EACH_PASS) {
  size_t bushCount = std::min(size_t(state.range(0)), WORLD_BUSHES_LIMIT);
  EmptySaveFolder folder;
  // The first read of a size also takes its memory from the system, page by page; timed
  // after it, every size pays for the read alone.
  joiningCoop = true;
  guestHandleMessage(parsePeerText(text));
  // Held only where the passes share it: twenty megabytes of text parsed stay in memory.
  Value parsed = parse == Parse::ONCE ? parsePeerText(text) : NIL_VALUE;
  for (auto _ : state) {
    joiningCoop = true;
    guestHandleMessage(parse == Parse::ONCE ? parsed : parsePeerText(text));
    if (coopRole != "guest" || bushes.size() != bushCount) {
      state.SkipWithError("the welcome was not taken");
      return;
    }
    coopRole.clear();
    benchmark::DoNotOptimize(bushes.data());
  }
  state.SetComplexityN(state.range(0));
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.counters["bytes"] = double(text.size());
}

void BM_GuestReadsAWelcomeOfFullLists(benchmark::State& state) {
  int n = int(state.range(0));
  readWelcome(state, welcomeText(n));
}
BENCHMARK(BM_GuestReadsAWelcomeOfFullLists)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

void BM_GuestReadsAWelcomeOfBareEntries(benchmark::State& state) {
  int n = int(state.range(0));
  readWelcome(state, bareListWelcome(n));
}
BENCHMARK(BM_GuestReadsAWelcomeOfBareEntries)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

void BM_GuestHandlesAParsedWelcomeOfBareEntries(benchmark::State& state) {
  int n = int(state.range(0));
  readWelcome(state, bareListWelcome(n), Parse::ONCE);
}
BENCHMARK(BM_GuestHandlesAParsedWelcomeOfBareEntries)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

}  // namespace
