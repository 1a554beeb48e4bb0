#pragma once
// The forest floor under the world view: tiles in the blended area colours, dark
// patches, and grass tufts with meadow flowers, puddles, frosty stones and fallen leaves.
// All of it comes from hashNoise2 of grid indexes: what a cell in view looks like is
// worked out when it comes into view and kept in fixed storage while it stays.

// In world units, inside the camera transform, for the view at (cameraX, cameraY).
void drawGround();
