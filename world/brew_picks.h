#pragma once
// The brew picks: up to three backpack items chosen for the next brew, in the order they
// were chosen. The choice lives in the items' sel fields, so it is saved with the backpack
// and lost when an item leaves it; the list is derived from the backpack when needed.

#include <memory>
#include <string>
#include <vector>

#include "world/records.h"

inline constexpr int MAX_BREW_PICKS = 3;

// The picked backpack items, in pick order.
std::vector<std::shared_ptr<Item>> brewPicks();
// brewPicks into a list the caller keeps, so drawing them every frame allocates nothing.
void collectBrewPicks(std::vector<std::shared_ptr<Item>>& picks);
// Sorts positions first..last (1-based) of the list by pick order.
void sortBrewPicks(std::vector<std::shared_ptr<Item>>& picks, int first, int last);
// Numbers the remaining picks 1..n, keeping their order.
void renumberBrewPicks();
// "coffee", "matcha", "tea" or "blossom" for the picks as they stand; empty when they
// name no recipe (none yet, mixed kinds, or the unfinished blossom pair).
std::string brewPickRecipe();
// The same for picks already collected, in pick order.
std::string recipeOfPicks(const std::vector<std::shared_ptr<Item>>& picks);
// Makes the item the next pick when the pick rules allow it; answers whether it did.
bool tryAddBrewPick(const std::shared_ptr<Item>& item);
// The picks of a backpack just read from a save. A bag saved without picks offers its
// items to the pick rules in bag order. Otherwise the saved picks stay, less those the
// rules could not have made (a berry, a place outside 1..3, a second item in one place),
// and are numbered 1..n again. Linear in the bag, which a save may make as long as it likes.
void settleLoadedBrewPicks();
// Picks or un-picks the item of a 1-based backpack slot; berries are eaten instead.
void toggleBrewPick(int slot);
// Un-picks everything; the items stay in the backpack.
void clearBrewPicks();
