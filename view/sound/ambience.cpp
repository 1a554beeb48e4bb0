#include "view/sound/ambience.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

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

// Each loop's target volume, by its name in the sound bank.
struct LoopTarget {
  std::string_view loop;
  double volume = 0;
};
using LoopTargets = std::array<LoopTarget, 5>;

LoopTargets ambientTargets() {
  LoopTargets targets{{{"fire"}, {"crickets"}, {"birds"}, {"rain"}, {"wind"}}};
  if (!ambienceActive()) return targets;
  const double night = nightDarkness();
  double rain = 0;
  double wind = 0;
  if (currentWeather.kind == "rain") rain = currentWeather.amount;
  if (currentWeather.kind == "wind") wind = currentWeather.amount;
  const bool peaks = currentArea == FROSTY_PEAKS;
  const double distance = distanceBetween(player->x, player->y, CAMPFIRE.x, CAMPFIRE.y);
  targets[0].volume = 0.9 * std::pow(std::max(1 - distance / FIRE_REACH, 0.0), 1.5);
  targets[1].volume = (1 - rain) * night * 0.5 * (peaks ? 0.2 : 1.0);
  targets[2].volume = (1 - night) * (1 - rain) * (1 - 0.6 * wind) * 0.35 * (peaks ? 0.3 : 1.0);
  targets[3].volume = 0.7 * rain;
  targets[4].volume = 0.5 * std::min(wind * 0.8 + (peaks ? 0.25 : 0.05), 1.0);
  return targets;
}

double targetOf(const LoopTargets& targets, std::string_view loop) {
  for (const LoopTarget& target : targets) {
    if (target.loop == loop) return target.volume;
  }
  return 0;
}

}  // namespace

void updateAmbientSounds(double dt) {
  if (!audioReady) return;
  const LoopTargets targets = ambientTargets();
  // Easing in the game's frame, then the mixer ramps each step smoothly across its next buffer.
  const double ease = std::min(3 * dt, 1.0);
  for (const auto& [name, index] : loopVoices) {
    double& current = loopVolumes[name];
    current = (targetOf(targets, name) - current) * ease + current;
    audio::setLoopVolume(index, static_cast<float>(std::min(current * settings.amb, 1.0)));
  }
}
