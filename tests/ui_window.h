#pragma once
// A hidden window with what the screens draw with (the UI fonts, the scene canvas, the
// glow image), and whole frames drawn as the game draws them; the pixel helpers are
// tests/gl_window.h's.

#include <gtest/gtest.h>

#include "app/application.h"
#include "tests/gl_window.h"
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
