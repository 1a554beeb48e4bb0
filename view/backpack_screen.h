#pragma once
// The backpack screen over the world: the nine slots with their items, the brew picks and
// the cursor, and the hit test of its slots, both on backpackSlotRect (view/menu_layout.h).

#include "world/menu_entry.h"

// The slot 1..9 whose rectangle holds the design-area point, edges included, or 0.
int backpackSlotAt(double x, double y);
void drawBackpackScreen();
