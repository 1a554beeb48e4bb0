#include "view/world_view.h"

#include <cmath>
#include <memory>
#include <optional>

#include "runtime/lg/graphics.h"
#include "runtime/lg/shapes.h"
#include "runtime/lg/transform.h"
#include "view/brew_station.h"
#include "view/gloomcap.h"
#include "view/ground.h"
#include "view/frame_layout.h"
#include "view/ingredient.h"
#include "view/landmarks.h"
#include "view/letterbox.h"
#include "view/night.h"
#include "view/plants.h"
#include "view/weather_view.h"
#include "world/areas.h"
#include "world/backpack.h"
#include "world/berries.h"
#include "world/cap_colours.h"
#include "world/clothes.h"
#include "world/drinks.h"
#include "world/places.h"
#include "world/state.h"
#include "world/weather.h"

using lg::FILL;

std::vector<FireflyLight> fireflyLights;

namespace {

constexpr double HIDDEN_SHOWN_WITHIN = 110;
constexpr double TRUE_COLOUR_WITHIN = 70;
constexpr double PLAIN_SHADE = 50;
constexpr double LEGENDARY_GLOW_WITHIN = 170;
constexpr double FOG_HIDES_BEYOND = 280;
constexpr double CAMPFIRE_STONES_Y = CAMPFIRE.y;
constexpr double FRONT_TREE_ALPHA = 0.4;
constexpr double SEE_THROUGH_TENT_ALPHA = 0.45;

struct NearItem {
  const Item* item;
  double d;  // distance to the hero
};

// Reused every frame, so a steady frame does not allocate.
std::vector<NearItem> nearItems;
std::vector<const Tree*> frontTrees;

// Up close an item shows its own quality colour; from afar every item looks middling.
void drawItems() {
  nearItems.clear();
  for (const auto& item : worldItems) {
    if (!isOnScreen(item->x, item->y, ITEM_MARGIN)) continue;
    double d = distanceBetween(player->x, player->y, item->x, item->y);
    nearItems.push_back({item.get(), d});
    if (item->hidden && d > HIDDEN_SHOWN_WITHIN) continue;
    drawIngredient(item->kind, item->x, item->y, d < TRUE_COLOUR_WITHIN ? item->q : PLAIN_SHADE, 1,
                   flowerVariant(*item));
  }
}

void drawBushes() {
  for (const Bush& bush : bushes) {
    if (isOnScreen(bush.x, bush.y, ITEM_MARGIN)) drawBush(bush, isBushRipe(bush));
  }
}

// A landmark is behind the hero when the hero stands lower on the screen than its base.
void drawLandmarksBehind() {
  if (player->y < STALL.y) return;
  drawShopkeeperStall();
  if (player->y < CAMPFIRE_STONES_Y) return;
  drawCampStones();
  if (player->y < TENT.y) return;
  drawTent(1);
}

void drawLandmarksInFront() {
  if (player->y < STALL.y) drawShopkeeperStall();
  if (player->y < CAMPFIRE_STONES_Y) drawCampStones();
  if (player->y < TENT.y) {
    bool heroInside = std::fabs(player->x - TENT.x) < 62 && player->y > 3585;
    drawTent(heroInside ? SEE_THROUGH_TENT_ALPHA : 1);
  }
}

// Trees at or above the hero's feet are drawn now; the rest wait until after the hero.
void drawTreesBehind(double wind) {
  frontTrees.clear();
  // Room for every tree once, so walking into a thicker wood never grows the list.
  frontTrees.reserve(trees.size());
  for (const Tree& tree : trees) {
    if (!(tree.x > cameraX - 100 && tree.x < cameraX + virtualWidth + 100)) continue;
    if (!(tree.y > cameraY - 10 && tree.y < cameraY + virtualHeight + 170)) continue;
    if (tree.y <= player->y)
      drawTree(tree, 1, wind);
    else
      frontTrees.push_back(&tree);
  }
}

// A front tree whose crown hides the hero turns see-through.
void drawTreesInFront(double wind) {
  for (const Tree* tree : frontTrees) {
    bool hidesHero = tree->s * 48 > std::fabs(player->x - tree->x) && tree->y - tree->s * 150 < player->y;
    drawTree(*tree, hidesHero ? FRONT_TREE_ALPHA : 1, wind);
  }
}

// Legendary items glow near the hero and every shown item gives off wisps by its quality.
void drawItemAuras(double fog) {
  double t = playClock;
  for (const NearItem& near : nearItems) {
    const Item& item = *near.item;
    double d = near.d;
    if (item.hidden && d >= HIDDEN_SHOWN_WITHIN) continue;
    bool plain = !item.hidden && (item.q < LEGENDARY_QUALITY || d >= LEGENDARY_GLOW_WITHIN);
    if (plain && fog > 0.5 && d > FOG_HIDES_BEYOND) continue;
    if (!plain) {
      lg::setColor(1, 0.85f, 0.3f, 0.18 + 0.12 * std::sin(5 * t));
      lg::circle(FILL, item.x, item.y - 4, 22 + 3 * std::sin(4 * t));
    }
    double y = item.y;
    if (item.kind == "matcha") y -= 8;
    // A hidden item sits inside its bush, so its wisps rise from the top of the bush.
    if (item.hidden) y -= 24;
    drawAromaWisps(item.x, y, aromaWispCount(item.q), drinkFamilyRecord(item.kind).aromaColour);
  }
}

void drawHero() {
  drawGloomcap(player->x, player->y, player->walkPhase, player->moving, player->facing, currentCapColours(),
               outfit.hat, outfit.eyes, std::nullopt, false);
  if (lanternOn) drawCarriedLantern(player->x, player->y, player->facing);
}

}  // namespace

// Without a hero there is no place to look at: the cleared backdrop stays.
void drawWorld() {
  if (!player) return;
  double fog = currentWeather.kind == "fog" ? currentWeather.amount : 0;
  double wind = windStrength();

  lg::push();
  lg::translate(float(-std::floor(cameraX)), float(-std::floor(cameraY)));
  drawGround();
  drawItems();
  drawBushes();
  drawBrewStation(frameLayout.stationFamily);
  drawLandmarksBehind();
  drawTreesBehind(wind);
  drawItemAuras(fog);
  drawPeers();
  drawHero();
  drawTreesInFront(wind);
  drawLandmarksInFront();
  lg::pop();

  double d = nightDarkness();
  gatherFireflyLights(d);
  drawMotes();
  drawWeather();
  if (d > 0.01) drawDarkness(d);
  drawBlueFlowerGlow(d);
  drawFireflies();
}
