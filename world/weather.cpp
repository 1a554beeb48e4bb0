#include "world/weather.h"

#include "world/state.h"

std::vector<Firefly> fireflySwarm;
std::vector<Mote> motes;
std::vector<WeatherDrop> weatherDrops;
std::vector<FogBank> fogBanks;

namespace {

constexpr double CALM_WIND = 0.12;

}  // namespace

// The sky stays clear and nothing drifts until the weather runs.
void updateWeather(double) {}
void updateParticles(double) {}
double walkSpeedFactor() { return 1; }

double windStrength() {
  if (currentWeather.kind == "wind" && currentWeather.amount > CALM_WIND) return currentWeather.amount;
  return CALM_WIND;
}
