#pragma once
// Drawing the current screen by game state.

void drawCurrentScreen();
