#pragma once
// What the frame shows, by game state: a full-screen menu state draws its one screen in
// the design area; every other state lays out the frame, then draws the world with its
// night, the world's labels, the HUD, its overlays and the achievement toasts. The shell hands in the menu it built for the state, so the screens
// draw exactly the rows the input code hit-tests.

#include <string_view>

#include "world/menu_entry.h"

void drawCurrentScreen(MenuRows menu);
// The screen of a full-screen state, or null when the state shows the world.
using ScreenDraw = void (*)(MenuRows menu);
ScreenDraw fullScreenFor(std::string_view state);
