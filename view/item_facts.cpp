#include "view/item_facts.h"

#include <cmath>

#include "world/clock.h"

namespace {

constexpr int BERRY_BUSH = 4;
constexpr int BLUE_FLOWER = 4;

}  // namespace

int itemFlowerVariant(const Item& item) {
  if (item.kind != "tea") return 0;
  if (item.blue) return BLUE_FLOWER;
  return 1 + int(item.q - 3 * std::floor(item.q / 3));
}

// Until the backpack names its items, an item is shown by its kind.
std::string itemLabelName(const Item& item) { return item.kind; }

bool bushShowsRipe(const Bush& bush) { return bush.v == BERRY_BUSH && worldClock() >= bush.ripeAt; }

const DrinkFamily& kindFamily(std::string_view kind) {
  if (kind == "matcha") return MATCHA_FAMILY;
  if (kind == "tea") return TEA_FAMILY;
  if (kind == "blossom") return BLOSSOM_FAMILY;
  return COFFEE_FAMILY;
}

// Nothing can be picked until the pick rules exist, so the picks make no recipe.
const DrinkFamily* pickedRecipeFamily() { return nullptr; }
