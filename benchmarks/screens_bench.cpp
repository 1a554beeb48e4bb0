// Building whole frames on the CPU: the title screen, a busy night in the forest
// (rain, every firefly, motes, a blue flower, hidden items near the hero, the lantern)
// under a HUD that shows everything at once (three picks, the minimap with other
// players, the stamina and blue-tea bars, the co-op box, the tent prompt, both banners
// and a message), and a day at home, as generated, with a screen full of plants or with
// a heap of items on the hero. Each starts from a clean game. The draws (batch flushes)
// and heap allocations of a steady frame are counters. The "OwnCpu" runs turn every GL
// entry point into a call that does nothing, so they time the game's own work without the
// driver's. Needs a display: run under xvfb-run.

#include <benchmark/benchmark.h>

#include <memory>
#include <tuple>
#include <utility>

#include "app/application.h"
#include "benchmarks/clean_game.h"
#include "benchmarks/heap_count.h"
#include "benchmarks/silent_driver.h"
#include "coop/session.h"
#include "runtime/lg/graphics.h"
#include "runtime/lg/transform.h"
#include "runtime/window/window.h"
#include "view/camera.h"
#include "view/decorations.h"
#include "view/letterbox.h"
#include "view/messages.h"
#include "view/minimap.h"
#include "world/clock.h"
#include "world/generation.h"
#include "world/random.h"
#include "world/state.h"
#include "world/weather.h"

