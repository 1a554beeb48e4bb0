#include "world/drinks.h"

#include <cmath>

namespace {

// The position of the kind in RECIPE_NAMES; coffee's position when it names no family.
size_t familyIndex(std::string_view kind) {
  for (size_t i = 0; i < RECIPE_NAMES.size(); i++) {
    if (RECIPE_NAMES[i] == kind) return i;
  }
  return 0;
}

}  // namespace

bool isDrinkFamilyKind(std::string_view kind) {
  for (std::string_view name : RECIPE_NAMES) {
    if (name == kind) return true;
  }
  return false;
}

const DrinkFamily& drinkFamilyRecord(std::string_view kind) { return DRINK_FAMILIES[familyIndex(kind)]; }

const GradeTitles& gradeTitlesFor(std::string_view kind) { return GRADE_TITLES[familyIndex(kind)]; }

int flowerVariant(const Item& item) {
  if (item.kind != "tea") return 0;
  if (item.blue) return 4;
  double rest = item.q - 3 * std::floor(item.q / 3);
  // A quality that is not finite (only a damaged save could hold one) has no remainder;
  // converting its NaN to an int would be undefined.
  if (!std::isfinite(rest)) rest = 0;
  return static_cast<int>(1 + rest);
}
