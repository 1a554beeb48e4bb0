#pragma once
// The profile file: settings, unlocked achievements and the shop state.

void loadProfile();
void saveProfile();
