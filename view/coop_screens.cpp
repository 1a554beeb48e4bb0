#include "view/coop_screens.h"

// Nothing is drawn until these screens are laid out.
void drawCoopScreen(MenuRows) {}
void drawFindCoopScreen(MenuRows) {}
