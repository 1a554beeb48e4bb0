#include "app/movement.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "coop/chat.h"
#include "runtime/window/keys.h"
#include "view/sound/playback.h"
#include "world/areas.h"
#include "world/backpack.h"
#include "world/clock.h"
#include "world/places.h"
#include "world/random.h"
#include "world/state.h"
#include "world/weather.h"

double lastStepIndex = 0;

namespace {

constexpr double WALK_MIN_X = 30, WALK_MAX_X = 8970;
constexpr double WALK_MIN_Y = 60, WALK_MAX_Y = 6970;
constexpr double FEET_OFFSET = 20;
constexpr double CAMPFIRE_RADIUS = 30;
constexpr double TREE_SEARCH = 45;
constexpr double SPRINT_FACTOR = 1.6, BLUE_TEA_SPRINT_FACTOR = 1.85;
constexpr double SPRINT_DRAIN = 25;
constexpr double REGEN_DELAY = 0.7;
constexpr double REGEN_RATE = 15, COLD_REGEN_RATE = 9;
constexpr double BREATH_BACK_AT = 30;
constexpr double STAMINA_MAX = 100;

void refillStamina(LocalPlayer& p) {
  p.tired = false;
  p.stamina = STAMINA_MAX;
  p.staminaDelay = 0;
}

void regenerateStamina(LocalPlayer& p, double dt) {
  p.staminaDelay -= dt;
  if (p.staminaDelay <= 0) {
    double rate = currentArea == FROSTY_PEAKS ? COLD_REGEN_RATE : REGEN_RATE;
    p.stamina = std::min(STAMINA_MAX, p.stamina + rate * dt);
  }
  if (p.tired && p.stamina >= BREATH_BACK_AT) p.tired = false;
}

// Blue tea keeps the hero fresh; otherwise stamina comes back after the delay.
void restOrRefill(LocalPlayer& p, double dt) {
  if (isBlueTeaActive()) {
    refillStamina(p);
  } else {
    regenerateStamina(p, dt);
  }
}

// This frame's sprint factor, 1 for walking.
double sprintFactor(LocalPlayer& p, double dt) {
  if (!isKeyDown({"lshift", "rshift"}) || p.tired) {
    restOrRefill(p, dt);
    return 1;
  }
  stats.sprint += dt;
  if (isBlueTeaActive()) {
    refillStamina(p);
    return BLUE_TEA_SPRINT_FACTOR;
  }
  p.staminaDelay = REGEN_DELAY;
  p.stamina -= SPRINT_DRAIN * dt;
  if (p.stamina <= 0) {
    // Out of breath: this frame already walks.
    p.tired = true;
    p.stamina = 0;
    return 1;
  }
  return SPRINT_FACTOR;
}

std::string facingFor(double dx, double dy) {
  if (dx != 0 && std::fabs(dx) >= std::fabs(dy)) return dx > 0 ? "right" : "left";
  return dy > 0 ? "down" : "up";
}

double clampTo(double v, double low, double high) { return v >= high ? high : std::max(v, low); }

}  // namespace

void moveHero(double dt) {
  LocalPlayer& p = *player;
  double dx = 0, dy = 0;
  if (!chatTyping) {
    if (isKeyDown({"a", "left"})) dx = -1;
    if (isKeyDown({"d", "right"})) dx += 1;
    bool up = isKeyDown({"w", "up"});
    bool down = isKeyDown({"s", "down"});
    dy = up && !down ? -1 : down && !up ? 1 : 0;
  }
  if (dx == 0 && dy == 0) {
    restOrRefill(p, dt);
    p.moving = false;
    return;
  }
  double factor = sprintFactor(p, dt);
  p.facing = facingFor(dx, dy);
  double v = walkSpeedFactor() * p.speed * factor;
  double len = std::sqrt(dx * dx + dy * dy);
  p.x = clampTo(p.x + dx / len * v * dt, WALK_MIN_X, WALK_MAX_X);
  p.y = clampTo(p.y + dy / len * v * dt, WALK_MIN_Y, WALK_MAX_Y);
  p.moving = true;

  p.walkPhase += v / p.speed * 10 * dt;
  double k = std::floor(p.walkPhase / std::numbers::pi);
  if (k != lastStepIndex) {
    lastStepIndex = k;
    double r = randomUnit();
    playSound("step", factor > 1 ? 0.55 : 0.4, 0.85 + 0.3 * r);
  }
}

void pushHeroOut() {
  LocalPlayer& p = *player;
  Place before{p.x, p.y};
  // Trees are sorted by y; each push moves the feet for the next tree.
  for (const Tree& tree : trees) {
    double feetY = p.y + FEET_OFFSET;
    if (std::fabs(tree.x - p.x) >= TREE_SEARCH || std::fabs(tree.y - feetY) >= TREE_SEARCH) continue;
    double d = distanceBetween(p.x, feetY, tree.x, tree.y);
    double radius = 10 * tree.s + 12;
    if (d > 0.01 && d < radius) {
      p.x += (p.x - tree.x) * (radius - d) / d;
      p.y += (feetY - tree.y) * (radius - d) / d;
    }
  }
  double feetY = p.y + FEET_OFFSET;
  double d = distanceBetween(p.x, feetY, CAMPFIRE.x, CAMPFIRE.y);
  if (d > 0.01 && d < CAMPFIRE_RADIUS) {
    p.x += (p.x - CAMPFIRE.x) * (CAMPFIRE_RADIUS - d) / d;
    p.y += (feetY - CAMPFIRE.y) * (CAMPFIRE_RADIUS - d) / d;
  }
  // The pushes are not held in the walking box, but they never take the hero off the map
  // or to a place that is no number, whatever a save or a host says of a tree: the hero
  // stays in the world it is drawn in and tells the other players about.
  if (!isFinitePlace(p.x, p.y)) {
    p.x = before.x;
    p.y = before.y;
  }
  p.x = std::clamp(p.x, 0.0, WORLD_WIDTH);
  p.y = std::clamp(p.y, 0.0, WORLD_HEIGHT);
}
