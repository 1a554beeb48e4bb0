/*
 * Runs the tests of a constant table against the shared progress state: counters in stats, story
 * flags, the recipe book and the brew count. checkAchievements walks the table, and a locked row
 * whose test holds is marked in unlockedAchievements, queued as a toast, announced by sound and
 * saved to the profile. Tests run only inside that walk, so progress made after one call waits for
 * the next. The unlock queries read the stored marks and never rerun a test.
 */
#include "world/achievements.h"

#include <algorithm>
#include <cmath>

#include "runtime/value/value.h"
#include "view/sound/playback.h"
#include "world/book.h"
#include "world/drinks.h"
#include "world/saving.h"
#include "world/state.h"
#include "world/story.h"

std::vector<AchievementToast> achievementToasts;

namespace {

constexpr std::array<std::string_view, 3> COUNTED_WEATHERS{"rain", "fog", "wind"};

// Looks up the names in RECIPE_NAMES instead of walking the book, so an entry under another name
// cannot satisfy the test. A best of exactly 90 is enough.
bool anyLegendaryRecipe() {
  for (std::string_view name : RECIPE_NAMES) {
    auto entry = recipeBook.find(std::string(name));
    if (entry != recipeBook.end() && entry->second.best >= LEGEND_QUALITY) return true;
  }
  return false;
}

// The counters may come from a damaged save, so they stay doubles all the way into the
// text: "nan" or "1e+300" is shown as it is, and nothing is converted to an int.
std::string outOf(double count, const char* total) { return numberToText(count) + "/" + total; }

}  // namespace

// Row order decides the order of toasts when one check unlocks several. The lambdas capture
// nothing, which is what lets them convert to plain function pointers. Sprint progress is capped,
// then floored: 59.9 seconds reads as 59, so the text does not show 60 while the test still fails.
const std::array<Achievement, ACHIEVEMENT_COUNT> ACH{{
    {"first", "First Sip", "Brew your first drink.", [] { return brewCount >= 1; }, nullptr},
    {"trio", "Triple Threat", "Brew coffee, matcha and flower tea.",
     [] { return inBook("coffee") && inBook("matcha") && inBook("tea"); }, nullptr},
    {"legend", "Legendary", "Brew a drink with 90+ quality.", anyLegendaryRecipe, nullptr},
    {"secret", "Secret Sipper", "Discover the secret blossom latte.", [] { return inBook("blossom"); }, nullptr},
    {"master", "Master Brewer", "Get a 90+ in every drink in your recipe book.", [] { return storyFlag("master"); },
     nullptr},
    {"hid1", "Bush Whisperer", "Find your first hidden ingredient.", [] { return stats.hidden >= 1; }, nullptr},
    {"hid7", "Treasure Hunter", "Find all 7 hidden ingredients.", [] { return stats.hidden >= 7; },
     [] { return outOf(stats.hidden, "7"); }},
    {"fly", "Firefly Friend", "Find a hidden ingredient at night, guided by the fireflies.",
     [] { return stats.flyfind; }, nullptr},
    {"sleep5", "Sleepyhead", "Sleep 5 nights in your tent.", [] { return stats.nights >= 5; },
     [] { return outOf(std::min(stats.nights, 5.0), "5"); }},
    {"owl", "Night Owl", "Stay awake all night until dawn.", [] { return stats.owl; }, nullptr},
    {"lantern", "Light in the Dark", "Light your lantern.", [] { return stats.lit; }, nullptr},
    {"sprint", "Marathon Gloomcap", "Sprint for 60 seconds in total.", [] { return stats.sprint >= 60; },
     [] { return outOf(std::floor(std::min(stats.sprint, 60.0)), "60 s"); }},
    {"explore", "Explorer", "Visit all 5 areas of the world.", [] { return stats.visited.size() > 4; },
     [] { return outOf(double(stats.visited.size()), "5"); }},
    {"weather", "Rain or Shine", "Experience rain, fog and wind.", [] { return countWeatherKindsSeen() >= 3; },
     [] { return outOf(countWeatherKindsSeen(), "3"); }},
    {"pack", "Pack Rat", "Fill your backpack to the top (9 items).", [] { return stats.packed; }, nullptr},
    {"proven", "Proven Wrong", "Show Uncle Vezuv the blue flower he swears is made up.",
     [] { return storyFlag("provenwrong"); }, nullptr},
}};

// Counts over the fixed list, so the result stays within 0..3 whatever stats.seen holds: rain, fog
// and one unlisted kind give 2.
int countWeatherKindsSeen() {
  return int(std::count_if(COUNTED_WEATHERS.begin(), COUNTED_WEATHERS.end(),
                           [](std::string_view kind) { return stats.seen.contains(std::string(kind)); }));
}

bool isAchievementUnlocked(std::string_view id) {
  // find leaves the map unchanged for an unknown id, where operator[] would add an entry.
  auto entry = unlockedAchievements.find(std::string(id));
  return entry != unlockedAchievements.end() && entry->second;
}

int countUnlockedAchievements() {
  return int(
      std::count_if(ACH.begin(), ACH.end(), [](const Achievement& row) { return isAchievementUnlocked(row.id); }));
}

void checkAchievements() {
  for (const Achievement& row : ACH) {
    if (isAchievementUnlocked(row.id) || !row.done()) continue;
    // Marked before the save so that the profile written below includes this unlock, and so the
    // next check skips the row even if its test still holds.
    unlockedAchievements[std::string(row.id)] = true;
    // timeLeft is not given, so it takes its default and the toast starts with the full
    // TOAST_TIME.
    achievementToasts.push_back({std::string(row.name), std::string(row.description)});
    playSound("ach", 0.9, 1);
    saveProfile();
  }
}
