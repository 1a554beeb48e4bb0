#pragma once
// The brew result, the recipe book and the clothes shop, in design-area coordinates.
// They only draw: their keys and actions belong to the shell.

#include <array>
#include <string>
#include <string_view>

#include "world/clothes.h"
#include "world/menu_entry.h"

// The line under the mug on the brew result, in design-area units: the paper note's and
// the secret combo's.
inline constexpr double BREW_RESULT_NOTE_TOP = 278;

void drawBrewResult();
// The bottom of the brew result's blue-flower news in design-area units; 0 without it.
double blueFlowerNewsBottom();
void drawRecipeBook();
// The menu's rows are the wardrobe's items in shop order, then "Back".
void drawClothesShop(MenuRows menu);

// The drink in the result's mug: blue with the blue flower, else by recipe (coffee's for
// any other name), darker as the quality rises.
std::array<double, 3> drinkColour(std::string_view recipe, double quality, bool blueFlower);

// What a shop row tells about its item: "WEARING", "OWNED" or the price, in the status
// colour, and the hint its selected row shows.
struct ShopRowStatus {
  std::string status;
  std::string_view hint;
  std::array<float, 4> colour;
};
ShopRowStatus shopRowStatus(const WardrobeItem& item);
// The outfit the big figure tries on while the 1-based row `selected` is chosen: what is
// worn, with a wardrobe row's item in its slot.
Outfit shopPreviewOutfit(int selected);
