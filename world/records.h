#pragma once
// The records the world and the player's progress are made of. They are plain data:
// the rules that change them live in the modules that own each rule.

#include <cstddef>
#include <set>
#include <string>

#include "world/places.h"

// An ingredient or berry, lying in the world or carried in the backpack. Items are held
// through shared owners so that picking up and dropping move the same object.
struct Item {
  std::string kind;  // "coffee", "matcha", "tea" (a flower) or "berry"
  double x = 0;
  double y = 0;  // a hidden ingredient lies 8 units below the bush it hides in
  double q = 0;  // quality 0..100
  bool hidden = false;  // a legendary ingredient tucked into a bush
  int sel = 0;          // place among the brew picks, 1..3; 0 = not picked
  double id = 0;        // world item id handed out by the co-op host
  bool hasId = false;
  bool blue = false;  // the secret blue flower (always kind "tea")
};

// The most items a world holds: a save's world is read up to this many, the co-op host
// takes drops from guests back into its world up to this many, and a guest keeps no more
// than this of what the host sends. An honest world holds a few hundred.
inline constexpr size_t WORLD_ITEMS_LIMIT = 1000;

// The hero on this computer. The defaults are the hero a new world starts with.
struct LocalPlayer {
  double x = HERO_START.x;
  double y = HERO_START.y;
  double speed = 230;  // base walking speed, units per second
  double walkPhase = 0;
  double stamina = 100;  // 0..100
  double staminaDelay = 0;  // seconds before stamina regenerates
  bool moving = false;
  bool tired = false;  // out of breath until stamina is back to 30
  std::string facing;  // "left", "right", "up" or "down"; empty until first moved
};

// The size factors a bush or tree read from a save or a co-op host is kept within. It holds
// every size world generation makes (bushes 0.7 to 1.5, trees 0.7 to 1.3) with room to
// spare; drawing and the push-out from trees grow with the size, and a size far beyond it
// froze the game.
inline constexpr double SMALLEST_PLANT_SIZE = 0.5;
inline constexpr double LARGEST_PLANT_SIZE = 2;

struct Bush {
  double x = 0;
  double y = 0;
  double s = 0;  // size factor, one of BUSH_SIZES
  int v = 0;     // shape variant 1..4; 4 is a berry bush
  double k = 0;  // 0..1 shade and jitter for drawing
  int bi = 0;    // area 1..5 at the bush
  double ripeAt = 0;  // world-clock time the berries are ripe again; not saved
};

struct Tree {
  double x = 0;  // whole numbers
  double y = 0;
  double s = 0;  // scale 0.7..1.3
  int v = 0;     // variant 1..3
  double c = 0;  // 0..1 tint
  int bi = 0;    // area 1..5
};

struct TimeOfDay {
  std::string phase = "day";  // "day" or "night"
  double t = 0;               // seconds into the phase, 0..600
  double day = 1;             // from 1
};

struct WeatherState {
  std::string kind = "clear";  // "clear", "rain", "wind" or "fog"
  double timer = 0;            // seconds spent in this weather
  double duration = 90;        // seconds before the next weather is chosen
  double amount = 0;           // intensity 0..1, faded toward its target
  std::string pending;         // the kind that follows once this one has faded out
};

// The counters behind the achievements, saved as "stats".
struct ProgressStats {
  double hidden = 0;  // hidden ingredients found
  double nights = 0;  // nights slept
  double sprint = 0;  // seconds spent sprinting
  std::set<double> visited;  // area numbers entered
  std::set<std::string> seen;  // weather kinds felt at an intensity above 0.6
  bool owl = false;   // stayed awake through a whole night
  bool lit = false;   // lit the lantern
  bool flyfind = false;  // found a hidden ingredient at night by its firefly lights
  bool packed = false;   // the backpack once held 9 items
};

// The player's settings, kept in the profile file.
struct Settings {
  double master = 0.8;
  double sfx = 0.8;
  double amb = 0.7;
  double dark = 1.0;
  bool weather = true;
  bool fireflies = true;
  bool minimap = true;
  bool hints = true;
  double color = 1;
  std::string name;
};
