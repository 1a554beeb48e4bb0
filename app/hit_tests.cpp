/*
 * Turns a point of the virtual screen into a 1-based row number, with 0 for a miss, so callers
 * subtract 1 before indexing a list.
 */
#include "app/hit_tests.h"

#include "app/menus.h"
#include "view/menu_layout.h"
#include "world/settings_rows.h"

int menuItemAt(double x, double y) {
  auto entries = menuEntriesForState();
  if (!entries) return 0;
  for (int i = 1; i <= int(entries->size()); i++) {
    if (rectContains(menuButtonRect(i), x, y)) return i;
  }
  return 0;
}

int settingsRowAt(double x, double y) {
  for (int i = 1; i <= int(SETTINGS_ROWS.size()); i++) {
    if (rectContains(settingsRowRect(i), x, y)) return i;
  }
  return 0;
}

bool onSliderControl(int i, double x, double y) {
  if (i < 1 || i > int(SETTINGS_ROWS.size())) return false;
  Rect row = settingsRowRect(i);
  if (!rectContains(row, x, y)) return false;
  if (x >= SETTINGS_CONTROL_X && x <= SETTINGS_CONTROL_X + SETTINGS_CONTROL_WIDTH) return true;
  // The knob is tested as a circle, by squared distance, because at either end of the track part
  // of it reaches past the track.
  double dx = x - (SETTINGS_CONTROL_X + sliderKnobOffset(SETTINGS_ROWS[size_t(i - 1)]));
  double dy = y - (row.y + SLIDER_KNOB_DROP);
  return dx * dx + dy * dy <= SLIDER_KNOB_RADIUS * SLIDER_KNOB_RADIUS;
}
