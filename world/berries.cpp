#include "world/berries.h"

#include <cmath>
#include <memory>

#include "view/messages.h"
#include "view/sound/playback.h"
#include "world/achievements.h"
#include "world/backpack.h"
#include "world/clock.h"
#include "world/places.h"
#include "world/saving.h"
#include "world/state.h"

namespace {

constexpr int BERRY_BUSH = 4;
// A picked bush bears again one day or night phase later on the world clock.
constexpr double REGROW_SECONDS = 600;
constexpr double REACH_PER_SIZE = 20, REACH_BASE = 40;
// Farther than any two points of the world.
constexpr double SEARCH_START = 1000000000;
constexpr double BERRY_QUALITY = 50;
constexpr double FULL_STAMINA = 100;

// The nearest ripe bush in reach of the hero, earliest in the list on a tie.
Bush* nearestRipeBush() {
  Bush* nearest = nullptr;
  double best = SEARCH_START;
  for (Bush& b : bushes) {
    // A bush from a damaged save may lie nowhere or reach everywhere.
    if (!isBushRipe(b) || !isFinitePlace(b.x, b.y) || !std::isfinite(b.s)) continue;
    double d = distanceBetween(b.x, b.y, player->x, player->y);
    if (!(d < b.s * REACH_PER_SIZE + REACH_BASE)) continue;
    if (best > d) {
      nearest = &b;
      best = d;
    }
  }
  return nearest;
}

}  // namespace

bool isBushRipe(const Bush& bush) { return bush.v == BERRY_BUSH && worldClock() >= bush.ripeAt; }

bool pickBerries() {
  if (!player) return false;
  Bush* bush = nearestRipeBush();
  if (!bush) return false;
  if (backpack.size() >= BACKPACK_CAPACITY) {
    showBackpackFullError();
    return true;
  }
  bush->ripeAt = worldClock() + REGROW_SECONDS;
  auto berries = std::make_shared<Item>();
  berries->kind = "berry";
  berries->q = BERRY_QUALITY;
  backpack.push_back(berries);
  if (backpack.size() >= BACKPACK_CAPACITY) stats.packed = true;
  playSound("pickup", 0.8, 1.2);
  showMessage("Picked some berries! Eat them from your backpack, or sell them to Uncle Vezuv.");
  saveGame();
  checkAchievements();
  return true;
}

void eatBerries(int slot) {
  if (slot < 1 || slot > int(backpack.size()) || !player) return;
  auto item = backpack.begin() + (slot - 1);
  if ((*item)->kind != "berry") return;
  backpack.erase(item);
  player->stamina = FULL_STAMINA;
  player->tired = false;
  playSound("pickup", 0.8, 1.3);
  showMessage("Blue Gloomcap eats the berries. Yum! Stamina refilled.");
  saveGame();
}
