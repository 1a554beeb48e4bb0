#pragma once
// The keys of the play screen and of the screens without a menu.

#include <string>

// Pauses over the current screen and saves at once.
void pauseGame();
// A key on a screen without a menu; any state not named there behaves like play.
void handleScreenKey(const std::string& name);
