#pragma once
// The weather and the ambient particles: fireflies around the hero in world units, and
// the motes, weather drops and fog banks of the screen, in virtual-screen units.

#include <array>
#include <string_view>
#include <vector>

// Every kind the weather can be.
inline constexpr std::array<std::string_view, 4> WEATHER_KINDS{"clear", "rain", "wind", "fog"};

struct Firefly {
  double x = 0;  // world position
  double y = 0;
  double heading = 0;    // direction of flight, radians
  double speed = 0;      // units per second
  double glowPhase = 0;  // radians, the twinkle offset of its light
  bool needsPlace = false;  // to be placed near the hero on the next update
};

// A small thing drifting over the screen; its look and motion follow its kind.
struct Mote {
  double x = 0;
  double y = 0;
  double rot = 0;    // radians
  double spin = 0;   // radians per second
  double phase = 0;  // radians
  double drift = 0;  // sideways speed, units per second
  double fall = 0;   // downward speed; negative rises
  double size = 0;
  int kind = 0;  // the area look 1..5 it was last reset for
};

struct WeatherDrop {
  double x = 0;  // 0..3000
  double y = 0;  // 0..800
  double depth = 0;  // 0.7..1.3
};

struct FogBank {
  double x = 0;  // 0..1200
  double y = 0;  // 0..700
  double speed = 0;  // 8..24
  double size = 0;   // 160..300
};

// Empty until the particles first run.
extern std::vector<Firefly> fireflySwarm;
extern std::vector<Mote> motes;
extern std::vector<WeatherDrop> weatherDrops;
extern std::vector<FogBank> fogBanks;

// Fades the weather toward its kind's strength and moves on to the next kind when due.
void updateWeather(double dt);
// Creates the particles on first use, then moves the fireflies and the motes. The motes
// live on the virtual screen, whose size the view owns, so the caller passes it.
void updateParticles(double dt, double screenWidth, double screenHeight);
// Gives a mote a new motion and size for an area look 1..5 (any other look drifts like
// snow); six draws whatever the look. The caller places it.
void resetMote(Mote& mote, int look);
// How much the swamp and the rain slow walking: at most 1.
double walkSpeedFactor();
// How hard the wind blows for drifting motes and swaying trees: never below the calm 0.12.
double windStrength();
