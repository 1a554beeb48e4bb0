/*
 * Samples the ground colour on a coarse grid over the whole world, brightens it and uploads it as
 * an image.
 */
#include "view/minimap.h"

#include <algorithm>

#include "world/areas.h"
#include "world/places.h"

std::shared_ptr<lg::Image> minimapImage;

namespace {

constexpr int MINIMAP_WIDTH = 64;
constexpr int MINIMAP_HEIGHT = 50;

uint8_t minimapChannel(double c) { return uint8_t(std::clamp(c * 1.25 + 0.04, 0.0, 1.0) * 255 + 0.5); }

}  // namespace

std::vector<uint8_t> minimapPixels() {
  std::vector<uint8_t> pixels;
  pixels.reserve(MINIMAP_WIDTH * MINIMAP_HEIGHT * 4);
  for (int j = 0; j < MINIMAP_HEIGHT; j++) {
    // Samples at cell centres, so row 0 reads 1% of the way down the world.
    double y = (j + 0.5) / MINIMAP_HEIGHT * WORLD_HEIGHT;
    for (int k = 0; k < MINIMAP_WIDTH; k++) {
      double x = (k + 0.5) / MINIMAP_WIDTH * WORLD_WIDTH;
      Rgb c = groundColourAt(x, y);
      pixels.insert(pixels.end(), {minimapChannel(c.r), minimapChannel(c.g), minimapChannel(c.b), 255});
    }
  }
  return pixels;
}

void makeMinimapImage() {
  std::vector<uint8_t> pixels = minimapPixels();
  minimapImage = std::make_shared<lg::Image>(MINIMAP_WIDTH, MINIMAP_HEIGHT, pixels.data());
}
