#pragma once
// A real 800 by 600 window (one virtual unit per pixel) with the UI fonts, the glow image
// and the scene canvas, holding a world made from seed 5 in the play state, for tests that
// draw whole frames; and the pixel helpers they compare frames with.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "app/application.h"
#include "runtime/lg/graphics.h"
#include "runtime/lg/text.h"
#include "runtime/lg/transform.h"
#include "runtime/window/window.h"
#include "view/decorations.h"
#include "view/letterbox.h"
#include "world/generation.h"
#include "world/random.h"
#include "world/state.h"

class WorldWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(openWindow("test", 800, 600, false, true)) << platformError();
    makeUiFonts(1);
    makeGlowImage();
    ensureSceneCanvas(computeLetterbox());
    seedRandom(5);
    makeMenuDecorations();
    generateWorld();
    gameState = "play";
  }
  void TearDown() override {
    lg::setFont(nullptr);
    releaseUiFonts();
    glowImage.reset();
    sceneCanvas.reset();
    lg::flush();
    closeWindow();
  }

  static lg::Screenshot frame() {
    lg::resetTransform();
    renderFrame();
    lg::endFrame();
    return lg::captureScreen();
  }
  // Every item and bush out of the way, so a test sees only what it places.
  static void clearTheGround() {
    worldItems.clear();
    bushes.clear();
    trees.clear();
  }
};

inline std::array<int, 3> pixelAt(const lg::Screenshot& shot, int x, int y) {
  const uint8_t* p = &shot.pixels[(size_t(y) * size_t(shot.width) + size_t(x)) * 4];
  return {p[0], p[1], p[2]};
}

// Whether any pixel differs inside the box from (x0, y0) to (x1, y1), clipped to the shot.
inline bool differsIn(const lg::Screenshot& a, const lg::Screenshot& b, int x0, int y0, int x1, int y1) {
  for (int y = std::max(y0, 0); y < std::min(y1, a.height); y++) {
    for (int x = std::max(x0, 0); x < std::min(x1, a.width); x++) {
      if (pixelAt(a, x, y) != pixelAt(b, x, y)) return true;
    }
  }
  return false;
}
