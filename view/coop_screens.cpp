#include "view/coop_screens.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>

#include "coop/found_games.h"
#include "coop/session.h"
#include "runtime/lg/graphics.h"
#include "runtime/lg/shapes.h"
#include "runtime/lg/text.h"
#include "view/fitted_text.h"
#include "view/letterbox.h"
#include "view/menu_layout.h"
#include "view/menu_screens.h"
#include "world/state.h"

using lg::FILL;

namespace {

constexpr const char* COOP_INTRO =
    "Brew together in the same forest! Everyone plays on their own computer with their own copy of the game.";
constexpr const char* COOP_HELP =
    "Host co-op: opens YOUR forest so your family can join.\n"
    "Find co-op: finds games on your home Wi-Fi, or joins one over the internet by address.\n"
    "Change your gloomcap colour and your name in Settings.";
constexpr const char* ASK_TO_HOST = "\nAsk your family to press Host co-op on their computer.";
constexpr double PANEL_TOP = 40;
// The texts inside the panel wrap in this column.
constexpr double TEXT_X = 140;
constexpr double TEXT_WIDTH = 520;
// The status line keeps this far under the last menu row, and the panel this far under it.
constexpr double STATUS_CLEARANCE = 6;
constexpr double PANEL_CLEARANCE = 10;
// The address being typed and its caret keep to this width in their field.
constexpr double ADDRESS_TEXT_WIDTH = 420;
constexpr std::string_view CARET = "_";

// Reused from frame to frame, so a steady frame does not allocate.
std::string screenText;

// The status line as last measured, and the font it was measured in: it is wrapped to find
// its height when either changes, not every frame. The font is held weakly, so that one
// made anew after a resize never passes for the old.
std::string measuredStatus;
std::weak_ptr<lg::Font> measuredStatusFont;
double measuredStatusHeight = 0;

// Ticks twice a second.
long halfSeconds() { return long(std::floor(2 * playClock)); }

// 0 to 3 dots, one more every half second.
std::string& withWaitingDots(const char* start) { return screenText.assign(start).append(size_t(halfSeconds() % 4), '.'); }

double statusHeight() {
  const std::shared_ptr<lg::Font>& font = uiFont(14);
  bool sameFont = !measuredStatusFont.owner_before(font) && !font.owner_before(measuredStatusFont);
  if (measuredStatus != coopStatus || !sameFont) {
    measuredStatus = coopStatus;
    measuredStatusFont = font;
    measuredStatusHeight = wrappedHeight(*font, coopStatus, TEXT_WIDTH);
  }
  return measuredStatusHeight;
}

// The status line under the menu: at its own place, or lower when the menu's rows reach
// it. Gives its top; the panel of the given bottom grows to hold it.
double placeStatus(double y, size_t rows, double& panelBottom) {
  if (coopStatus.empty()) return y;
  Rect last = menuButtonRect(int(rows));
  y = std::max(y, last.y + last.h + STATUS_CLEARANCE);
  panelBottom = std::max(panelBottom, y + statusHeight() + PANEL_CLEARANCE);
  return y;
}

void drawPanel(double bottom) {
  drawMenuBackground();
  lg::setColor(0, 0, 0, 0.55f);
  lg::roundedRectangle(FILL, 110, PANEL_TOP, 580, bottom - PANEL_TOP, 14, 14);
}

void drawTitle(const char* title) {
  useUiFont(38);
  lg::setColor(1, 0.93f, 0.7f, 1);
  lg::printWrapped(title, 0, 60, DESIGN_WIDTH, 1);
}

void drawStatus(double y) {
  if (coopStatus.empty()) return;
  useUiFont(14);
  lg::setColor(1, 0.8f, 0.45f, 1);
  lg::printWrapped(coopStatus, TEXT_X, y, TEXT_WIDTH, 1);
}

void drawFindText() {
  useUiFont(14);
  lg::setColor(1, 1, 1, 0.85f);
  if (joiningCoop) {
    lg::printWrapped(withWaitingDots("Connecting"), TEXT_X, 125, TEXT_WIDTH, 1);
  } else if (foundGameList.empty()) {
    lg::printWrapped(withWaitingDots("Looking for games on your home network").append(ASK_TO_HOST), TEXT_X, 120,
                     TEXT_WIDTH, 1);
  } else {
    lg::printWrapped("Games on your home network:", TEXT_X, 140, TEXT_WIDTH, 1);
  }
}

void drawAddressDialog() {
  drawVeil(0.8);
  lg::setColor(0.12f, 0.2f, 0.15f, 1);
  lg::roundedRectangle(FILL, 150, 200, 500, 190, 14, 14);
  useUiFont(20);
  lg::setColor(1, 0.93f, 0.7f, 1);
  lg::printWrapped("Host's address", 150, 218, 500, 1);
  lg::setColor(1, 1, 1, 0.12f);
  lg::roundedRectangle(FILL, 180, 262, 440, 44, 8, 8);
  // A long address keeps the field's size and shows its end, where the typing goes, as
  // the chat's line does; the caret's room is kept even while it blinks off, so the text
  // stands still.
  lg::Font& font = *uiFont(20);
  screenText.assign(endThatFits(font, addressInput, ADDRESS_TEXT_WIDTH - font.getWidth(CARET)));
  if (halfSeconds() % 2 == 0) screenText += CARET;
  lg::setColor(1, 1, 1, 1);
  lg::printWrapped(screenText, 190, 272, ADDRESS_TEXT_WIDTH, 0);
  useUiFont(14);
  lg::setColor(1, 1, 1, 0.65f);
  lg::printWrapped("Enter to join  |  Esc to cancel  |  Ctrl+V to paste", 150, 330, 500, 1);
}

}  // namespace

void drawCoopScreen(MenuRows menu) {
  double panelBottom = 530;
  double statusTop = placeStatus(480, menu.size(), panelBottom);
  drawPanel(panelBottom);
  drawTitle("CO-OP");
  useUiFont(14);
  lg::setColor(1, 1, 1, 0.9f);
  lg::printWrapped(COOP_INTRO, TEXT_X, 122, TEXT_WIDTH, 1);
  lg::setColor(1, 1, 1, 0.75f);
  lg::printWrapped(COOP_HELP, TEXT_X, 172, TEXT_WIDTH, 1);
  drawMenuButtons(menu);
  drawStatus(statusTop);
}

void drawFindCoopScreen(MenuRows menu) {
  double panelBottom = 550;
  double statusTop = placeStatus(470, menu.size(), panelBottom);
  drawPanel(panelBottom);
  drawTitle("FIND CO-OP");
  drawFindText();
  drawMenuButtons(menu);
  drawStatus(statusTop);
  if (typingAddress) drawAddressDialog();
}
