#include "view/coop_screens.h"

#include <cmath>
#include <string>

#include "coop/found_games.h"
#include "coop/session.h"
#include "runtime/lg/graphics.h"
#include "runtime/lg/shapes.h"
#include "runtime/lg/text.h"
#include "view/letterbox.h"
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

// Reused from frame to frame, so a steady frame does not allocate.
std::string screenText;

// Ticks twice a second.
long halfSeconds() { return long(std::floor(2 * playClock)); }

// 0 to 3 dots, one more every half second.
std::string& withWaitingDots(const char* start) { return screenText.assign(start).append(size_t(halfSeconds() % 4), '.'); }

void drawPanel(double height) {
  drawMenuBackground();
  lg::setColor(0, 0, 0, 0.55f);
  lg::roundedRectangle(FILL, 110, 40, 580, height, 14, 14);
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
  lg::printWrapped(coopStatus, 100, y, 600, 1);
}

void drawFindText() {
  useUiFont(14);
  lg::setColor(1, 1, 1, 0.85f);
  if (joiningCoop) {
    lg::printWrapped(withWaitingDots("Connecting"), 140, 125, 520, 1);
  } else if (foundGameList.empty()) {
    lg::printWrapped(withWaitingDots("Looking for games on your home network").append(ASK_TO_HOST), 140, 120, 520, 1);
  } else {
    lg::printWrapped("Games on your home network:", 140, 140, 520, 1);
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
  screenText.assign(addressInput);
  if (halfSeconds() % 2 == 0) screenText += '_';
  lg::setColor(1, 1, 1, 1);
  lg::printWrapped(screenText, 190, 272, 420, 0);
  useUiFont(14);
  lg::setColor(1, 1, 1, 0.65f);
  lg::printWrapped("Enter to join  |  Esc to cancel  |  Ctrl+V to paste", 150, 330, 500, 1);
}

}  // namespace

void drawCoopScreen(MenuRows menu) {
  drawPanel(490);
  drawTitle("CO-OP");
  useUiFont(14);
  lg::setColor(1, 1, 1, 0.9f);
  lg::printWrapped(COOP_INTRO, 140, 122, 520, 1);
  lg::setColor(1, 1, 1, 0.75f);
  lg::printWrapped(COOP_HELP, 140, 172, 520, 1);
  drawMenuButtons(menu);
  drawStatus(480);
}

void drawFindCoopScreen(MenuRows menu) {
  drawPanel(510);
  drawTitle("FIND CO-OP");
  drawFindText();
  drawMenuButtons(menu);
  drawStatus(470);
  if (typingAddress) drawAddressDialog();
}