namespace {

void openGame() {
  openWindow("bench", 1024, 768, false, true);
  cleanGame();
  makeUiFonts(1);
  makeGlowImage();
  seedRandom(5);
  makeMenuDecorations();
  makeMinimapImage();
  generateWorld();
}

void closeGame() {
  releaseUiFonts();
  glowImage.reset();
  sceneCanvas.reset();
  lg::flush();
  minimapImage.reset();
  closeWindow();
}

void makeBusyNight() {
  gameState = "play";
  timeOfDay.phase = "night";
  timeOfDay.t = 100;
  lanternOn = true;
  currentWeather.kind = "rain";
  currentWeather.amount = 0.8;
  fireflySwarm.assign(26, Firefly{4500, 3600, 0, 20, 1, false});
  motes.assign(70, Mote{300, 200, 0.5, 1, 4, 10, 20, 3, 2});
  weatherDrops.assign(170, WeatherDrop{500, 300, 1});
  auto flower = std::make_shared<Item>(Item{"tea", 4560, 3600, 100, false, 0, 0, false, true});
  worldItems.push_back(flower);
  worldItems.push_back(std::make_shared<Item>(Item{"coffee", 4520, 3700, 97, true, 0, 0, false, false}));
}

// Every part of the HUD at once, by a tent near home at night in a co-op game.
void makeBusyHud() {
  for (int sel = 1; sel <= 3; sel++) {
    backpack.push_back(std::make_shared<Item>(Item{"tea", 0, 0, 60.0 + sel, false, sel, 0, false, false}));
  }
  player->x = 4560;
  player->y = 3650;
  player->stamina = 40;
  player->tired = true;
  blueTeaEnd = worldClock() + 700;
  coopRole = "guest";
  coopHostName = "Mossy";
  for (double id = 0; id < 3; id++) {
    RemotePlayer& other = remotePlayers[id];
    other.shownX = 3000 + 900 * id;
    other.shownY = 2000;
    other.colour = id + 2;
  }
  showBanner("NIGHT FALLS", "It's pitch dark... go to your tent and sleep! (E)");
  areaBanner = AreaBanner{"Whispering Vozozu", 3};
  showMessage("Lantern lit!");
}

// One frame as the loop builds it, ending with the flush of its last run.
void frame() {
  lg::resetTransform();
  renderFrame();
  lg::endFrame();
}

void runFrames(benchmark::State& state, void (*step)() = frame) {
  step();
  uint64_t draws = 0;
  size_t allocs = 0;
  for (auto _ : state) {
    uint64_t before = lg::drawCallCount();
    size_t mark = heapAllocations();
    step();
    allocs += heapAllocations() - mark;
    draws = lg::drawCallCount() - before;
  }
  // The driver's share is not in here: GL calls only queue work until the swap.
  state.counters["draws"] = double(draws);
  // The first frame made every glyph and sized every reused buffer; a steady frame should
  // allocate nothing.
  state.counters["allocs"] = benchmark::Counter(double(allocs), benchmark::Counter::kAvgIterations);
}

void BM_TitleFrame(benchmark::State& state) {
  openGame();
  gameState = "menu";
  runFrames(state);
  closeGame();
}
BENCHMARK(BM_TitleFrame)->Unit(benchmark::kMicrosecond);

void BM_BusyNightFrame(benchmark::State& state) {
  openGame();
  makeBusyNight();
  makeBusyHud();
  runFrames(state);
  closeGame();
}
BENCHMARK(BM_BusyNightFrame)->Unit(benchmark::kMicrosecond);

// The game's own work, without the driver's, for the world alone (argument 0) and with
// every part of the HUD on it (argument 1).
void BM_BusyNightFrameOwnCpu(benchmark::State& state) {
  openGame();
  makeBusyNight();
  if (state.range(0) == 1) makeBusyHud();
  frame();
  {
    SilentDriver silent;
    runFrames(state);
  }
  closeGame();
}
BENCHMARK(BM_BusyNightFrameOwnCpu)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// How the day's extra plants stand: none, or 1,000 trees and 1,000 bushes of every
// shape, size and area (the firs and frosted crowns of the peaks among them), as many as
// a generated world holds of each, scattered over the view around the hero or all on one
// spot in front of him, as a hostile host may place them.
enum Crowd { AS_GENERATED, SCATTERED, ON_ONE_SPOT };

// A clear day with the hero standing at the start.
void makeDay(Crowd crowd) {
  gameState = "play";
  timeOfDay.phase = "day";
  timeOfDay.t = 100;
  if (crowd == AS_GENERATED) return;
  computeLetterbox();
  placeCamera(player->x, player->y, virtualWidth, virtualHeight);
  auto place = [crowd](int reachX, int fromY, int toY) {
    if (crowd == ON_ONE_SPOT) return std::pair{player->x, player->y + 60};
    return std::pair{cameraX + randomInt(-reachX, int(virtualWidth) + reachX), cameraY + randomInt(fromY, int(virtualHeight) + toY)};
  };
  for (int i = 0; i < 1000; i++) {
    int bi = 1 + i % 5;
    auto [x, y] = place(40, 0, 120);
    bushes.push_back({x, y, BUSH_SIZES[size_t(randomInt(1, 4))], int(randomInt(1, 4)), randomUnit(), bi, 0});
    std::tie(x, y) = place(60, 20, 150);
    trees.push_back({x, y, 0.7 + 0.6 * randomUnit(), int(randomInt(1, 3)), randomUnit(), bi});
  }
  sortTreesByY(trees);
}

// The crowns sway with the play clock, so each frame moves on by a sixtieth of a second.
void dayFrame() {
  playClock += 1.0 / 60;
  frame();
}

// The whole frame as the loop shows it: the swap waits for the driver to draw it.
void shownDayFrame() {
  dayFrame();
  swapWindow();
}

// Items on the spot where the hero stands, as a hostile host may drop them: every one is
// in reach and wants its label, and at most a few find room. The argument is how many.
void BM_ItemsOnTheHeroFrameOwnCpu(benchmark::State& state) {
  openGame();
  makeDay(AS_GENERATED);
  const char* kinds[] = {"coffee", "matcha", "tea", "berry"};
  for (int64_t i = 0; i < state.range(0); i++) {
    worldItems.push_back(std::make_shared<Item>(
        Item{kinds[i % 4], player->x, player->y, double(i % 101), false, 0, 0, false, false}));
  }
  frame();
  {
    SilentDriver silent;
    runFrames(state);
  }
  closeGame();
}
BENCHMARK(BM_ItemsOnTheHeroFrameOwnCpu)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The argument is the Crowd.
void BM_DayFrame(benchmark::State& state) {
  openGame();
  makeDay(Crowd(state.range(0)));
  runFrames(state, shownDayFrame);
  closeGame();
}
BENCHMARK(BM_DayFrame)->DenseRange(AS_GENERATED, ON_ONE_SPOT)->Unit(benchmark::kMillisecond);

void BM_DayFrameOwnCpu(benchmark::State& state) {
  openGame();
  makeDay(Crowd(state.range(0)));
  dayFrame();
  {
    SilentDriver silent;
    runFrames(state, dayFrame);
  }
  closeGame();
}
BENCHMARK(BM_DayFrameOwnCpu)->DenseRange(AS_GENERATED, ON_ONE_SPOT)->Unit(benchmark::kMicrosecond);

}  // namespace
