/*
 * Paints the settings menu back to front: backdrop, dark panel, title, status line, then the rows.
 * Each row gets a panel and a label, and its kind then picks the control drawn beside the label.
 * Values come from the shared settings and game state on each call, and the code here only reads
 * them, so a change made elsewhere shows the next time the screen is drawn.
 */
#include "view/settings_screen.h"

#include <cmath>
#include <string>

#include "coop/chat.h"
#include "runtime/lg/graphics.h"
#include "runtime/lg/shapes.h"
#include "runtime/lg/text.h"
#include "runtime/lg/transform.h"
#include "runtime/value/value.h"
#include "runtime/window/window.h"
#include "view/fitted_text.h"
#include "view/gloomcap.h"
#include "view/kept_text.h"
#include "view/letterbox.h"
#include "view/menu_layout.h"
#include "view/menu_screens.h"
#include "world/cap_colours.h"
#include "world/clothes.h"
#include "world/settings_rows.h"
#include "world/state.h"

using lg::FILL;

namespace {

constexpr double PANEL_RIGHT = 720;
// A slider's percentage stands right-aligned between its label and its track: right of
// the track the knob leaves too little of the row for "100%" at the size the others use.
constexpr double VALUE_LEFT = 330;
// Kept clear between the end of the percentage and the start of the track.
constexpr double VALUE_GAP = 16;

// The two buttons whose text follows the state they would change.
std::string_view rowLabel(const SettingsRow& row) {
  if (row.action == "fullscreen") return isFullscreen() ? "Switch to windowed mode" : "Switch to fullscreen";
  if (row.action == "reset") return resetArmed ? "Click again to ERASE everything!" : "Reset whole game";
  return row.label;
}

// The filled part of the track and the knob use the same offset f, so the bar ends under the
// knob's centre; the knob is drawn last to cover that end.
void drawSlider(const SettingsRow& row, double y) {
  double v = settingRef(row.key);
  double f = sliderKnobOffset(row);
  lg::setColor(0, 0, 0, 0.45f);
  lg::roundedRectangle(FILL, SETTINGS_CONTROL_X, y + 11, SETTINGS_CONTROL_WIDTH, 10, 5, 5);
  lg::setColor(1, 0.85f, 0.3f, 1);
  lg::roundedRectangle(FILL, SETTINGS_CONTROL_X, y + 11, f, 10, 5, 5);
  lg::setColor(1, 1, 1, 1);
  lg::circle(FILL, SETTINGS_CONTROL_X + f, y + SLIDER_KNOB_DROP, SLIDER_KNOB_RADIUS);
  lg::setColor(1, 1, 1, 0.9f);
  // Rounds to the nearest whole percent: 0.456 gives floor(45.6 + 0.5) = 46.
  printFitted(keptText(numberToText(std::floor(100 * v + 0.5))).append("%"), 14, VALUE_LEFT, y + 8,
              SETTINGS_CONTROL_X - VALUE_GAP - VALUE_LEFT, 2);
}

void drawToggle(const SettingsRow& row, double y) {
  bool on = toggleRef(row.key);
  if (on)
    lg::setColor(0.16f, 0.47f, 0.23f, 1);
  else
    lg::setColor(0.38f, 0.38f, 0.43f, 1);
  lg::roundedRectangle(FILL, 560, y + 4, 110, 24, 12, 12);
  useUiFont(14);
  lg::setColor(1, 1, 1, 1);
  lg::printWrapped(on ? "ON" : "OFF", 560, y + 7, 110, 1);
}

void drawColourChoice(double y) {
  useUiFont(14);
  lg::setColor(1, 1, 1, 1);
  // The colour index counts from 1, so 1 picks element 0; an index of 0 would wrap to a huge
  // size_t.
  std::string name(CAP_COLOUR_NAMES[size_t(currentCapColourIndex() - 1)]);
  lg::printWrapped("<  " + name + "  >", SETTINGS_CONTROL_X, y + 7, 200, 1);
  lg::push();
  // Moving the origin first and drawing the figure at 0, 0 shrinks it in place. Without the pop
  // afterwards the rows still to come would be moved and shrunk too.
  lg::translate(652, y + 22);
  lg::scale(0.4, 0.4);
  drawGloomcap(0, 0, 5 * playClock, false, "down", currentCapColours(), outfit.hat, outfit.eyes, std::nullopt, false);
  lg::pop();
}

void drawNameField(double y) {
  if (editingName)
    lg::setColor(0, 0, 0, 0.6f);
  else
    lg::setColor(0, 0, 0, 0.35f);
  lg::roundedRectangle(FILL, SETTINGS_CONTROL_X, y + 4, SETTINGS_CONTROL_WIDTH, 24, 6, 6);
  useUiFont(14);
  lg::setColor(1, 1, 1, 1);
  // The cursor blinks once a second.
  bool cursorShown = std::fmod(std::floor(2 * playClock), 2) == 0;
  // With playClock at 3.2, floor(6.4) = 6 is even and the underscore shows; at 3.7, 7 is odd and
  // it is gone.
  std::string text = editingName ? nameEditBuffer + (cursorShown ? "_" : "") : playerName;
  lg::print(text, 430, y + 7);
}

// Rows count from 1, like menuIndex, so the table is read at i - 1.
void drawRow(int i) {
  const SettingsRow& row = SETTINGS_ROWS[size_t(i - 1)];
  Rect r = settingsRowRect(i);
  drawRowPanel(r, i == menuIndex, LIST_ROW);
  useUiFont(20);
  lg::setColor(1, 1, 1, 1);
  // A button has no separate control, so its label is centred over the whole row.
  if (row.kind == "button") {
    lg::printWrapped(rowLabel(row), r.x, r.y + 4, r.w, 1);
  } else {
    lg::print(rowLabel(row), r.x + 14, r.y + 4);
  }
  // A row has one kind, so at most one of these draws.
  if (row.kind == "slider") drawSlider(row, r.y);
  if (row.kind == "toggle") drawToggle(row, r.y);
  if (row.kind == "color") drawColourChoice(r.y);
  if (row.kind == "name") drawNameField(r.y);
}

// The notice, else what the screen is waiting for, else a failed save; one line at most.
void drawStatusLine() {
  // The messages share one place at y 94, so the branches must stay exclusive.
  useUiFont(14);
  if (!settingsNotice.empty()) {
    lg::setColor(0.5f, 1, 0.6f, 1);
    printCentred(settingsNotice, 94);
  } else if (editingName) {
    lg::setColor(1, 1, 1, 0.8f);
    printCentred("Type your name, then press Enter (Esc to cancel).", 94);
  } else if (lastSaveFailed) {
    lg::setColor(1, 0.5f, 0.5f, 1);
    printCentred("LAST SAVE FAILED!", 94);
  }
}

}  // namespace

void drawSettingsScreen() {
  drawMenuBackground();
  lg::setColor(0, 0, 0, 0.72f);
  lg::roundedRectangle(FILL, 80, 46, PANEL_RIGHT - 80, 540, 14, 14);
  useUiFont(38);
  lg::setColor(1, 0.93f, 0.7f, 1);
  printCentred("SETTINGS", 52);
  drawStatusLine();
  for (int i = 1; i <= int(SETTINGS_ROWS.size()); i++) drawRow(i);
}
