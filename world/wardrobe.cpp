#include "world/wardrobe.h"

std::string shopMessage;

// Nothing can be bought until the shop sells.
void selectWardrobeItem(int) {}
