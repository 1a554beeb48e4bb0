#pragma once
// The five areas of the forest. They are not stored as a map: every question about them
// is answered from a weight function of the position, which blends neighbouring areas
// smoothly at their borders. Also how dark the world is at the current time of day.

#include <array>
#include <string>
#include <string_view>

struct Rgb {
  double r = 0;
  double g = 0;
  double b = 0;
};

struct Area {
  std::string_view name;
  Rgb groundColour;
  Rgb grassColour;  // the grass tufts drawn on the ground
  std::string_view blurb;  // the big banner's text on entering (areas other than 1)
};

// Area numbers, for the rules that single out an area.
inline constexpr int HOME_AREA = 1;
inline constexpr int FLOWER_MEADOW = 2;
inline constexpr int AUTUMN_GROVE = 3;
inline constexpr int MISTY_SWAMP = 4;
inline constexpr int FROSTY_PEAKS = 5;

// Indexed by area number 1..5; row 0 is empty and never chosen.
inline constexpr std::array<Area, 6> AREAS{{
    {},
    {"Whispering Vozozu", {0.11, 0.24, 0.15}, {0.18, 0.38, 0.22}, "Home sweet home."},
    {"Flower Meadow", {0.3, 0.46, 0.2}, {0.4, 0.64, 0.26}, "Flowers grow everywhere here!"},
    {"Autumn Grove", {0.37, 0.26, 0.13}, {0.74, 0.4, 0.14}, "Matcha plants love the crisp air."},
    {"Misty Swamp", {0.09, 0.21, 0.19}, {0.16, 0.42, 0.36},
     "Muddy and slow, but full of coffee beans."},
    {"Frosty Peaks", {0.8, 0.86, 0.92}, {0.62, 0.72, 0.84},
     "Brrr! You recover stamina slower in the cold."},
}};

// The chance that a random ordinary ingredient in an area is of each kind.
struct IngredientOdds {
  double coffee = 0;
  double matcha = 0;
  double tea = 0;
};

inline constexpr std::array<IngredientOdds, 6> AREA_INGREDIENT_ODDS{{
    {},
    {0.4, 0.3, 0.3},
    {0.12, 0.18, 0.7},
    {0.25, 0.6, 0.15},
    {0.6, 0.25, 0.15},
    {0.45, 0.1, 0.45},
}};

// w[0] is always 0; w[1..5] are the areas' weights, adding up to just under 1.
std::array<double, 6> areaWeightsAt(double x, double y);
// The area 1..5 with the largest weight; of equal weights the lowest number.
int areaAt(double x, double y);
Rgb groundColourAt(double x, double y);
// "coffee", "matcha" or "tea" by the odds of the area at the point; always one draw.
std::string randomIngredientKindAt(double x, double y);
// 0 in full day to 1 in full night, easing over the last 20 s of each phase.
double nightDarkness();
