#include "view/sound/ambience.h"

#include <algorithm>
#include <cmath>

#include "runtime/audio/sound.h"
#include "view/sound/bank.h"
#include "world/areas.h"
#include "world/backpack.h"
#include "world/places.h"
#include "world/state.h"

std::map<std::string, double> loopVolumes;

namespace {

// The states in which the forest is around the hero; menus and overlays fade it out.
constexpr const char* AMBIENT_STATES[] = {"play", "pack", "book", "result", "sleep"};

// The cold peaks have few creatures and a stronger constant breeze.
// Beyond this many units from the campfire its crackle is silent.
constexpr double FIRE_REACH = 450;

bool ambienceActive() {
  return player && std::find(std::begin(AMBIENT_STATES), std::end(AMBIENT_STATES), gameState) != std::end(AMBIENT_STATES);
}

std::map<std::string, double> ambientTargets() {
  std::map<std::string, double> targets = {{"fire", 0}, {"crickets", 0}, {"birds", 0}, {"rain", 0}, {"wind", 0}};
  if (!ambienceActive()) return targets;
  const double night = nightDarkness();
  double rain = 0;
  double wind = 0;
  if (currentWeather.kind == "rain") rain = currentWeather.amount;
  if (currentWeather.kind == "wind") wind = currentWeather.amount;
  const bool peaks = currentArea == FROSTY_PEAKS;
  const double distance = distanceBetween(player->x, player->y, CAMPFIRE.x, CAMPFIRE.y);
  targets["fire"] = 0.9 * std::pow(std::max(1 - distance / FIRE_REACH, 0.0), 1.5);
  targets["crickets"] = (1 - rain) * night * 0.5 * (peaks ? 0.2 : 1.0);
  targets["birds"] = (1 - night) * (1 - rain) * (1 - 0.6 * wind) * 0.35 * (peaks ? 0.3 : 1.0);
  targets["rain"] = 0.7 * rain;
  targets["wind"] = 0.5 * std::min(wind * 0.8 + (peaks ? 0.25 : 0.05), 1.0);
  return targets;
}

}  // namespace

void updateAmbientSounds(double dt) {
  if (!audioReady) return;
  const std::map<std::string, double> targets = ambientTargets();
  // Easing in the game's frame, then the mixer ramps each step smoothly across its next buffer.
  const double ease = std::min(3 * dt, 1.0);
  for (const auto& [name, index] : loopVoices) {
    double& current = loopVolumes[name];
    current = (targets.at(name) - current) * ease + current;
    audio::setLoopVolume(index, static_cast<float>(std::min(current * settings.amb, 1.0)));
  }
}
