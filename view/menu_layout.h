#pragma once
// Where the menu buttons, the settings rows, the backpack slots and the panels of the
// screens drawn over the world sit on the 800 by 600 design area. The screens draw on
// these rectangles, the mouse is hit-tested against the same ones, and the frame's layout
// knows from them what an open screen covers.

#include "world/menu_entry.h"
#include "world/settings_rows.h"

// The button of row i (1-based) in the current state's layout.
Rect menuButtonRect(int i);
// Settings row i, 1-based: 32 units high with 4 units between rows.
Rect settingsRowRect(int i);
// A settings row's value control starts at this x; a slider's track and the name field
// are this wide.
inline constexpr double SETTINGS_CONTROL_X = 420;
inline constexpr double SETTINGS_CONTROL_WIDTH = 250;
// A slider's round knob, centred this far below its row's top.
inline constexpr double SLIDER_KNOB_RADIUS = 9;
inline constexpr double SLIDER_KNOB_DROP = 16;
// How far along its track a slider row's knob sits, from its setting's value.
double sliderKnobOffset(const SettingsRow& row);
// The panels of the screens drawn over the world.
inline constexpr Rect RECIPE_BOOK_PANEL{30, 20, 740, 560};
inline constexpr Rect BACKPACK_PANEL{30, 20, 740, 560};
inline constexpr Rect SHOPKEEPER_PANEL{60, 290, 680, 300};
// Backpack slot i, 1..9: three columns and three rows, filled row by row.
Rect backpackSlotRect(int i);
