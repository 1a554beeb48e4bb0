#pragma once
// The settings screen's rules: stepping and dragging the settings, starting the name edit,
// and the fullscreen switch.

#include "world/settings_rows.h"

void adjustSetting(int i, int step);
void dragSlider(int i, double x);
void beginNameEdit();
void toggleFullscreen();
