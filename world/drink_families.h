#pragma once
// The four drink families: their names, their ingredient's name, whether the recipe is
// secret and the colour of their aroma. Constant for the whole run.

#include <array>
#include <string_view>

struct DrinkFamily {
  std::string_view name;            // the drink's display name
  std::string_view ingredientName;  // empty for the blossom latte, which has no ingredient of its own
  bool secret;                      // the brew station shows "???" for it
  std::array<double, 3> aromaColour;
};

inline constexpr DrinkFamily COFFEE_FAMILY{"coffee", "Coffee bean", false, {1.0, 0.92, 0.75}};
inline constexpr DrinkFamily MATCHA_FAMILY{"matcha", "Camellia sinensis", false, {0.75, 1.0, 0.7}};
inline constexpr DrinkFamily TEA_FAMILY{"flower tea", "Flower", false, {1.0, 0.8, 0.9}};
inline constexpr DrinkFamily BLOSSOM_FAMILY{"blossom matcha latte", "", true, {0.9, 1.0, 0.85}};

inline constexpr std::array<DrinkFamily, 4> DRINK_FAMILIES{COFFEE_FAMILY, MATCHA_FAMILY, TEA_FAMILY, BLOSSOM_FAMILY};
