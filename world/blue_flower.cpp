#include "world/blue_flower.h"

// The flower stays hidden until it is placed.
void updateBlueFlower() {}
