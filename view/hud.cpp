#include "view/hud.h"

// Nothing shows over the world until the HUD is laid out.
void drawHud() {}
