// Writing and reading a save-sized world (1,000 trees, 260 items, 250 bushes) as table
// text, in the writer and both parser modes.

#include <benchmark/benchmark.h>

#include <string>

#include "runtime/value/table_text.h"
#include "world/random.h"

namespace {

constexpr const char* ITEM_KINDS[] = {"coffee", "matcha", "tea", "cocoa", "berry"};

Value savedItem() {
  Value item = Value::newTable();
  // The range covers the five entries of ITEM_KINDS, indices 0 to 4, and has to change with them.
  item.set("kind", ITEM_KINDS[static_cast<int>(randomInt(0, 4))]);
  // The added half gives the text a fraction to write and read, beside the whole numbers of y and
  // q.
  item.set("x", numberValue(randomInt(0, 9000) + 0.5));
  item.set("y", numberValue(randomInt(0, 7200)));
  item.set("q", numberValue(randomInt(1, 100)));
  return item;
}

// Bushes and trees share every key but one: shapeKey is "k" for a bush and "c" for a tree.
Value savedPlant(const char* shapeKey) {
  Value plant = Value::newTable();
  plant.set("x", numberValue(randomInt(0, 9000)));
  plant.set("y", numberValue(randomInt(0, 7200)));
  plant.set("s", numberValue(0.7 + randomInt(0, 60) / 100));
  plant.set("v", numberValue(randomInt(1, 4)));
  plant.set(shapeKey, numberValue(randomUnit()));
  plant.set("bi", numberValue(randomInt(1, 5)));
  return plant;
}

// Keys run from 1 to count, and make is called afresh for each, so no two entries share a table. A
// count of 0 gives an empty table.
Value list(int count, Value (*make)()) {
  Value t = Value::newTable();
  for (int i = 1; i <= count; i++) t.set(numberValue(i), make());
  return t;
}

Value saveSizedTable() {
  // Reseeding on each call gives all three benchmarks the same table. The lists draw from one
  // sequence, so a change to an earlier list also changes the values in those after it.
  seedRandom(2024);
  Value save = Value::newTable();
  save.set("ver", numberValue(2));
  save.set("items", list(260, savedItem));
  save.set("bag", list(6, savedItem));
  // The lambda fixes the shape key, as list takes a plain function without arguments; it can
  // capture nothing.
  save.set("bushes", list(250, [] { return savedPlant("k"); }));
  save.set("trees", list(1000, [] { return savedPlant("c"); }));
  Value tod = Value::newTable();
  tod.set("phase", "night");
  tod.set("t", numberValue(125.5));
  tod.set("day", numberValue(12));
  save.set("tod", tod);
  save.set("lantern", booleanValue(true));
  save.set("px", numberValue(4512.75));
  save.set("py", numberValue(3601));
  save.set("brews", numberValue(31));
  Value flags = Value::newTable();
  flags.set("metShopkeeper", booleanValue(true));
  save.set("flags", flags);
  return save;
}

void writeSave(benchmark::State& state) {
  Value save = saveSizedTable();
  size_t bytes = 0;
  for (auto _ : state) {
    std::string text = valueToText(save);
    // Summed over all passes, as SetBytesProcessed wants the total and not the size of one text.
    bytes += text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
  // Written once more after the loop, outside the timing, to report the size of a single text.
  state.counters["text_bytes"] = static_cast<double>(valueToText(save).size());
}

void parseSave(benchmark::State& state) {
  // Save text starts with "return ", which the peer text below lacks. It is built before the loop,
  // so only parsing is timed.
  std::string text = "return " + valueToText(saveSizedTable());
  for (auto _ : state) {
    // The value goes out of scope at the end of each pass, so its destruction is timed along with
    // the parsing.
    Value v = parseSaveText(text);
    benchmark::DoNotOptimize(v.tableRef.get());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void parsePeer(benchmark::State& state) {
  // The same table as in parseSave, so the two parser modes differ in input only by the seven
  // bytes of the prefix.
  std::string text = valueToText(saveSizedTable());
  for (auto _ : state) {
    Value v = parsePeerText(text);
    benchmark::DoNotOptimize(v.tableRef.get());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

}  // namespace

BENCHMARK(writeSave)->Unit(benchmark::kMicrosecond);
BENCHMARK(parseSave)->Unit(benchmark::kMicrosecond);
BENCHMARK(parsePeer)->Unit(benchmark::kMicrosecond);
