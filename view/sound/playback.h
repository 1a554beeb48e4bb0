#pragma once
// Named one-shot sounds and the master volume, as the rest of the game hears them. Both
// stay silent until the sound bank has opened audio.

#include <string>

// Plays a sound of the bank once at the effects volume times volume (at most 1). An
// unknown name plays nothing.
void playSound(const std::string& name, double volume, double pitch);
// Passes the master volume of the settings to the mixer.
void applyMasterVolume();
