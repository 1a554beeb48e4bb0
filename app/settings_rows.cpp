/*
 * Places the settings rows and looks them up by action; of the operations, only the fullscreen
 * switch does anything here.
 */
#include "app/settings_rows.h"

#include "runtime/window/window.h"

// Row 3 starts at 112 + 72 = 184.
Rect settingsRowRect(int i) { return {110, 112 + 36.0 * (i - 1), 580, 32}; }

int settingsRowIndex(std::string_view action) {
  for (size_t i = 0; i < SETTINGS_ROWS.size(); i++) {
    if (SETTINGS_ROWS[i].action == action) return int(i) + 1;
  }
  return 1;
}

// The settings cannot be changed until their rules exist.
void adjustSetting(int, int) {}
void dragSlider(int, double) {}
void beginNameEdit() {}

void toggleFullscreen() { setFullscreen(!isFullscreen()); }
