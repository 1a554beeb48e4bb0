#pragma once
// The backpack screen's layout.

// The slot 1..9 under a virtual point, or 0.
int backpackSlotAt(double x, double y);
