#include "world/weather.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "world/areas.h"
#include "world/backpack.h"
#include "world/clock.h"
#include "world/random.h"
#include "world/state.h"

std::vector<Firefly> fireflySwarm;
std::vector<Mote> motes;
std::vector<WeatherDrop> weatherDrops;
std::vector<FogBank> fogBanks;

namespace {

constexpr double CALM_WIND = 0.12;
// The share of the gap to the target amount closed per second.
constexpr double FADE_RATE = 0.5;
// Below this a fading weather counts as gone and the pending one takes over.
constexpr double FADED_OUT = 0.04;
// Above this a weather is strong enough to count as seen.
constexpr double FELT = 0.6;
constexpr double CLEAR_MIN_SECONDS = 90, CLEAR_MAX_SECONDS = 240;
constexpr double WEATHER_MIN_SECONDS = 60, WEATHER_MAX_SECONDS = 150;
constexpr double SWAMP_FOG_CHANCE = 0.5, FOG_CHANCE = 0.25, RAIN_CHANCE = 0.4;
constexpr double SWAMP_WALK = 0.88;
constexpr double RAIN_SLOWDOWN = 0.08;

constexpr size_t FIREFLY_COUNT = 26, MOTE_COUNT = 70, DROP_COUNT = 170, FOG_BANK_COUNT = 9;
// Draws are scaled by this, a little short of a full turn.
constexpr double TURN = 6.28;
constexpr double FIREFLY_STRAY = 650;
constexpr double FIREFLY_MIN_RING = 80, FIREFLY_RING_WIDTH = 480;
constexpr double FIREFLY_WANDER = 5;
// Fireflies flutter less up and down than sideways.
constexpr double FIREFLY_VERTICAL = 0.7;
constexpr double MOTE_WIND = 70;
// A mote is let go this far past the right or bottom edge, or this far above the top, and
// comes back in just off the edge it enters by.
constexpr double MOTE_EXIT = 12, MOTE_EXIT_TOP = -20;
constexpr double MOTE_ENTRY = 10;

// How a mote of one area look moves and how big it is: each value is base + span * a draw.
struct MoteLook {
  double driftBase, driftSpan;
  double fallBase, fallSpan;
  double sizeBase, sizeSpan;
};

// By look 1..4: the woods, petals, leaves, rising spores; index 5 serves snow and any other
// look. Index 0 is never read.
constexpr std::array<MoteLook, 6> MOTE_LOOKS{{
    {},
    {10, 15, 25, 20, 3, 1.5},
    {8, 14, 18, 14, 2.5, 1},
    {10, 20, 35, 20, 4, 1.5},
    {3, 5, -4, 10, 1.5, 1},
    {5, 10, 30, 20, 1.5, 1.5},
}};

// The amount eases toward its target, all the way in one frame of two seconds or more.
void fadeToward(double target, double f) { currentWeather.amount += (target - currentWeather.amount) * f; }

std::string nextWeatherKind() {
  double r = randomUnit();
  double fog = currentArea == MISTY_SWAMP ? SWAMP_FOG_CHANCE : FOG_CHANCE;
  if (r < fog) return "fog";
  if (r < fog + RAIN_CHANCE) return "rain";
  return "wind";
}

void createParticles() {
  fireflySwarm.resize(FIREFLY_COUNT);
  for (Firefly& fly : fireflySwarm) {
    fly.heading = randomUnit() * TURN;
    fly.speed = randomUnit() * 14 + 14;
    fly.glowPhase = randomUnit() * TURN;
    fly.x = fly.y = 0;
    fly.needsPlace = true;
  }
  motes.resize(MOTE_COUNT);
  for (Mote& mote : motes) {
    mote.x = randomUnit() * 1000;
    mote.y = randomUnit() * 700;
    resetMote(mote, 1);
  }
  weatherDrops.resize(DROP_COUNT);
  for (WeatherDrop& drop : weatherDrops) {
    drop.x = randomUnit() * 3000;
    drop.y = randomUnit() * 800;
    drop.depth = randomUnit() * 0.6 + 0.7;
  }
  fogBanks.resize(FOG_BANK_COUNT);
  for (FogBank& bank : fogBanks) {
    bank.x = randomUnit() * 1200;
    bank.y = randomUnit() * 700;
    bank.speed = randomUnit() * 16 + 8;
    bank.size = randomUnit() * 140 + 160;
  }
}

void moveFireflies(double dt) {
  const LocalPlayer& hero = *player;
  for (Firefly& fly : fireflySwarm) {
    if (fly.needsPlace || distanceBetween(fly.x, fly.y, hero.x, hero.y) > FIREFLY_STRAY) {
      fly.needsPlace = false;
      double a = randomUnit() * TURN;
      double radius = randomUnit() * FIREFLY_RING_WIDTH + FIREFLY_MIN_RING;
      fly.x = hero.x + std::cos(a) * radius;
      fly.y = hero.y + std::sin(a) * radius;
    }
    fly.heading += (randomUnit() - 0.5) * dt * FIREFLY_WANDER;
    fly.x += std::cos(fly.heading) * fly.speed * dt;
    fly.y += std::sin(fly.heading) * fly.speed * dt * FIREFLY_VERTICAL;
  }
}

void moveMotes(double dt, double screenWidth, double screenHeight) {
  double wind = windStrength() * MOTE_WIND;
  int look = std::max(currentArea, 1);
  for (Mote& mote : motes) {
    mote.x += (mote.drift + wind) * dt;
    mote.y += mote.fall * dt;
    bool pastRightEdge = mote.x > screenWidth + MOTE_EXIT;
    if (mote.y > screenHeight + MOTE_EXIT || mote.y < MOTE_EXIT_TOP) {
      resetMote(mote, look);
      if (pastRightEdge) {
        mote.x = -MOTE_ENTRY;
        mote.y = randomUnit() * screenHeight;
      } else {
        mote.x = randomUnit() * screenWidth;
        // A rising mote comes back in from below the screen.
        mote.y = mote.fall < 0 ? screenHeight + MOTE_ENTRY : -MOTE_ENTRY;
      }
    } else if (pastRightEdge) {
      resetMote(mote, look);
      mote.x = -MOTE_ENTRY;
      mote.y = randomUnit() * screenHeight;
    } else {
      mote.rot += mote.spin * dt;
    }
  }
}

}  // namespace

