#pragma once
// The forest floor under the world view: tiles in the blended area colours, dark
// patches, and grass tufts with meadow flowers, puddles, frosty stones and fallen leaves.
// All of it comes from hashNoise2 of grid indexes, so nothing is stored per tile.

// In world units, inside the camera transform, for the view at (cameraX, cameraY).
void drawGround();
