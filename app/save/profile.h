#pragma once
// The profile file: what belongs to the player rather than to one world, the settings,
// the unlocked achievements and the clothes-shop state. Read once at start-up; written
// on demand, with a fall-back to the per-user folder that is never reported.

#include "world/saving.h"

// Reads the profile into the settings, the achievements and the shop state; whatever is
// missing or of the wrong kind keeps its current value, one entry at a time.
void loadProfile();
