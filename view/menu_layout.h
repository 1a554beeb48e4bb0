#pragma once
// Where the menu buttons, the settings rows and the backpack slots sit on the 800 by 600
// design area. The screens draw on these rectangles and the mouse is hit-tested against
// the same ones.

#include "world/menu_entry.h"

// The button of row i (1-based) in the current state's layout.
Rect menuButtonRect(int i);
// Settings row i, 1-based: 32 units high with 4 units between rows.
Rect settingsRowRect(int i);
// A settings row's value control starts at this x; a slider's track and the name field
// are this wide.
inline constexpr double SETTINGS_CONTROL_X = 420;
inline constexpr double SETTINGS_CONTROL_WIDTH = 250;
// Backpack slot i, 1..9: three columns and three rows, filled row by row.
Rect backpackSlotRect(int i);
