#pragma once
// Which menu or settings row lies under a point of the virtual screen, on the same
// rectangles the screens draw.

// The 1-based row of the current menu under the point, or 0.
int menuItemAt(double x, double y);
// The 1-based settings row under the point, or 0.
int settingsRowAt(double x, double y);
// Whether the point is on the track of slider row i (the track's width, the row's height)
// or on its knob, so that a press there takes hold of the slider.
bool onSliderControl(int i, double x, double y);
