#pragma once
// What the game knows about the four drinks beyond their family records: the titles a
// brew earns by grade, the recipe names in book order, looking a family up by its kind
// text, and which of the four flowers an item of kind "tea" is.

#include <array>
#include <string_view>

#include "world/drink_families.h"
#include "world/records.h"

// The brew result's title by grade, best (grade 1) first.
using GradeTitles = std::array<std::string_view, 5>;

inline constexpr GradeTitles COFFEE_GRADE_TITLES{"LEGENDARY ELIXIR!", "Barista-grade brew", "A pretty decent cup",
                                                 "Meh... drinkable", "Swamp water"};
inline constexpr GradeTitles MATCHA_GRADE_TITLES{"CEREMONIAL MATCHA!", "Smooth, creamy matcha",
                                                 "Decent green latte", "Kinda grassy...", "Pond water"};
inline constexpr GradeTitles TEA_GRADE_TITLES{"ROYAL BLOSSOM TEA!", "Fragrant flower tea", "A nice little tea",
                                              "Weak petal water", "Sad flower puddle"};
inline constexpr GradeTitles BLOSSOM_GRADE_TITLES{"SECRET: CELESTIAL BLOSSOM LATTE!", "Dreamy blossom matcha",
                                                  "Pretty floral latte", "Odd but cute", "Confused garden smoothie"};

// The recipe kinds in book order. DRINK_FAMILIES and GRADE_TITLES follow the same order.
inline constexpr std::array<std::string_view, 4> RECIPE_NAMES{"coffee", "matcha", "tea", "blossom"};
inline constexpr std::array<GradeTitles, 4> GRADE_TITLES{COFFEE_GRADE_TITLES, MATCHA_GRADE_TITLES,
                                                         TEA_GRADE_TITLES, BLOSSOM_GRADE_TITLES};

// True for exactly "coffee", "matcha", "tea" and "blossom".
bool isDrinkFamilyKind(std::string_view kind);
// True for the kinds an item can be: the ingredients "coffee", "matcha" and "tea" (the
// blossom latte has none of its own) and "berry".
bool isItemKind(std::string_view kind);
// The family of the kind; coffee's for any text that names no family.
const DrinkFamily& drinkFamilyRecord(std::string_view kind);
// The five titles of the kind's family; coffee's for any text that names no family.
const GradeTitles& gradeTitlesFor(std::string_view kind);
// 0 for any kind but "tea"; 4 for the blue flower; else 1..3 from the quality, whatever
// number it is: 1 the yellow flower, 2 the pink one, 3 the red one.
int flowerVariant(const Item& item);
