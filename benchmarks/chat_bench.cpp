// The co-op overlays at their heaviest: the chat with a full log of fifty lines of a
// hundred four-byte characters while a line as long is being typed, and eight other players
// on screen with their name tags. The game's own CPU time of building their vertices, with
// the driver silenced as in the frame benchmarks' own-CPU runs; heap allocations of a
// steady frame are a counter. Needs a display: run under xvfb-run.

#include <benchmark/benchmark.h>

#include <string>

#include "benchmarks/clean_game.h"
#include "benchmarks/heap_count.h"
#include "benchmarks/silent_driver.h"
#include "coop/chat.h"
#include "coop/session.h"
#include "runtime/lg/graphics.h"
#include "runtime/lg/text.h"
#include "runtime/lg/transform.h"
#include "runtime/window/window.h"
#include "view/camera.h"
#include "view/chat_overlay.h"
#include "view/frame_layout.h"
#include "view/landmarks.h"
#include "view/letterbox.h"
#include "view/world_labels.h"
#include "world/state.h"

namespace {

// A clearing away from the brew station, so the tags are the only labels in view.
constexpr double MEETING_X = 3000;
constexpr double MEETING_Y = 3000;

std::string fourByteText(int codePoints, uint32_t first) {
  std::string text;
  for (int i = 0; i < codePoints; i++) {
    uint32_t cp = first + uint32_t(i % 64);
    text += char(0xF0 | (cp >> 18));
    text += char(0x80 | ((cp >> 12) & 0x3F));
    text += char(0x80 | ((cp >> 6) & 0x3F));
    text += char(0x80 | (cp & 0x3F));
  }
  return text;
}

void openOverlays() {
  openWindow("bench", 1024, 768, false, true);
  cleanGame();
  makeUiFonts(1);
  computeLetterbox();
  playClock = 100;
  for (int i = 0; i < 50; i++) addChatLine(textValue("Player" + std::to_string(i % 8)), 1, fourByteText(100, 0x1F600));
  beginChatTyping();
  chatInput = fourByteText(100, 0x10400);
  coopRole = "host";
  for (double id = 1; id <= 8; id++) {
    RemotePlayer& other = remotePlayers[id];
    other.name = "Guest number " + std::to_string(int(id));
    other.hasName = true;
    other.shownX = MEETING_X - 280 + 70 * id;
    other.shownY = MEETING_Y + (int(id) % 2 == 0 ? -60 : 60);
    other.colour = id;
    other.facing = "down";
    other.moving = true;
    other.lanternOn = true;
  }
  // The tags are laid out around a hero, as in play, among the HUD the frame laid out.
  gameState = "play";
  player = LocalPlayer{};
  player->x = MEETING_X;
  player->y = MEETING_Y;
  layOutFrame(0);
}

void closeOverlays() {
  lg::setFont(nullptr);
  releaseUiFonts();
  lg::flush();
  closeWindow();
}

// The draw, with the batch's flush, after one draw has filled the caches. The driver is
// silenced: between the figures' shapes and the tags' glyphs the batch changes texture and
// flushes, so a live software driver's drawing would be nearly all of the time.
template <class Draw>
void measure(benchmark::State& state, Draw draw) {
  openOverlays();
  draw();
  lg::flush();
  size_t allocs = 0;
  {
    SilentDriver silent;
    for (auto _ : state) {
      size_t mark = heapAllocations();
      draw();
      lg::flush();
      allocs += heapAllocations() - mark;
    }
  }
  state.counters["allocs"] = benchmark::Counter(double(allocs), benchmark::Counter::kAvgIterations);
  closeOverlays();
}

void BM_ChatWhileTyping(benchmark::State& state) {
  measure(state, [] {
    lg::resetTransform();
    layOutChat();
    drawChat();
  });
}
BENCHMARK(BM_ChatWhileTyping)->Unit(benchmark::kMicrosecond);

void BM_EightPlayersWithTags(benchmark::State& state) {
  measure(state, [] {
    lg::resetTransform();
    lg::translate(float(-cameraX), float(-cameraY));
    drawPeers();
    lg::resetTransform();
    layOutWorldLabels();
    drawWorldLabels();
  });
}
BENCHMARK(BM_EightPlayersWithTags)->Unit(benchmark::kMicrosecond);

}  // namespace
