// Building one frame's vertex batch: 5,000 mixed shapes and 100 lines of text, with the
// heap allocations of each steady-state frame counted (there should be none).
// Needs a display: run under xvfb-run.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "benchmarks/heap_count.h"
#include "runtime/lg/graphics.h"
#include "runtime/lg/shapes.h"
#include "runtime/lg/text.h"
#include "runtime/lg/transform.h"
#include "runtime/window/window.h"

namespace {

constexpr int SHAPES = 5000;
constexpr int TEXT_LINES = 100;

void drawShape(int i) {
  float x = float((i * 37) % 760) + 20;
  float y = float((i * 53) % 560) + 20;
  float r = float(4 + i % 23);
  lg::setColor(float(i % 7) / 7, float(i % 5) / 5, float(i % 3) / 3, 1);
  lg::setLineWidth(float(1 + i % 3));
  switch (i % 12) {
    case 0: lg::rectangle(lg::FILL, x, y, r * 2, r); break;
    case 1: lg::rectangle(lg::LINE, x, y, r * 2, r); break;
    case 2: lg::roundedRectangle(lg::FILL, x, y, r * 3, r * 2, 4, 4); break;
    case 3: lg::roundedRectangle(lg::LINE, x, y, r * 3, r * 2, 4, 4); break;
    case 4: lg::circle(lg::FILL, x, y, r); break;
    case 5: lg::circle(lg::LINE, x, y, r); break;
    case 6: lg::ellipse(lg::FILL, x, y, r, r * 0.6f); break;
    case 7: lg::arc(lg::FILL, lg::ARC_PIE, x, y, r, 0.2f, 4.0f); break;
    case 8: lg::arc(lg::LINE, i % 3, x, y, r, 0.2f, 4.0f); break;
    case 9: lg::triangle(i % 2, x, y, x + r, y, x, y + r); break;
    case 10: lg::line(x, y, x + r * 2, y + r); break;
    default: {
      const float points[] = {x, y, x + r, y + r, x + 2 * r, y, x + 3 * r, y + r, x + 4 * r, y};
      lg::linePoints(points);
    }
  }
}

void drawText(const std::vector<std::string>& lines, lg::Font& font) {
  lg::setColor(1, 1, 1, 1);
  for (int k = 0; k < TEXT_LINES; k++) {
    const std::string& text = lines[size_t(k)];
    if (k % 4 == 3) {
      font.printWrapped(text, 20, float(k * 6), 200, k % 3);
    } else {
      font.print(text, 20, float(k * 6));
    }
  }
}

void drawShapes() {
  for (int i = 0; i < SHAPES; i++) drawShape(i);
}

// Text first: its one page is flushed when the shapes switch to the white texture, and
// the shapes stay pending until the frame ends outside the timed part.
void BM_BuildFrameBatch(benchmark::State& state) {
  static bool windowOpen = openWindow("bench", 800, 600, false, true);
  if (!windowOpen) {
    state.SkipWithError("no window (run under xvfb-run)");
    return;
  }
  std::vector<std::string> lines;
  for (int k = 0; k < TEXT_LINES; k++) {
    lines.push_back("Line " + std::to_string(k) + ": the shopkeeper counts berries by the fire, " +
                    std::string(size_t(k % 9), 'x') + " caf\xC3\xA9");
  }
  lg::Font font(14, 1.25f);
  lg::resetTransform();
  lg::scale(1.25f, 1.25f);

  // One frame to rasterise the glyphs and size every reused buffer, counting its vertices.
  drawText(lines, font);
  size_t vertices = lg::pendingVertices().size();
  lg::flush();
  drawShapes();
  vertices += lg::pendingVertices().size();
  lg::endFrame();

  // Only the frame's own work is counted: the benchmark loop itself allocates a little.
  size_t frameAllocations = 0;
  for (auto _ : state) {
    size_t mark = heapAllocations();
    drawText(lines, font);
    drawShapes();
    frameAllocations += heapAllocations() - mark;
    state.PauseTiming();
    mark = heapAllocations();
    lg::endFrame();
    frameAllocations += heapAllocations() - mark;
    state.ResumeTiming();
  }
  double frames = double(state.iterations());
  state.counters["vertices_per_frame"] = double(vertices);
  state.counters["vertices_per_s"] = benchmark::Counter(double(vertices) * frames, benchmark::Counter::kIsRate);
  state.counters["allocs_per_frame"] =
      benchmark::Counter(double(frameAllocations), benchmark::Counter::kAvgIterations);
}

}  // namespace

BENCHMARK(BM_BuildFrameBatch)->Unit(benchmark::kMillisecond);
