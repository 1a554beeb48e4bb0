#pragma once
// The settings screen.

void drawSettingsScreen();
