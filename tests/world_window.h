#pragma once
// A real 800 by 600 window (one virtual unit per pixel) holding a world made from seed 5
// in the play state, for tests that draw whole frames of the forest.

#include "tests/ui_window.h"
#include "view/decorations.h"
#include "world/generation.h"
#include "world/random.h"
#include "world/state.h"

class WorldWindowTest : public UiWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(openUiWindow(800, 600));
    seedRandom(5);
    makeMenuDecorations();
    generateWorld();
    gameState = "play";
  }
  // Every item and bush out of the way, so a test sees only what it places.
  static void clearTheGround() {
    worldItems.clear();
    bushes.clear();
    trees.clear();
  }
};
