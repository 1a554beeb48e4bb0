#pragma once
// The backpack: taking items into it and dropping them.

#include <memory>

#include "world/records.h"

// Puts an item into the backpack with its messages and bookkeeping.
void takeIntoBackpack(const std::shared_ptr<Item>& item);
// Takes the nearest item in reach, else the berries of the nearest ripe bush; whether it did.
bool interactPickUp();
// Drops the item of a 1-based slot; a slot beyond the items carried does nothing.
void dropFromBackpack(int slot);
double distanceBetween(double x1, double y1, double x2, double y2);
