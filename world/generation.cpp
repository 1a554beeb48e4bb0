/*
 * Builds a forest by drawing positions and traits from the shared generator and rejecting spots
 * that break the distance rules. generateWorld places ingredients first, then the hidden ones with
 * their bushes, then ordinary bushes, and trees last, because trees must keep clear of all the
 * others. Rejected tries use up draws too, so a changed limit or test shifts everything generated
 * after it. spawnIngredient also serves play, where a host announces the new item.
 */
#include "world/generation.h"

#include <cmath>
#include <memory>

#include "coop/protocol.h"
#include "view/messages.h"
#include "world/areas.h"
#include "world/backpack.h"
#include "world/book.h"
#include "world/random.h"
#include "world/saving.h"
#include "world/state.h"
#include "world/story.h"
#include "world/table_sort.h"

namespace {

double distanceToPlace(double x, double y, Place p) { return distanceBetween(x, y, p.x, p.y); }

void placeOrdinaryBush() {
  double x;
  double y;
  do {
    x = randomInt(60, 8940);
    y = randomInt(60, 6940);
  } while (!(distanceToPlace(x, y, HOME) > 220 && !isNearLandmark(x, y, 100)));
  double s = BUSH_SIZES[static_cast<int>(randomInt(1, 4))];
  int v = static_cast<int>(randomInt(1, 4));
  double k = randomUnit();
  bushes.push_back({x, y, s, v, k, areaAt(x, y), 0});
}

// A square test, not a circle: a tree 60 away on both axes blocks the spot although it is about 85
// away.
bool clearOfTrees(double x, double y) {
  for (const Tree& t : trees) {
    if (std::fabs(t.x - x) < 70 && std::fabs(t.y - y) < 70) return false;
  }
  return true;
}

}  // namespace

bool isNearLandmark(double x, double y, double d) {
  return distanceToPlace(x, y, CAMPFIRE) < d || distanceToPlace(x, y, TENT) < d ||
         distanceToPlace(x, y, STALL) < d + 80;
}

void spawnIngredient(const std::string& kind, double x, double y, bool hidden) {
  auto item = std::make_shared<Item>();
  item->kind = kind;
  item->x = x;
  item->y = y;
  // The quality draw comes first for both sorts of item; a hidden one then takes three more draws
  // for its bush.
  double r = randomUnit();
  if (hidden) {
    // Hidden quality is a whole number 93..100: a draw of 0.5 gives 4 + 93 = 97.
    item->q = std::floor(r * 8) + 93;
    item->hidden = true;
    item->y = y + 8;
    double s = BUSH_SIZES[static_cast<int>(randomInt(3, 4))];
    int v = static_cast<int>(randomInt(1, 4));
    double k = randomUnit();
    bushes.push_back({x, y, s, v, k, areaAt(x, y), 0});
  } else {
    // Ordinary quality is a whole number 15..85, so it never reaches the hidden range.
    item->q = std::floor(r * 71) + 15;
  }
  worldItems.push_back(item);
  // A co-op host numbers every new item and tells its guests about it.
  if (coopRole == "host") announceNewItem(item);
}

void spawnRandomIngredient() {
  double x;
  double y;
  for (;;) {
    x = randomInt(80, 8920);
    y = randomInt(80, 6920);
    if (distanceToPlace(x, y, HOME) > 160 && clearOfTrees(x, y) && !isNearLandmark(x, y, 100)) {
      break;
    }
  }
  // The kind is drawn only once the spot is accepted, since it depends on the place.
  spawnIngredient(randomIngredientKindAt(x, y), x, y, false);
}

Place findHiddenSpot(int area) {
  Place spot;
  for (int tries = 0; tries < 5000; tries++) {
    spot.x = randomInt(150, 8850);
    spot.y = randomInt(150, 6850);
    // When no try fits, the loop ends with the last spot drawn, which may lie in another area or
    // nearer home.
    if (distanceToPlace(spot.x, spot.y, HOME) > 2600 && areaAt(spot.x, spot.y) == area) break;
  }
  return spot;
}

