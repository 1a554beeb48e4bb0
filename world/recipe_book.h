#pragma once
// The recipe book: the best quality and grade counts of every recipe brewed.

#include <map>
#include <string>

struct GradeStat {
  double n = 0;
};

struct RecipeEntry {
  double best = 0;
  std::map<int, GradeStat> grades;
};

extern std::map<std::string, RecipeEntry> recipeBook;
