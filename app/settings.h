#pragma once
// The settings screen's rules: stepping and dragging the settings, starting the name edit,
// and the fullscreen switch.

#include "world/settings_rows.h"

// Row i (1-based) by one step, -1 or +1: a slider by a tenth within [min, 1], a toggle
// flipped, the cap colour cycled; name and button rows do nothing.
void adjustSetting(int i, int step);
// A slider row set from the virtual x of the pointer on its track, in twentieths.
void dragSlider(int i, double x);
// Opens the name field on the name in use.
void beginNameEdit();
void toggleFullscreen();
