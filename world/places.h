#pragma once
// The world's size and its fixed places, in world units.

#include <cmath>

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
// Where the hero stands after a night in the tent, just in front of it.
inline constexpr Place WAKE_SPOT{4598, 3721};
inline constexpr Place STALL{1450, 3500};  // the shopkeeper's stall
// He stands behind its counter.
inline constexpr Place SHOPKEEPER_FIGURE{1450, 3466};
// In front of the stall's counter, where the shopkeeper hears the hero.
inline constexpr Place SHOPKEEPER_TALK_POINT{1450, 3560};

// Whether a position is a real point; a damaged save or peer can carry nan or inf.
inline bool isFinitePlace(double x, double y) { return std::isfinite(x) && std::isfinite(y); }
