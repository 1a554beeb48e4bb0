#pragma once
// The recipe book: per recipe the best quality brewed and, per grade, how often that
// grade was brewed and its best quality. Saved with the game as "book".

#include <map>
#include <string>

struct GradeStat {
  double n = 0;     // brews of the recipe that got this grade
  double best = 0;  // best quality among them
};

struct RecipeEntry {
  double best = 0;                  // best quality ever brewed for the recipe
  std::map<int, GradeStat> grades;  // grades 1..5 brewed so far
};

// By recipe name: "coffee", "matcha", "tea" or "blossom".
extern std::map<std::string, RecipeEntry> recipeBook;
