#include "world/brewing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "coop/protocol.h"
#include "runtime/value/value.h"
#include "view/messages.h"
#include "view/sound/playback.h"
#include "world/achievements.h"
#include "world/book.h"
#include "world/brew_picks.h"
#include "world/clock.h"
#include "world/clothes.h"
#include "world/generation.h"
#include "world/saving.h"
#include "world/state.h"
#include "world/story.h"

namespace {

// The lowest quality of grades 1..4; anything below the last is grade 5.
constexpr std::array<double, 4> GRADE_THRESHOLDS{90, 75, 55, 35};
constexpr double FANFARE_QUALITY = 90;
// The blue tea lasts a whole day and night of world clock, added as two phases.
constexpr double BLUE_TEA_PHASE = 600;

bool anyBlue(const std::vector<std::shared_ptr<Item>>& picks) {
  return std::any_of(picks.begin(), picks.end(), [](const auto& item) { return item->blue; });
}

}  // namespace

int qualityGrade(double quality) {
  for (size_t i = 0; i < GRADE_THRESHOLDS.size(); i++) {
    if (quality >= GRADE_THRESHOLDS[i]) return static_cast<int>(i) + 1;
  }
  return static_cast<int>(GRADE_THRESHOLDS.size()) + 1;
}

void brewPickedIngredients() {
  std::vector<std::shared_ptr<Item>> picks = brewPicks();
  if (picks.empty()) {
    showError("Pick 3 ingredients first! Open your backpack (I) to choose.");
    return;
  }
  if (picks.size() < MAX_BREW_PICKS) {
    showError("You need all " + numberToText(MAX_BREW_PICKS) + " ingredients picked! You have " +
              numberToText(static_cast<double>(picks.size())) + ". (Backpack: I)");
    return;
  }
  std::string recipe = brewPickRecipe();
  if (recipe.empty()) {
    showError("These don't make anything together. Press Q to clear your picks.");
    return;
  }

  double sum = 0;
  for (const auto& item : picks) sum += item->q;
  lastBrewName = recipe;
  noteFound = false;
  lastBrewBlueFlower = false;
  if ((recipe == "tea" || recipe == "blossom") && anyBlue(picks)) {
    lastBrewBlueFlower = true;
    blueTeaEnd = (worldClock() + BLUE_TEA_PHASE) + BLUE_TEA_PHASE;
  }
  // The average, rounded half up, held on the 0..100 scale of the qualities whatever the
  // picks hold (a sum that is no number counts as 0): a brew never pays endless coffee bits
  // or writes an endless best into the book.
  double quality = std::floor(sum / 3 + 0.5);
  lastBrewQuality = quality >= 0 ? std::min(quality, 100.0) : 0;
  brewCount += 1;
  addCoffeeBits(lastBrewQuality);
  pendingStoryPages = recordBrew(lastBrewName, lastBrewQuality);

  // Every ingredient used grows back somewhere; a guest's grow in the host's world.
  for (const auto& item : picks) {
    backpack.erase(std::find(backpack.begin(), backpack.end(), item));
    if (coopRole == "guest") {
      sendToHost(newCoopMessage("regrow"), false);
    } else {
      spawnRandomIngredient();
    }
  }
  gameState = "result";
  playSound("ding", 0.9, 1);
  if (lastBrewQuality >= FANFARE_QUALITY || lastBrewBlueFlower) playSound("fanfare", 0.8, 1);
  saveGame();
  checkAchievements();
}

void closeBrewResult() {
  if (pendingStoryPages && !pendingStoryPages->empty()) {
    std::vector<std::string> pages = std::move(*pendingStoryPages);
    pendingStoryPages.reset();
    showStory(pages, "play");
    return;
  }
  gameState = "play";
}
