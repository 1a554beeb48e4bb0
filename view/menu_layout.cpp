/*
 * Turns 1-based row and slot numbers into rectangles, with menuButtonRect choosing by gameState
 * and using the last return for states not named.
 */
#include "view/menu_layout.h"

#include "world/clothes.h"
#include "world/state.h"

Rect menuButtonRect(int i) {
  double k = i - 1;
  if (gameState == "menu") {
    // The title's eight rows with a save must fit where seven sit without one.
    return hasSave ? Rect{290, 284 + 34 * k, 220, 31} : Rect{290, 284 + 40 * k, 220, 36};
  }
  if (gameState == "coop") return {270, 262 + 52 * k, 260, 44};
  if (gameState == "shop") {
    // Rows past the wardrobe's items share the one button below the list.
    return i <= int(WARDROBE.size()) ? Rect{320, 112 + 84 * k, 420, 74} : Rect{290, 494, 220, 44};
  }
  if (gameState == "paused") return {290, 190 + 56 * k, 220, 46};
  if (gameState == "coopfind") return {230, 196 + 52 * k, 340, 44};
  if (gameState == "vezuv") return {360, 380 + 38 * k, 340, 32};
  return {290, 520, 220, 48};
}

Rect settingsRowRect(int i) { return {110, 112 + 36.0 * (i - 1), 580, 32}; }

double sliderKnobOffset(const SettingsRow& row) {
  // 0 at the row's minimum, the full 250 units at SLIDER_TOP.
  return (settingRef(row.key) - row.min) / (SLIDER_TOP - row.min) * SETTINGS_CONTROL_WIDTH;
}

Rect backpackSlotRect(int i) {
  int k = i - 1;
  // Slot 5 gives k = 4, so column 1, row 1: x 298, y 220.
  return {78 + 220.0 * (k % 3), 82 + 138.0 * (k / 3), 205, 124};
}
