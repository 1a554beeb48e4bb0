#pragma once
// The brew picks: the backpack items chosen for the next brew, kept in their sel fields.

#include <memory>

#include "world/records.h"

// Makes the item the next pick when the pick rules allow it; answers whether it did.
bool tryAddBrewPick(const std::shared_ptr<Item>& item);
