#pragma once
// What the frame shows, by game state: a full-screen menu state draws its one screen in
// the design area; every other state draws the world, the HUD, its overlays and the
// achievement toasts.

#include <string_view>

void drawCurrentScreen();
// The screen of a full-screen state, or null when the state shows the world.
using ScreenDraw = void (*)();
ScreenDraw fullScreenFor(std::string_view state);
