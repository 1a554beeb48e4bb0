#pragma once
// Which menu or settings row lies under a point of the virtual screen, on the same
// rectangles the screens draw.

// The 1-based row of the current menu under the point, or 0.
int menuItemAt(double x, double y);
// The 1-based settings row under the point, or 0.
int settingsRowAt(double x, double y);
