#pragma once
// The backpack: taking items into it and dropping them.

#include <memory>

#include "world/records.h"

// Puts an item into the backpack with its messages and bookkeeping.
void takeIntoBackpack(const std::shared_ptr<Item>& item);
