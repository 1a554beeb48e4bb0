#include "world/blue_flower.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "coop/protocol.h"
#include "world/backpack.h"
#include "world/generation.h"
#include "world/places.h"
#include "world/random.h"
#include "world/state.h"
#include "world/story.h"

namespace {

// The flower hides this far from home at least, and not this close to a landmark.
constexpr double FAR_FROM_HOME = 900;
constexpr double CLEAR_OF_LANDMARKS = 300;
// It sits below the bush it hides in, like the hidden ingredients.
constexpr double BELOW_BUSH = 8;
constexpr double FLOWER_QUALITY = 100;

bool canHideFlower(const Bush& b) {
  return isFinitePlace(b.x, b.y) && distanceBetween(b.x, b.y, HOME.x, HOME.y) > FAR_FROM_HOME &&
         !isNearLandmark(b.x, b.y, CLEAR_OF_LANDMARKS);
}

void placeFlower() {
  std::vector<const Bush*> candidates;
  for (const Bush& b : bushes) {
    if (canHideFlower(b)) candidates.push_back(&b);
  }
  if (candidates.empty()) return;
  const Bush& b = *candidates[size_t(randomInt(1, double(candidates.size()))) - 1];
  auto flower = std::make_shared<Item>();
  flower->kind = "tea";
  flower->x = b.x;
  flower->y = b.y + BELOW_BUSH;
  flower->q = FLOWER_QUALITY;
  flower->hidden = true;
  flower->blue = true;
  worldItems.push_back(flower);
  if (coopRole == "host") announceNewItem(flower);
}

}  // namespace

void updateBlueFlower() {
  // The host rules the shared world; its guests hear of the flower as of any item.
  if (coopRole == "guest") return;
  if (storyFlag("bluefound")) return;
  bool night = timeOfDay.phase == "night";
  auto blue = std::find_if(worldItems.begin(), worldItems.end(), [](const auto& item) { return item->blue; });
  if (blue != worldItems.end()) {
    // Only a flower still hidden in its bush fades with the night; one lying in the open
    // (a damaged save) is left where it is.
    if (night || !(*blue)->hidden) return;
    std::shared_ptr<Item> flower = *blue;
    worldItems.erase(blue);
    if (coopRole == "host" && flower->hasId) broadcastToGuests(messageAboutItem("gone", *flower), false);
    return;
  }
  if (night) placeFlower();
}
