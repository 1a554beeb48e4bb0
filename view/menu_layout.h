#pragma once
// Where the menu buttons and the settings rows sit on the 800 by 600 design area. The
// screens draw on these rectangles and the mouse is hit-tested against the same ones.

#include "world/menu_entry.h"

// The button of row i (1-based) in the current state's layout.
Rect menuButtonRect(int i);
// Settings row i, 1-based: 32 units high with 4 units between rows.
Rect settingsRowRect(int i);
