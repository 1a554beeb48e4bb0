// A contact sheet of every sprite under a real window: each ingredient at low and high
// quality, the flowers, the bushes, the trees, the brew station, and the hero in every
// facing with each hat and eyes item and the shopkeeper look, at scales 1 and 2. It is
// left as sprites_sheet_1x.ppm and sprites_sheet_2x.ppm in the working folder for a look.

#include <gtest/gtest.h>

#include <cstdio>
#include <array>

#include "runtime/lg/shapes.h"
#include "tests/gl_window.h"
#include "view/brew_station.h"
#include "view/gloomcap.h"
#include "view/ingredient.h"
#include "view/letterbox.h"
#include "view/plants.h"
#include "world/state.h"

namespace {

// The whole sheet at scale 1, 640 by 480 units.
void drawSheet() {
  const char* kinds[] = {"coffee", "matcha", "berry", "tea"};
  for (int i = 0; i < 4; i++) {
    drawIngredient(kinds[i], 20 + 30 * i, 20, 5, 1, 0);
    drawIngredient(kinds[i], 20 + 30 * i, 45, 95, 1, 0);
  }
  for (int variant = 1; variant <= 4; variant++) {
    drawIngredient("tea", 150 + 30 * variant, 20, 5, 1, variant);
    drawIngredient("tea", 150 + 30 * variant, 45, 95, 1, variant);
  }
  for (int shape = 1; shape <= 4; shape++) {
    drawBush(Bush{330.0 + 70 * shape, 40, 0.8, shape, 0.5, 1, 0}, true);
    drawBush(Bush{330.0 + 70 * shape, 100, 1.2, shape, 0.9, 3, 0}, true);
  }
  for (int variant = 1; variant <= 3; variant++) {
    drawTree(Tree{40.0 + 70 * variant, 230, 0.9, variant, 0.5, 1}, 1, 0.12);
    drawTree(Tree{240.0 + 70 * variant, 230, 0.9, variant, 0.5, 5}, 1, 0.12);
  }
  lg::push();
  lg::translate(-4500 + 560, -3500 + 170);
  drawBrewStation(&MATCHA_FAMILY);
  lg::pop();
  const char* facings[] = {"down", "up", "left", "right"};
  const char* hats[] = {"", "cap", "sunhat"};
  const char* eyes[] = {"", "glasses", "glasses3d"};
  for (int f = 0; f < 4; f++) {
    for (int h = 0; h < 3; h++) {
      double x = 30 + 52 * (3 * f + h);
      drawGloomcap(x, 330, 0, false, facings[f], CAP_COLOURS[size_t(1 + f)], hats[h], eyes[h], std::nullopt, false);
      drawGloomcap(x, 420, 1.2, true, facings[f], std::nullopt, hats[(h + 1) % 3], eyes[(h + 2) % 3], std::nullopt,
                   false);
    }
  }
  drawGloomcap(610, 330, 0, false, "down", SHOPKEEPER_COLOURS.cap, "", "", SHOPKEEPER_COLOURS.body, true);
  drawGloomcap(610, 420, 0, false, "right", SHOPKEEPER_COLOURS.cap, "", "", SHOPKEEPER_COLOURS.body, true);
}

// At scale 2 the sheet is 320 by 240 units: the ingredients, the hero in every facing
// with the clothes, the shopkeeper and a ripe bush.
void drawDetailSheet() {
  const char* kinds[] = {"coffee", "matcha", "berry"};
  for (int i = 0; i < 3; i++) drawIngredient(kinds[i], 20 + 30 * i, 20, 60, 1, 0);
  for (int variant = 1; variant <= 4; variant++) drawIngredient("tea", 80 + 30 * variant, 20, 60, 1, variant);
  const char* facings[] = {"down", "up", "left", "right"};
  for (int f = 0; f < 4; f++) {
    drawGloomcap(35 + 60 * f, 110, 0, false, facings[f], std::nullopt, f % 2 ? "sunhat" : "cap",
                 f % 2 ? "glasses" : "glasses3d", std::nullopt, false);
    drawGloomcap(35 + 60 * f, 200, 0, false, facings[f], CAP_COLOURS[3], f % 2 ? "cap" : "sunhat",
                 f % 2 ? "glasses3d" : "glasses", std::nullopt, false);
  }
  drawGloomcap(285, 110, 0, false, "down", SHOPKEEPER_COLOURS.cap, "", "", SHOPKEEPER_COLOURS.body, true);
  drawBush(Bush{280, 200, 0.9, 4, 0.1, 2, 0}, true);
}

lg::Screenshot sheetAt(float scale, void (*draw)()) {
  lg::clear(0.1f, 0.22f, 0.14f, 1);
  lg::push();
  lg::scale(scale, scale);
  draw();
  lg::pop();
  return lg::captureScreen();
}

std::array<int, 3> pixel(const lg::Screenshot& shot, int x, int y) {
  const uint8_t* p = &shot.pixels[(size_t(y) * size_t(shot.width) + size_t(x)) * 4];
  return {p[0], p[1], p[2]};
}

class SpriteSheet : public GlWindowTest {};

TEST_F(SpriteSheet, EverySpriteAtTwoScales) {
  makeUiFonts(1);
  playClock = 1.3;
  player = LocalPlayer{};
  player->y = 3560;
  lg::Screenshot single = sheetAt(1, drawSheet);
  writePpm(single, "sprites_sheet_1x.ppm");
  lg::Screenshot twice = sheetAt(2, drawDetailSheet);
  writePpm(twice, "sprites_sheet_2x.ppm");
  lg::setFont(nullptr);
  releaseUiFonts();

  // The station's cabinet and white cup, at world (4500, 3500) shifted to (560, 170).
  std::array<int, 3> cabinet = pixel(single, 560 - 38, 170 + 30);
  EXPECT_NEAR(cabinet[0], 107, 3);
  EXPECT_NEAR(cabinet[1], 66, 3);
  EXPECT_GT(pixel(single, 560, 170 + 25)[0], 220);
  // The blue flower's petal at angle 0, 5 units right of its centre, at scale 2.
  std::array<int, 3> petal = pixel(twice, 2 * (80 + 120 + 5), 2 * 20);
  EXPECT_GT(petal[2], 240);
  EXPECT_LT(petal[0], 120);
  // The first hero's blue cap at scale 2, above its body.
  std::array<int, 3> cap = pixel(twice, 2 * 35 + 2 * 20, 2 * (110 + 22 - 30));
  EXPECT_GT(cap[2], 200);
  EXPECT_LT(cap[0], 80);
}

}  // namespace
