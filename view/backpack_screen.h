#pragma once
// The backpack screen: its layout and its drawing.

// The slot 1..9 under a virtual point, or 0.
int backpackSlotAt(double x, double y);
void drawBackpackScreen();
