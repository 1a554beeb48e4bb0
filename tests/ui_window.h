#pragma once
// A hidden window with what the screens draw with (the UI fonts, the scene canvas, the
// glow image), whole frames drawn as the game draws them, and pixels read back.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>

#include "app/application.h"
#include "runtime/lg/graphics.h"
#include "runtime/lg/text.h"
#include "runtime/lg/transform.h"
#include "runtime/window/window.h"
#include "view/letterbox.h"

class UiWindowTest : public ::testing::Test {
 protected:
  // Call first from SetUp, inside ASSERT_NO_FATAL_FAILURE so that a window that will not
  // open stops the test.
  static void openUiWindow(unsigned width, unsigned height) {
    ASSERT_TRUE(openWindow("test", width, height, false, true)) << platformError();
    makeUiFonts(1);
    makeGlowImage();
    ensureSceneCanvas(computeLetterbox());
  }
  void TearDown() override {
    // Fonts and images must go while the context still exists.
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