bool tryTreeCandidate(std::vector<Tree>& list) {
  double x = randomInt(40, 8960);
  double y = randomInt(120, 6980);
  int a = areaAt(x, y);
  // The order of these tests is fixed by the draws: a candidate too near home is dropped before
  // the density draw, so it uses one draw fewer.
  if (distanceToPlace(x, y, HOME) <= 260) return false;
  // Draws stay below 1, so a density of 1.0 keeps every candidate, while 0.35 keeps about a third.
  if (!(TREE_DENSITY[a] > randomUnit())) return false;
  if (distanceToPlace(x, y, STALL) < 190) return false;
  for (const auto& item : worldItems) {
    if (distanceBetween(x, y, item->x, item->y) < 70) return false;
  }
  for (const Bush& b : bushes) {
    if (distanceBetween(x, y, b.x, b.y) < 70) return false;
  }
  // The spacing test scans every tree kept so far; at 1000 trees this stays cheap.
  for (const Tree& t : list) {
    if (std::fabs(t.x - x) < 55 && std::fabs(t.y - y) < 40) return false;
  }
  // Drawn even where the peaks then override it. The extra draw for firs happens in the peaks
  // alone, because the area is tested first.
  int v = static_cast<int>(randomInt(1, 3));
  // The peaks are mostly firs.
  if (a == FROSTY_PEAKS && randomUnit() < 0.8) v = 2;
  double s = 0.7 + randomUnit() * 0.6;
  double c = randomUnit();
  list.push_back({x, y, s, v, c, a});
  return true;
}

std::vector<Tree> generateTrees() {
  std::vector<Tree> list;
  // Stops at the tree limit or after 16000 tries, so a forest may hold fewer trees than the limit.
  for (int tries = 0; tries < 16000 && list.size() < WORLD_TREES_LIMIT; tries++) tryTreeCandidate(list);
  sortTreesByY(list);
  return list;
}

void sortTreesByY(std::vector<Tree>& list) {
  tableSort(list, 1, static_cast<int>(list.size()),
            [](const Tree& a, const Tree& b) { return a.y < b.y; });
}

void generateWorld() {
  worldItems.clear();
  bushes.clear();
  // The old trees must go before any ingredient is placed, or clearOfTrees would reject spots
  // because of the previous forest.
  trees.clear();
  backpack.clear();
  for (int i = 0; i < 260; i++) spawnRandomIngredient();
  for (const HiddenIngredient& hidden : HIDDEN_INGREDIENTS) {
    int area = hidden.area == 0 ? static_cast<int>(randomInt(2, 5)) : hidden.area;
    Place spot = findHiddenSpot(area);
    spawnIngredient(std::string(hidden.kind), spot.x, spot.y, true);
  }
  for (size_t i = 0; i < ORDINARY_BUSH_COUNT; i++) placeOrdinaryBush();
  // Needs worldItems and bushes complete, as tryTreeCandidate measures against both.
  trees = generateTrees();
  player = LocalPlayer{};
  timeOfDay = TimeOfDay{"day", 0, 1};
  blueTeaEnd = 0;
  banner.reset();
  lanternOn = false;
  stats = ProgressStats{};
  currentWeather = WeatherState{"clear", 0, randomInt(60, 120), 0, ""};
  currentArea = 0;
  lastBrewQuality = 0;
  lastBrewName.clear();
  pendingStoryPages.reset();
  message.clear();
  messageTimer = 0;
}

void startNewForest(NewForestProgress progress) {
  // Must come before the progress is loaded, because it resets stats. It leaves the book, the
  // flags and the brew count alone, so one of the branches below has to settle them.
  generateWorld();
  // A player whose first games were a friend's forest brings the book, the flags and the
  // achievements' progress along into a forest of their own. Starting over never reads the
  // file: the forest it erased may still be there, or an older copy of it in its stead.
  if (progress == NewForestProgress::Kept) {
    loadSavedProgress();
  } else {
    clearProgress();
  }
  gameStarted = true;
  saveGame();
}

void clearProgress() {
  recipeBook.clear();
  storyFlags.clear();
  brewCount = 0;
  stats = ProgressStats{};
}
