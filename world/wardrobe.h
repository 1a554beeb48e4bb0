#pragma once
// The clothes shop: its items and choosing one.

#include <array>
#include <string>
#include <string_view>

struct WardrobeItem {
  std::string_view id;
  std::string_view name;
  std::string_view slot;  // "hat" or "eyes"
  std::string_view description;
  double price = 0;  // coffee bits
};

// In shop order, rows 1..4.
inline constexpr std::array<WardrobeItem, 4> WARDROBE{{
    {"cap", "Basic cap", "hat", "A sporty red cap with a visor.", 100},
    {"glasses", "Glasses", "eyes", "Round glasses for a smart look.", 150},
    {"sunhat", "Sun hat", "hat", "A wide straw hat with a ribbon.", 250},
    {"glasses3d", "3D glasses", "eyes", "Red and blue lenses. Whoa!", 400},
}};

extern std::string shopMessage;

// Buys, puts on or takes off the item of a 1-based row.
void selectWardrobeItem(int row);
