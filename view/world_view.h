#pragma once
// The forest scene under every in-game screen, drawn over the whole virtual screen in
// layers: ground, items, bushes and props, trees and landmarks sorted against the hero,
// the players, the labels and prompts over them, the motes and weather, the night with
// its lights, and the glowing blue flowers and fireflies on top. The camera and the
// on-screen test it culls by are view/camera.h.

#include <string_view>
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

// Places the camera on the hero first.
void drawWorld();
// Whether a label in the body font, centred on the world point x with its top at y and
// wrapped at the box's width, gives way this frame: a notice of the HUD or the shopkeeper's
// speech bubble stands where the label would show.
bool labelGivesWay(std::string_view text, double x, double y, double box);
