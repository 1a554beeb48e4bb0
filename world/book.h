#pragma once
// The recipe book: per recipe the best quality brewed and, per grade, how often that
// grade was brewed and its best quality. Saved with the game as "book".

#include <map>
#include <string>
#include <string_view>
#include <vector>

struct GradeStat {
  double n = 0;     // brews of the recipe that got this grade
  double best = 0;  // best quality among them
};

struct RecipeEntry {
  double best = 0;                  // best quality ever brewed for the recipe
  std::map<int, GradeStat> grades;  // grades 1..5 brewed so far
};

// A brew of at least this quality is legendary.
inline constexpr double LEGEND_QUALITY = 90;

// By recipe name: "coffee", "matcha", "tea" or "blossom".
extern std::map<std::string, RecipeEntry> recipeBook;

// Whether the recipe was ever brewed, whatever its quality.
bool inBook(std::string_view name);

// Records a brew of the recipe with quality 0..100: updates the book, lastBrewNewGrade,
// lastBrewNewBest, noteFound and the story flags; returns the story pages the brew
// unlocked, in milestone order (often none).
std::vector<std::string> recordBrew(const std::string& name, double quality);
