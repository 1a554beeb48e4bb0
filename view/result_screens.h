#pragma once
// The brew result, the recipe book and the clothes shop.

void drawBrewResult();
void drawRecipeBook();
void drawClothesShop();