void updateWeather(double dt) {
  WeatherState& w = currentWeather;
  if (!settings.weather) {
    w.kind = "clear";
    w.amount = 0;
    w.pending.clear();
    return;
  }
  w.timer += dt;
  double f = std::min(dt * FADE_RATE, 1.0);
  if (!w.pending.empty()) {
    fadeToward(0, f);
  } else if (w.kind == "clear") {
    fadeToward(0, f);
    if (w.timer >= w.duration) w.pending = nextWeatherKind();
  } else {
    fadeToward(1, f);
    if (w.timer >= w.duration) w.pending = "clear";
  }
  if (!w.pending.empty() && w.amount < FADED_OUT) {
    w.kind = w.pending;
    w.pending.clear();
    w.timer = 0;
    w.duration = w.kind == "clear" ? randomInt(CLEAR_MIN_SECONDS, CLEAR_MAX_SECONDS)
                                   : randomInt(WEATHER_MIN_SECONDS, WEATHER_MAX_SECONDS);
  }
  if (w.amount > FELT && w.kind != "clear") stats.seen.insert(w.kind);
}

void updateParticles(double dt, double screenWidth, double screenHeight) {
  if (fireflySwarm.empty()) createParticles();
  // Fireflies gather around the hero; before a game has started there is none.
  if (player) moveFireflies(dt);
  moveMotes(dt, screenWidth, screenHeight);
}

void resetMote(Mote& mote, int look) {
  mote.kind = look;
  mote.rot = randomUnit() * TURN;
  mote.spin = (randomUnit() - 0.5) * 4;
  mote.phase = randomUnit() * TURN;
  double r4 = randomUnit();
  double r5 = randomUnit();
  double r6 = randomUnit();
  const MoteLook& m = MOTE_LOOKS[look >= 1 && look <= 4 ? size_t(look) : 5];
  mote.drift = m.driftBase + r4 * m.driftSpan;
  mote.fall = m.fallBase + r5 * m.fallSpan;
  mote.size = m.sizeBase + r6 * m.sizeSpan;
}

double walkSpeedFactor() {
  double factor = currentArea == MISTY_SWAMP && !isBlueTeaActive() ? SWAMP_WALK : 1;
  if (currentWeather.kind == "rain") factor *= 1 - RAIN_SLOWDOWN * currentWeather.amount;
  return factor;
}

double windStrength() {
  if (currentWeather.kind == "wind" && currentWeather.amount > CALM_WIND) return currentWeather.amount;
  return CALM_WIND;
}
