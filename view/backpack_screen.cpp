#include "view/backpack_screen.h"

// No slots are laid out until the backpack screen is drawn.
int backpackSlotAt(double, double) { return 0; }
void drawBackpackScreen() {}
