#pragma once
// Berries: picking them from ripe bushes and eating them from the backpack.

#include "world/records.h"

// A berry bush is ripe from its ripe time on.
bool isBushRipe(const Bush& bush);
// Picks the berries of the nearest ripe bush in reach; whether the action key was used.
bool pickBerries();
// Eats the berries of a 1-based backpack slot; any other slot does nothing.
void eatBerries(int slot);
