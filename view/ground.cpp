#include "view/ground.h"

#include <cmath>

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

void drawTiles() {
  GridSpan is = viewColumns(TILE);
  GridSpan js = viewRows(TILE);
  for (int i = is.first; i <= is.last; i++) {
    for (int j = js.first; j <= js.last; j++) {
      Rgb c = groundColourAt(TILE * i + TILE / 2, TILE * j + TILE / 2);
      double n = (hashNoise2(i, j) - 0.5) * 0.03;
      lg::setColor(c.r + n, c.g + n, c.b + n, 1);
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

void drawGroundCover() {
  GridSpan is = viewColumns(COVER_CELL);
  GridSpan js = viewRows(COVER_CELL);
  lg::setLineWidth(2);
  for (int i = is.first; i <= is.last; i++) {
    for (int j = js.first; j <= js.last; j++) {
      double n = hashNoise2(i, j);
      if (n <= 0.35) continue;
      double x = COVER_CELL * i + 60 * n;
      double y = COVER_CELL * j + 60 * hashNoise2(j, i);
      std::array<double, 6> w = areaWeightsAt(x, y);
      Rgb grass;
      for (size_t a = 1; a < AREAS.size(); a++) {
        grass.r += w[a] * AREAS[a].grassColour.r;
        grass.g += w[a] * AREAS[a].grassColour.g;
        grass.b += w[a] * AREAS[a].grassColour.b;
      }
      lg::setColor(grass.r, grass.g, grass.b, 1);
      lg::line(x, y, x - 3, y - 8);
      lg::line(x, y, x + 3, y - 9);
      drawDecoration(i, j, x, y, n, w);
    }
  }
}

}  // namespace

void drawGround() {
  drawTiles();
  drawDarkPatches();
  drawGroundCover();
}
