#pragma once
// The minimap picture: the world's ground colours, 64 by 50, north at the top. Made once
// at start-up, since the ground never changes.

#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/lg/graphics.h"

extern std::shared_ptr<lg::Image> minimapImage;

// RGBA8 rows of the picture, brightened a little so that it reads on the dark HUD.
std::vector<uint8_t> minimapPixels();
void makeMinimapImage();
