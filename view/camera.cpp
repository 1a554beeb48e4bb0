#include "view/camera.h"

#include <algorithm>
#include <cmath>

#include "world/places.h"

double cameraX = 0;
double cameraY = 0;

namespace {

// No view reaches this many cells from the world; holding indexes within it keeps every
// conversion to int defined and lets a span's loop step one cell past either end.
constexpr double MAX_CELL_INDEX = 1e6;

double viewWidth = 0;
double viewHeight = 0;

// The edge of the view along one axis. Ordered as min then max, so a view wider than the
// world starts at 0; a nan edge also becomes 0.
double viewEdge(double hero, double worldSize, double viewSize) {
  double edge = std::min(hero - viewSize / 2, worldSize - viewSize);
  return edge > 0 ? edge : 0;
}

int cellIndex(double v, double cell) {
  double i = std::floor(v / cell);
  return std::isnan(i) ? 0 : static_cast<int>(std::clamp(i, -MAX_CELL_INDEX, MAX_CELL_INDEX));
}

GridSpan viewSpan(double from, double size, double cell) {
  return {cellIndex(from, cell), cellIndex(from + size, cell)};
}

}  // namespace

void placeCamera(double heroX, double heroY, double width, double height) {
  viewWidth = width;
  viewHeight = height;
  cameraX = viewEdge(heroX, WORLD_WIDTH, width);
  cameraY = viewEdge(heroY, WORLD_HEIGHT, height);
}

bool isOnScreen(double x, double y, double margin) {
  return cameraX - margin < x && x < cameraX + viewWidth + margin && cameraY - margin < y &&
         y < cameraY + viewHeight + margin;
}

GridSpan viewColumns(double cell) { return viewSpan(cameraX, viewWidth, cell); }

GridSpan viewRows(double cell) { return viewSpan(cameraY, viewHeight, cell); }
