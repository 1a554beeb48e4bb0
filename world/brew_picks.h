#pragma once
// Picking up to three backpack items for the next brew.

#include <memory>
#include <vector>

#include "world/records.h"

void toggleBrewPick(int slot);
std::vector<std::shared_ptr<Item>> brewPicks();
void clearBrewPicks();
