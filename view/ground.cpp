#include "view/ground.h"

#include <array>
#include <cmath>
#include <cstddef>

#include "runtime/lg/graphics.h"
#include "runtime/lg/shapes.h"
#include "view/camera.h"
#include "world/areas.h"
#include "world/noise.h"

using lg::FILL;

namespace {

constexpr double TILE = 50;
constexpr double PATCH_CELL = 300;
constexpr double COVER_CELL = 70;

// What a cell of one of the floor's grids looks like, which depends on the cell alone:
// kept once worked out, in a slot chosen by the cell's place on a torus of 64 by 32
// slots, more than a view of any usual window spans. The cells in view keep their slots
// as the camera moves, so each is worked out when it comes into view; a wider view only
// works out again cells that share a slot. Fixed storage: the floor allocates nothing.
template <class Look>
class CellLooks {
 public:
  template <class WorkOut>
  const Look& at(int i, int j, WorkOut workOut) {
    Slot& slot = slots[size_t(unsigned(i) % COLUMNS + COLUMNS * (unsigned(j) % ROWS))];
    if (!slot.filled || slot.i != i || slot.j != j) slot = {i, j, true, workOut(i, j)};
    return slot.look;
  }

 private:
  static constexpr unsigned COLUMNS = 64;
  static constexpr unsigned ROWS = 32;
  struct Slot {
    int i = 0, j = 0;
    bool filled = false;
    Look look{};
  };
  std::array<Slot, COLUMNS * ROWS> slots{};
};

// A tile's colour as it goes to setColor.
struct TileLook {
  float r, g, b;
};
CellLooks<TileLook> tileLooks;

TileLook workOutTile(int i, int j) {
  Rgb c = groundColourAt(TILE * i + TILE / 2, TILE * j + TILE / 2);
  double n = (hashNoise2(i, j) - 0.5) * 0.03;
  return {float(c.r + n), float(c.g + n), float(c.b + n)};
}

void drawTiles() {
  GridSpan is = viewColumns(TILE);
  GridSpan js = viewRows(TILE);
  for (int i = is.first; i <= is.last; i++) {
    for (int j = js.first; j <= js.last; j++) {
      const TileLook& c = tileLooks.at(i, j, workOutTile);
      lg::setColor(c.r, c.g, c.b, 1);
      // One unit wider than the grid, so no seam shows between tiles.
      lg::rectangle(FILL, TILE * i, TILE * j, TILE + 1, TILE + 1);
    }
  }
}

// One cell beyond the view on every side, since a patch reaches into its neighbours.
void drawDarkPatches() {
  GridSpan is = viewColumns(PATCH_CELL);
  GridSpan js = viewRows(PATCH_CELL);
  lg::setColor(0.03f, 0.08f, 0.06f, 0.16f);
  for (int i = is.first - 1; i <= is.last + 1; i++) {
    for (int j = js.first - 1; j <= js.last + 1; j++) {
      lg::circle(FILL, PATCH_CELL * i + 250 * hashNoise2(i, j), PATCH_CELL * j + 250 * hashNoise2(j, i),
                 90 + 90 * hashNoise2(i + 5, j));
    }
  }
}

// At most one decoration per tuft, by the areas that dominate its spot.
void drawDecoration(int i, int j, double x, double y, double n, const std::array<double, 6>& w) {
  if (w[FLOWER_MEADOW] > 0.5 && n > 0.8) {
    lg::setColor(1, 0.45 + 0.5 * hashNoise2(i, j + 3), 0.6 + 0.4 * hashNoise2(j, i + 7), 1);
    lg::circle(FILL, x + 5, y - 11, 2.6f);
  } else if (w[FLOWER_MEADOW] <= 0.5 && w[MISTY_SWAMP] > 0.5 && n > 0.9) {
    lg::setColor(0.05f, 0.14f, 0.16f, 0.8f);
    lg::ellipse(FILL, x, y + 4, 22, 8);
  } else if (w[FLOWER_MEADOW] <= 0.5 && w[FROSTY_PEAKS] > 0.5 && n > 0.88) {
    lg::setColor(0.55f, 0.6f, 0.68f, 1);
    lg::ellipse(FILL, x, y + 2, 9, 5);
  } else if (w[AUTUMN_GROVE] > 0.5 && n > 0.78) {
    lg::setColor(0.8, 0.38 + 0.2 * hashNoise2(i, j + 5), 0.1, 0.85);
    lg::circle(FILL, x, y + 2, 5);
  }
}

// A cover cell's tuft: none when n <= 0.35; else its place, the area weights there and
// the grass colour they blend, as it goes to setColor.
struct TuftLook {
  double n, x, y;
  std::array<double, 6> w;
  float r, g, b;
};
CellLooks<TuftLook> tuftLooks;

TuftLook workOutTuft(int i, int j) {
  TuftLook tuft{};
  tuft.n = hashNoise2(i, j);
  if (tuft.n <= 0.35) return tuft;
  tuft.x = COVER_CELL * i + 60 * tuft.n;
  tuft.y = COVER_CELL * j + 60 * hashNoise2(j, i);
  tuft.w = areaWeightsAt(tuft.x, tuft.y);
  Rgb grass;
  for (size_t a = 1; a < AREAS.size(); a++) {
    grass.r += tuft.w[a] * AREAS[a].grassColour.r;
    grass.g += tuft.w[a] * AREAS[a].grassColour.g;
    grass.b += tuft.w[a] * AREAS[a].grassColour.b;
  }
  tuft.r = float(grass.r);
  tuft.g = float(grass.g);
  tuft.b = float(grass.b);
  return tuft;
}

void drawGroundCover() {
  GridSpan is = viewColumns(COVER_CELL);
  GridSpan js = viewRows(COVER_CELL);
  lg::setLineWidth(2);
  for (int i = is.first; i <= is.last; i++) {
    for (int j = js.first; j <= js.last; j++) {
      const TuftLook& tuft = tuftLooks.at(i, j, workOutTuft);
      if (tuft.n <= 0.35) continue;
      double x = tuft.x;
      double y = tuft.y;
      lg::setColor(tuft.r, tuft.g, tuft.b, 1);
      lg::line(x, y, x - 3, y - 8);
      lg::line(x, y, x + 3, y - 9);
      drawDecoration(i, j, x, y, tuft.n, tuft.w);
    }
  }
}

}  // namespace

void drawGround() {
  drawTiles();
  drawDarkPatches();
  drawGroundCover();
}
