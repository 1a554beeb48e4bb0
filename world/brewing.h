#pragma once
// Brewing the picked ingredients and the result screen.

void brewPickedIngredients();
void closeBrewResult();
