#pragma once
// The forest scene under every in-game screen, drawn over the whole virtual screen in
// layers: ground, items, bushes and props, trees and landmarks sorted against the hero,
// the players, the motes and weather, the night with its lights, and the glowing blue
// flowers and fireflies on top. The labels and prompts over it are a pass of their own
// (view/world_labels.h). The camera and the on-screen test it culls by are view/camera.h.

#include <vector>

#include "view/camera.h"

struct FireflyLight {
  double x = 0;  // world position
  double y = 0;
  double alpha = 0;  // 0..1, already times the darkness
  double phase = 0;  // radians, the twinkle offset
};

// Rebuilt by every drawWorld.
extern std::vector<FireflyLight> fireflyLights;

// Looks where the frame's layout placed the camera.
void drawWorld();
