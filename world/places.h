#pragma once
// The world's size and its fixed places, in world units.

inline constexpr double WORLD_WIDTH = 9000;
inline constexpr double WORLD_HEIGHT = 7000;

struct Place {
  double x = 0;
  double y = 0;
};

// Home, where the brew station stands, in the middle of area 1.
inline constexpr Place HOME{4500, 3500};
inline constexpr Place HERO_START{4500, 3640};
inline constexpr Place CAMPFIRE{4415, 3660};
inline constexpr Place TENT{4610, 3675};
// The hero sleeps in the tent, and is told so, from nearer than this.
inline constexpr double TENT_REACH = 100;
inline constexpr Place STALL{1450, 3500};  // the shopkeeper's stall
