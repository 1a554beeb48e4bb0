#pragma once
// The brew picks: up to three backpack items chosen for the next brew, kept in their sel fields.

#include <memory>
#include <vector>

#include "world/records.h"

// Makes the item the next pick when the pick rules allow it; answers whether it did.
bool tryAddBrewPick(const std::shared_ptr<Item>& item);
void toggleBrewPick(int slot);
std::vector<std::shared_ptr<Item>> brewPicks();
void clearBrewPicks();
