/*
 * Turns a row number, with a step or a pointer position, into a changed setting. Stepping and
 * dragging look the row up first and do nothing without one. A slider or toggle changes in memory
 * at once and raises profileDirty, which leaves the writing to the frame update's delayed save.
 */
#include "app/settings.h"

#include <algorithm>
#include <cmath>

#include "coop/chat.h"
#include "runtime/window/window.h"
#include "view/menu_layout.h"
#include "view/sound/playback.h"
#include "world/cap_colours.h"
#include "world/state.h"

namespace {

const SettingsRow* settingsRow(int i) {
  if (i < 1 || i > int(SETTINGS_ROWS.size())) return nullptr;
  return &SETTINGS_ROWS[size_t(i - 1)];
}

}  // namespace

void adjustSetting(int i, int step) {
  const SettingsRow* row = settingsRow(i);
  if (!row) return;
  if (row->kind == "slider") {
    // A slider at 0.33 stepped up gives 0.43, which rounds to 0.4.
    double& value = settingRef(row->key);
    // Rounded to tenths, so a value between steps lands on the grid.
    double v = std::floor((value + step * 0.1) * 10 + 0.5) / 10;
    value = std::max(std::min(v, SLIDER_TOP), row->min);
    applyMasterVolume();
    profileDirty = true;
    playSound("click", 0.6, 1);
  } else if (row->kind == "toggle") {
    bool& on = toggleRef(row->key);
    on = !on;
    profileDirty = true;
    playSound("click", 0.7, 1);
  } else if (row->kind == "color") {
    cycleCapColour(step);
    playSound("click", 0.7, 1);
  }
}

void dragSlider(int i, double x) {
  // The row must be a slider, as its kind is not checked here.
  const SettingsRow* row = settingsRow(i);
  if (!row) return;
  double t = std::clamp((x - SETTINGS_CONTROL_X) / SETTINGS_CONTROL_WIDTH, 0.0, 1.0);
  // With a minimum of 0.3, t = 0.31 gives 0.517, which rounds to 0.5.
  double v = std::floor(((SLIDER_TOP - row->min) * t + row->min) * 20 + 0.5) / 20;
  settingRef(row->key) = std::max(v, row->min);
  applyMasterVolume();
  profileDirty = true;
}

void beginNameEdit() {
  editingName = true;
  nameEditBuffer = playerName;
  nameEditOpenedAt = playClock;
  playSound("click", 0.8, 1);
}

void toggleFullscreen() { setFullscreen(!isFullscreen()); }
