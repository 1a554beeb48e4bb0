#include "world/drinks.h"

#include <algorithm>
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

bool isItemKind(std::string_view kind) {
  return kind == "berry" || (isDrinkFamilyKind(kind) && !drinkFamilyRecord(kind).secret);
}

const DrinkFamily& drinkFamilyRecord(std::string_view kind) { return DRINK_FAMILIES[familyIndex(kind)]; }

const GradeTitles& gradeTitlesFor(std::string_view kind) { return GRADE_TITLES[familyIndex(kind)]; }

int flowerVariant(const Item& item) {
  if (item.kind != "tea") return 0;
  if (item.blue) return 4;
  // q - 3 floor(q / 3), taken exactly: worked out as written, a huge quality leaves a
  // huge remainder and a tiny negative one a remainder of 3. fmod is exact, and nan for
  // a quality that is not finite.
  double rest = std::fmod(item.q, 3.0);
  if (rest < 0) rest += 3;  // a tiny negative remainder can round up to 3 here
  if (!(rest >= 0)) rest = 0;
  return 1 + std::min(static_cast<int>(rest), 2);
}
