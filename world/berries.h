#pragma once
// Berries: picking them from ripe bushes and eating them from the backpack.

// Picks the berries of the nearest ripe bush in reach; whether the action key was used.
bool pickBerries();
// Eats the berries of a 1-based backpack slot; any other slot does nothing.
void eatBerries(int slot);
