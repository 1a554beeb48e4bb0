/*
 * Runs the clothes shop: one row choice buys, puts on or takes off an item, depending on whether
 * it is owned and worn. Bits, owned ids and outfit are shared state, saved to the profile after a
 * change. Outfits from outside pass through outfitFromValues, which drops unknown ids.
 */
#include "world/clothes.h"

#include <algorithm>

#include "view/sound/playback.h"
#include "world/saving.h"
#include "world/state.h"

std::set<std::string> ownedWardrobeItems;
Outfit outfit;
std::string shopMessage;

namespace {

// The slot must match too: "glasses" offered as a hat gives an empty slot.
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

void selectWardrobeItem(int row) {
  if (row < 1 || row > int(WARDROBE.size())) return;
  const WardrobeItem& item = WARDROBE[size_t(row - 1)];
  // A reference into the outfit, so the assignments below change what is worn; the slot's previous
  // item stays owned.
  std::string& slot = item.slot == "hat" ? outfit.hat : outfit.eyes;
  std::string name(item.name);
  bool owned = ownedWardrobeItems.contains(std::string(item.id));
  // The price matters only for an item not yet owned: with 100 bits, the 150-bit glasses are
  // refused as 50 short.
  if (!owned && item.price > coffeeBits) {
    // Nothing changed but the message, so nothing is saved.
    shopMessage = "You need " + numberToText(item.price - coffeeBits) + " more coffee bits. Brew drinks to earn them!";
    playSound("error", 0.7, 1);
    return;
  }
  if (!owned) {
    coffeeBits -= item.price;
    ownedWardrobeItems.insert(std::string(item.id));
    slot = item.id;
    shopMessage = "You bought the " + name + "! You're wearing " + (item.slot == "eyes" ? "them" : "it") + " now.";
    playSound("ach", 0.8, 1);
  } else if (slot == item.id) {
    slot.clear();
    shopMessage = "You took off the " + name + ".";
    playSound("click", 0.8, 1);
  } else {
    slot = item.id;
    shopMessage = "You put on the " + name + ".";
    playSound("click", 0.8, 1);
  }
  saveProfile();
}
