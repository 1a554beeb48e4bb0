#pragma once
// The night over the world view: the firefly lights of the frame, the darkness built on
// the scene canvas with additive light sprites and multiplied over the scene, and the
// glowing blue flowers and fireflies drawn on top. Screen space, after the camera
// transform is popped; world points are placed at their offset from the camera.

// Rebuilds fireflyLights for darkness d (0 day .. 1 night).
void gatherFireflyLights(double d);
// Multiplies the darkness with its lights over everything drawn so far.
void drawDarkness(double d);
void drawBlueFlowerGlow(double d);
void drawFireflies();
