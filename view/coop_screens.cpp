#include "view/coop_screens.h"

// Nothing is drawn until these screens are laid out.
void drawCoopScreen() {}
void drawFindCoopScreen() {}
void drawShopkeeperScreen() {}
