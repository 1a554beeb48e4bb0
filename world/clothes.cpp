#include "world/clothes.h"

std::set<std::string> ownedWardrobeItems;
Outfit outfit;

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

Outfit outfitFromValues(const Value& hat, const Value& eyes) {
  return {wornIdFrom(hat, "hat"), wornIdFrom(eyes, "eyes")};
}
