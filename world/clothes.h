#pragma once
// The clothes shop's table, what the player owns and wears, and the check applied to an
// outfit read from the profile or from a co-op peer.

#include <array>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "runtime/value/value.h"

struct WardrobeItem {
  std::string_view id;  // the key in the profile and on the wire
  std::string_view name;
  std::string_view slot;  // "hat" or "eyes"
  std::string_view description;
  double price;  // in coffee bits
};

// In shop order.
inline constexpr std::array<WardrobeItem, 4> WARDROBE{{
    {"cap", "Basic cap", "hat", "A sporty red cap with a visor.", 100},
    {"glasses", "Glasses", "eyes", "Round glasses for a smart look.", 150},
    {"sunhat", "Sun hat", "hat", "A wide straw hat with a ribbon.", 250},
    {"glasses3d", "3D glasses", "eyes", "Red and blue lenses. Whoa!", 400},
}};

struct Outfit {
  std::string hat;   // id of the worn hat, or empty
  std::string eyes;  // id of the worn eyes item, or empty
};

extern std::set<std::string> ownedWardrobeItems;
extern Outfit outfit;
// The shop's answer to the last choice, shown under its rows.
extern std::string shopMessage;

// Adds n coffee bits (nothing when n is negative) and saves the profile.
void addCoffeeBits(double n);
// Buys, puts on or takes off the item of a 1-based row.
void selectWardrobeItem(int row);

// Whether the outfit wears the row's item in the row's slot.
bool isWardrobeItemWorn(const WardrobeItem& item);
// The first row with the id, or nothing.
std::optional<WardrobeItem> findWardrobeItem(std::string_view id);
// Each slot keeps the value only when it is a text naming a row of that slot.
Outfit outfitFromValues(const Value& hat, const Value& eyes);
