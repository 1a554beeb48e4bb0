#pragma once
// The brew result, the recipe book and the clothes shop.

#include "world/menu_entry.h"

void drawBrewResult();
void drawRecipeBook();
void drawClothesShop(MenuRows menu);
