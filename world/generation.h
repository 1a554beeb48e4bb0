#pragma once
// Making a new forest from the generator alone: ingredients, the hidden legendary
// ingredients in their bushes, bushes, trees, a fresh hero, the first morning. Replays
// re-create the same forest from the same generator state, so every draw and its order
// here is part of the game's behaviour.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "world/places.h"
#include "world/records.h"

// Bush size factors by index 1..4; index 0 is never read.
inline constexpr std::array<double, 5> BUSH_SIZES{0, 0.7, 0.95, 1.2, 1.5};
// By area 1..5, the chance that a tree candidate there survives; index 0 is never read.
inline constexpr std::array<double, 6> TREE_DENSITY{0, 1.0, 0.35, 1.0, 0.8, 0.9};

struct HiddenIngredient {
  std::string_view kind;
  int area;  // 0: an area drawn from 2..5
};

// In generation order.
inline constexpr std::array<HiddenIngredient, 7> HIDDEN_INGREDIENTS{{
    {"coffee", 4},
    {"matcha", 3},
    {"tea", 2},
    {"coffee", 5},
    {"matcha", 0},
    {"tea", 0},
    {"coffee", 0},
}};

// A generated forest's ordinary bushes; each hidden ingredient brings one more.
inline constexpr size_t ORDINARY_BUSH_COUNT = 250;
// The most bushes and trees a forest holds. Nothing in play adds a plant, so a world with
// more came from no forest of the game's.
inline constexpr size_t WORLD_BUSHES_LIMIT = ORDINARY_BUSH_COUNT + HIDDEN_INGREDIENTS.size();
inline constexpr size_t WORLD_TREES_LIMIT = 1000;

// Replaces the world and resets the progress a new forest starts without.
void generateWorld();
// What a new forest starts with: no progress, as after the player agreed to start over, or
// the progress the save file keeps without a forest, as a guest keeps it.
enum class NewForestProgress { None, Kept };
// A new game: a generated forest with that progress, the game counted as started and saved.
void startNewForest(NewForestProgress progress);
// Empties the recipe book, the story flags, the brew count and the achievements' counters.
void clearProgress();
// Puts one item into worldItems; a hidden one also gets the bush it hides in.
void spawnIngredient(const std::string& kind, double x, double y, bool hidden);
// One ordinary ingredient of the local kind at a free random spot.
void spawnRandomIngredient();
// Up to WORLD_TREES_LIMIT trees clear of home, the stall, items, bushes and each other, sorted by y.
std::vector<Tree> generateTrees();
// Closer than d to the campfire or the tent, or closer than d + 80 to the stall.
bool isNearLandmark(double x, double y, double d);
void sortTreesByY(std::vector<Tree>& list);

// A spot in the area far from home, in up to 5000 tries; the last try when none fits.
Place findHiddenSpot(int area);
// One tree try: draws a candidate and appends it to list when it survives the tests.
bool tryTreeCandidate(std::vector<Tree>& list);
