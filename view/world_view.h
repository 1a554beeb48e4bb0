#pragma once
// The forest scene under every in-game screen, drawn over the whole virtual screen in
// layers: ground, items, bushes and props, trees and landmarks sorted against the hero,
// the players, the motes and weather, the night with its lights, and the glowing blue
// flowers and fireflies on top. Also the camera and the on-screen test the layers cull by.

#include <vector>

struct FireflyLight {
  double x = 0;  // world position
  double y = 0;
  double alpha = 0;  // 0..1, already times the darkness
  double phase = 0;  // radians, the twinkle offset
};

// The world point at the view's top-left corner, set at the start of every drawWorld.
extern double cameraX;
extern double cameraY;
// Rebuilt by every drawWorld.
extern std::vector<FireflyLight> fireflyLights;

void drawWorld();
// Strictly inside the view of the last drawWorld widened by margin on every side.
bool isOnScreen(double x, double y, double margin);
