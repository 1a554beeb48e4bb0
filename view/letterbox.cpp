/*
 * Fits a virtual screen to the window's shape and keeps the drawing resources that follow from it.
 * computeLetterbox reads the window size and writes the virtual size and offsets shared by the
 * view code; windowToVirtual calls it first, so a mouse position uses the current size.
 * ensureSceneCanvas relies on that virtual size being up to date, and rebuilds the fonts or canvas
 * only when they no longer match.
 */
#include "view/letterbox.h"

#include <algorithm>
#include <cmath>

#include "runtime/lg/text.h"

double virtualWidth = DESIGN_WIDTH;
double virtualHeight = DESIGN_HEIGHT;
double letterboxOffsetX = 0;
double letterboxOffsetY = 0;
std::array<std::shared_ptr<lg::Font>, 5> uiFonts;
double fontScale = 0;
std::shared_ptr<lg::Canvas> sceneCanvas;
std::shared_ptr<lg::Image> glowImage;

namespace {

constexpr double DESIGN_ASPECT = 4.0 / 3.0;
constexpr double FONT_REBUILD_CHANGE = 0.04;
constexpr int GLOW_SIZE = 128;

double lastScale = 1;

}  // namespace

double computeLetterbox() {
  lg::Dimensions size = lg::getDimensions();
  // A window with no area (minimised) has no aspect: keep the last good letterbox.
  if (size.width <= 0 || size.height <= 0) return lastScale;
  // At 1600 by 900 the aspect is 1.78, so the height stays 600, the width becomes 1066.7, the side
  // offset 133.3 and the scale 1.5. The window's centre (800, 450) then maps to (400, 300).
  double aspect = double(size.width) / double(size.height);
  if (aspect >= DESIGN_ASPECT) {
    virtualHeight = DESIGN_HEIGHT;
    virtualWidth = DESIGN_HEIGHT * aspect;
    letterboxOffsetX = (virtualWidth - DESIGN_WIDTH) * 0.5;
    letterboxOffsetY = 0;
  } else {
    virtualWidth = DESIGN_WIDTH;
    virtualHeight = DESIGN_WIDTH / aspect;
    letterboxOffsetX = 0;
    letterboxOffsetY = (virtualHeight - DESIGN_HEIGHT) * 0.5;
  }
  lastScale = double(size.width) / virtualWidth;
  return lastScale;
}

VirtualPoint windowToVirtual(double x, double y) {
  double scale = computeLetterbox();
  return {x / scale - letterboxOffsetX, y / scale - letterboxOffsetY, scale};
}

void makeUiFonts(double scale) {
  float dpiScale = float(std::max(scale, 1.0));
  std::array<std::shared_ptr<lg::Font>, 5> fonts;
  // The new set is built apart from the old one, so uiFonts is replaced only once all five fonts
  // exist.
  for (size_t i = 0; i < fonts.size(); i++) fonts[i] = std::make_shared<lg::Font>(UI_FONT_SIZES[i], dpiScale);
  uiFonts = std::move(fonts);
  fontScale = scale;
}

void releaseUiFonts() {
  for (std::shared_ptr<lg::Font>& font : uiFonts) font.reset();
}

const std::shared_ptr<lg::Font>& uiFont(int size) {
  size_t index = 0;
  for (size_t i = 0; i < UI_FONT_SIZES.size(); i++) {
    if (UI_FONT_SIZES[i] == size) index = i;
  }
  return uiFonts[index];
}

void useUiFont(int size) { lg::setFont(uiFont(size)); }

void ensureSceneCanvas(double scale) {
  // fontScale starts at 0, so the first positive scale builds the fonts. After a build at 1.5, the
  // scale must move by more than 0.06 to build them again, which spares a rebuild at every small
  // step of a resize.
  if (std::fabs(scale - fontScale) > FONT_REBUILD_CHANGE * fontScale) makeUiFonts(scale);
  int width = int(std::ceil(virtualWidth));
  int height = int(std::ceil(virtualHeight));
  if (sceneCanvas && sceneCanvas->width == width && sceneCanvas->height == height) return;
  sceneCanvas = std::make_shared<lg::Canvas>(width, height);
}

std::vector<uint8_t> glowPixels() {
  std::vector<uint8_t> pixels(size_t(GLOW_SIZE) * GLOW_SIZE * 4);
  const double half = GLOW_SIZE / 2;
  for (int i = 0; i < GLOW_SIZE; i++) {
    for (int j = 0; j < GLOW_SIZE; j++) {
      double dx = j - half + 0.5;
      double dy = i - half + 0.5;
      double r = std::sqrt(dx * dx + dy * dy) / half;
      double a = std::max(1 - r, 0.0);
      // Smoothstep falloff: halfway out a is 0.5 * 0.5 * 2 = 0.5, and it flattens at the centre
      // and the rim, so no edge shows.
      a = std::min(a * a * (3 - 2 * a), 1.0);
      uint8_t* p = &pixels[(size_t(i) * GLOW_SIZE + size_t(j)) * 4];
      p[0] = p[1] = p[2] = 255;
      p[3] = uint8_t(std::max(a, 0.0) * 255 + 0.5);
    }
  }
  return pixels;
}

void makeGlowImage() {
  std::vector<uint8_t> pixels = glowPixels();
  glowImage = std::make_shared<lg::Image>(GLOW_SIZE, GLOW_SIZE, pixels.data());
}
