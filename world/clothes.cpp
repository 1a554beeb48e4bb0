#include "world/clothes.h"

#include <algorithm>

#include "world/saving.h"
#include "world/state.h"

std::set<std::string> ownedWardrobeItems;
Outfit outfit;
std::string shopMessage;

namespace {

std::string wornIdFrom(const Value& value, std::string_view slot) {
  if (value.kind != VALUE_STRING) return "";
  std::optional<WardrobeItem> item = findWardrobeItem(value.string);
  return item && item->slot == slot ? value.string : "";
}

}  // namespace

std::optional<WardrobeItem> findWardrobeItem(std::string_view id) {
  for (const WardrobeItem& item : WARDROBE) {
    if (item.id == id) return item;
  }
  return std::nullopt;
}

bool isWardrobeItemWorn(const WardrobeItem& item) {
  return (item.slot == "hat" ? outfit.hat : outfit.eyes) == item.id;
}

Outfit outfitFromValues(const Value& hat, const Value& eyes) {
  return {wornIdFrom(hat, "hat"), wornIdFrom(eyes, "eyes")};
}

void addCoffeeBits(double n) {
  coffeeBits += std::max(n, 0.0);
  // Bits are spent in the shop across worlds, so they are written at once.
  saveProfile();
}

// Nothing can be bought until the shop sells.
void selectWardrobeItem(int) {}
