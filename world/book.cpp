/*
 * Keeps the recipe book and turns each brew into story progress. recordBrew updates the entry and
 * its grade first, then tests the milestones against the updated book, so the current brew counts
 * towards them. Pages gather in one list through addStoryOnce, in the order of the tests.
 */
#include "world/book.h"

#include "world/brewing.h"
#include "world/drinks.h"
#include "world/state.h"
#include "world/story.h"

std::map<std::string, RecipeEntry> recipeBook;

namespace {

// The paper note floats in the third flower tea.
constexpr double NOTE_AT_TEA_BREWS = 3;

double brewsOf(const RecipeEntry& entry) {
  double n = 0;
  for (const auto& [grade, stat] : entry.grades) n += stat.n;
  return n;
}

// A recipe that was never brewed fails the test just like one whose best is below 90.
bool everyRecipeLegendary() {
  for (std::string_view name : RECIPE_NAMES) {
    auto entry = recipeBook.find(std::string(name));
    if (entry == recipeBook.end() || entry->second.best < LEGEND_QUALITY) return false;
  }
  return true;
}

}  // namespace

bool inBook(std::string_view name) { return recipeBook.count(std::string(name)) != 0; }

std::vector<std::string> recordBrew(const std::string& name, double quality) {
  RecipeEntry& entry = recipeBook[name];
  int grade = qualityGrade(quality);
  // Must be read before the next line, where operator[] creates the grade and would make it look
  // old.
  lastBrewNewGrade = entry.grades.count(grade) == 0;
  GradeStat& stat = entry.grades[grade];
  stat.n += 1;
  if (quality > stat.best) stat.best = quality;
  // Strictly greater, so equalling the old best is not a new one, nor is a first brew of quality
  // 0.
  lastBrewNewBest = quality > entry.best;
  if (lastBrewNewBest) entry.best = quality;

  std::vector<std::string> pages;
  addStoryOnce(pages, "first", STORY_PAGES.firstBrew);
  if (inBook("coffee") && inBook("matcha") && inBook("tea")) addStoryOnce(pages, "trio", STORY_PAGES.trio);
  if (quality >= LEGEND_QUALITY) addStoryOnce(pages, "legend", STORY_PAGES.legend);
  if (name == "blossom") addStoryOnce(pages, "secret", STORY_PAGES.secret);
  if (name == "tea" && brewsOf(entry) >= NOTE_AT_TEA_BREWS && !storyFlag("note")) {
    noteFound = true;
    addStoryOnce(pages, "note", STORY_PAGES.note);
  }
  if (everyRecipeLegendary()) addStoryOnce(pages, "master", STORY_PAGES.master);
  return pages;
}
