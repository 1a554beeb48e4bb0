#include "view/world_view.h"

#include <cmath>
#include <memory>
#include <optional>

#include "runtime/lg/cover.h"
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
// A generated world shows a few dozen plants in view at most, and they seldom overlap
// much: there the cover pass (some half a microsecond a plant) would cost more than the
// shapes it leaves out. It runs from this many plants in view.
constexpr size_t THICK_WOOD = 64;

struct NearItem {
  const Item* item;
  double d;  // distance to the hero
};

// Reused every frame, so a steady frame does not allocate.
std::vector<NearItem> nearItems;
// A plant in view as this frame draws it: its shapes that show, and a tree's crown alpha
// or whether a bush bears berries.
struct ShownTree {
  const Tree* tree;
  double alpha;
  uint32_t showing;
};
struct ShownBush {
  const Bush* bush;
  bool ripe;
  uint32_t showing;
};
// The plants in view in drawing order: the bushes, the trees at or above the hero's feet
// (drawn before the hero) and the rest (after it).
std::vector<ShownBush> shownBushes;
std::vector<ShownTree> behindTrees;
std::vector<ShownTree> frontTrees;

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

// Sorts the plants in view into drawing order. In a thick wood it then works out, from the
// last plant drawn back, which of their shapes the leaves and crowns drawn after them
// wholly cover: most are, and drawing them would only be painted over.
void placePlants(double wind) {
  shownBushes.clear();
  behindTrees.clear();
  frontTrees.clear();
  // Room for every plant once, so walking into a thicker wood never grows the lists.
  shownBushes.reserve(bushes.size());
  behindTrees.reserve(trees.size());
  frontTrees.reserve(trees.size());
  for (const Bush& bush : bushes) {
    if (isOnScreen(bush.x, bush.y, ITEM_MARGIN)) shownBushes.push_back({&bush, isBushRipe(bush), ALL_SHAPES});
  }
  for (const Tree& tree : trees) {
    if (!(tree.x > cameraX - 100 && tree.x < cameraX + virtualWidth + 100)) continue;
    if (!(tree.y > cameraY - 10 && tree.y < cameraY + virtualHeight + 170)) continue;
    if (tree.y <= player->y) {
      behindTrees.push_back({&tree, 1, ALL_SHAPES});
    } else {
      // A front tree whose crown hides the hero turns see-through.
      bool hidesHero = tree.s * 48 > std::fabs(player->x - tree.x) && tree.y - tree.s * 150 < player->y;
      frontTrees.push_back({&tree, hidesHero ? FRONT_TREE_ALPHA : 1, ALL_SHAPES});
    }
  }
  if (shownBushes.size() + behindTrees.size() + frontTrees.size() < THICK_WOOD) return;
  lg::clearCover();
  for (auto* list : {&frontTrees, &behindTrees}) {
    for (auto shown = list->rbegin(); shown != list->rend(); ++shown)
      shown->showing = treeShapesShowing(*shown->tree, shown->alpha, wind);
  }
  for (auto shown = shownBushes.rbegin(); shown != shownBushes.rend(); ++shown)
    shown->showing = bushShapesShowing(*shown->bush, shown->ripe);
}

void drawBushes() {
  for (const ShownBush& shown : shownBushes) drawBush(*shown.bush, shown.ripe, shown.showing);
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

void drawTrees(const std::vector<ShownTree>& list, double wind) {
  for (const ShownTree& shown : list) drawTree(*shown.tree, shown.alpha, wind, shown.showing);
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
  placePlants(wind);
  drawBushes();
  drawBrewStation(frameLayout.stationFamily);
  drawLandmarksBehind();
  drawTrees(behindTrees, wind);
  drawItemAuras(fog);
  drawPeers();
  drawHero();
  drawTrees(frontTrees, wind);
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
