#include "view/result_screens.h"

// Nothing is drawn until these screens are laid out.
void drawBrewResult() {}
void drawRecipeBook() {}
void drawClothesShop(MenuRows) {}
