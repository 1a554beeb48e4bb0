#include "view/menu_screens.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "runtime/lg/font.h"
#include "runtime/lg/graphics.h"
#include "runtime/lg/shapes.h"
#include "runtime/lg/text.h"
#include "runtime/lg/transform.h"
#include "runtime/value/value.h"
#include "view/brew_station.h"
#include "view/decorations.h"
#include "view/fitted_text.h"
#include "view/gloomcap.h"
#include "view/frame_layout.h"
#include "view/ingredient.h"
#include "view/kept_text.h"
#include "view/letterbox.h"
#include "view/menu_layout.h"
#include "world/drinks.h"
#include "world/noise.h"
#include "world/state.h"
#include "world/story.h"

using lg::FILL;

namespace {

constexpr double TUFT_CELL = 62;
constexpr double DESIGN_CENTRE_X = DESIGN_WIDTH / 2;
// Between a shrunk label and either end of its row.
constexpr double SHRUNK_LABEL_INSET = 6;
constexpr double TITLE_NOTICE_TOP = 128;
constexpr double TITLE_NOTICE_PAD = 8;
constexpr MenuRowStyle MENU_BUTTONS{{LIT_BUTTON, {1, 1, 1, 0.12f}, 10}, 20, 24};

// The menu screens' hero: no outfit and the default cap, facing the player.
void drawPlainHero(double x, double y, double scale, double animPhase, bool moving) {
  lg::push();
  lg::translate(x, y);
  lg::scale(scale, scale);
  drawGloomcap(0, 0, animPhase, moving, "", std::nullopt, "", "", std::nullopt, false);
  lg::pop();
}

void drawTufts() {
  lg::setLineWidth(2);
  lg::setColor(0.18f, 0.38f, 0.22f, 1);
  int firstRow = int(std::floor(-letterboxOffsetY / TUFT_CELL));
  int lastRow = int(std::ceil((virtualHeight - letterboxOffsetY) / TUFT_CELL));
  int firstColumn = int(std::floor(-letterboxOffsetX / TUFT_CELL));
  int lastColumn = int(std::ceil((virtualWidth - letterboxOffsetX) / TUFT_CELL));
  for (int j = firstRow; j <= lastRow; j++) {
    for (int i = firstColumn; i <= lastColumn; i++) {
      double n = hashNoise2(i, j);
      if (n <= 0.35) continue;
      double x = TUFT_CELL * i + 50 * n;
      double y = TUFT_CELL * j + 50 * hashNoise2(j, i);
      lg::line(x, y, x - 3, y - 8);
      lg::line(x, y, x + 3, y - 9);
    }
  }
}

// On wide or tall windows the drinks move out with the screen edges.
void drawFloatingDrinks() {
  double t = playClock;
  for (const MenuDecoration& row : menuDecorations) {
    double x = row.x < DESIGN_CENTRE_X ? row.x - letterboxOffsetX : row.x + letterboxOffsetX;
    double y = row.y + 8 * std::sin(1.5 * t + row.phase);
    // The size field holds the icon's quality shade.
    drawIngredient(row.kind, x, y, row.size, 1.4, 0);
    drawAromaWisps(x, row.kind == "matcha" ? y - 8 : y, 2, drinkFamilyRecord(row.kind).aromaColour);
  }
}

// Under the title and over the hero's cap, one line for each damaged file, each kept to
// the design area's width, on a plate that keeps it readable over the floating drinks.
void drawTitleNotice() {
  if (titleNotice.empty()) return;
  lg::Font& font = *uiFont(14);
  // Rows a little apart, so that no descender of one meets the capitals of the next.
  double lineHeight = font.lineHeight() + TITLE_NOTICE_PAD / 2;
  double widest = 0;
  for (const std::string& line : titleNotice) widest = std::max(widest, double(font.getWidth(line)));
  double plateWidth = std::min(widest + 2 * TITLE_NOTICE_PAD, DESIGN_WIDTH);
  lg::setColor(0, 0, 0, 0.8f);
  lg::roundedRectangle(FILL, float(DESIGN_CENTRE_X - plateWidth / 2), float(TITLE_NOTICE_TOP - TITLE_NOTICE_PAD / 2),
                       float(plateWidth), float(lineHeight * double(titleNotice.size()) + TITLE_NOTICE_PAD), 8, 8);
  lg::setColor(1, 0.75f, 0.45f, 1);
  for (size_t i = 0; i < titleNotice.size(); i++) {
    printFitted(titleNotice[i], 14, 0, TITLE_NOTICE_TOP + lineHeight * double(i), DESIGN_WIDTH, 1);
  }
}

}  // namespace

void printCentred(std::string_view text, double y) { lg::printWrapped(text, 0, y, DESIGN_WIDTH, 1); }

// The whole virtual screen, whose top-left corner lies at minus the design area's offsets.
void drawVeil(double alpha) {
  lg::setColor(0, 0, 0, alpha);
  lg::rectangle(FILL, -letterboxOffsetX, -letterboxOffsetY, virtualWidth, virtualHeight);
}

std::string_view storyFooter(int page, size_t pageCount) {
  return keptText(numberToText(page))
      .append(" / ")
      .append(numberToText(double(pageCount)))
      .append("   |   Enter or click to continue   |   Esc to skip");
}

void drawRowPanel(const Rect& r, bool lit, const RowLook& look) {
  const lg::Colour& fill = lit ? look.lit : look.plain;
  lg::setColor(fill.r, fill.g, fill.b, fill.a);
  lg::roundedRectangle(FILL, r.x, r.y, r.w, r.h, look.radius, look.radius);
}

// A found game's row names its host, and a long name must not wrap out of the button: a
// label wider than its row is shrunk onto one line, kept in from the row's ends so that its
// letters stay off the edge. Every label that fits is drawn as it always was.
void drawMenuRows(MenuRows entries, const MenuRowStyle& style, int firstRow) {
  lg::Font& font = *uiFont(style.fontSize);
  for (size_t k = 0; k < entries.size(); k++) {
    int i = int(k) + firstRow;
    Rect r = menuButtonRect(i);
    drawRowPanel(r, i == menuIndex, style.look);
    lg::setColor(1, 1, 1, 1);
    const std::string& label = entries[k].label;
    double inset = font.getWidth(label) > r.w ? SHRUNK_LABEL_INSET : 0;
    printFitted(label, style.fontSize, r.x + inset, r.y + (r.h - style.textHeight) / 2, r.w - 2 * inset, 1);
  }
}

void drawMenuButtons(MenuRows entries, int firstRow) { drawMenuRows(entries, MENU_BUTTONS, firstRow); }

// Drawn on the window's clear colour, which is the backdrop's base.
void drawMenuBackground() {
  drawTufts();
  lg::setColor(1, 0.95f, 0.6f, 0.07f);
  lg::circle(FILL, 400, 240, 190);
  lg::circle(FILL, 400, 240, 130);
  drawFloatingDrinks();
}

void drawMainMenu(MenuRows menu) {
  double t = playClock;
  drawMenuBackground();
  drawPlainHero(400, 232, 2, 5 * t, true);
  double b = std::sin(2 * t);
  useUiFont(20);
  lg::setColor(0.6f, 0.8f, 1, 1);
  printCentred("~ Blue Gloomcap's ~", 28 + 3 * b);
  useUiFont(60);
  lg::setColor(0, 0, 0, 0.35f);
  lg::printWrapped("LARKSPIRE", 3, 59 + 3 * b, DESIGN_WIDTH, 1);
  lg::setColor(1, 0.93f, 0.7f, 1);
  printCentred("LARKSPIRE", 56 + 3 * b);
  drawTitleNotice();
  drawMenuButtons(menu);
  useUiFont(14);
  lg::setColor(1, 1, 1, 0.55f);
  printCentred("Click a button, or use W/S + Enter  |  Drag the window edges or press F11 for fullscreen", 567);
  lg::setColor(1, 1, 1, 0.7f);
  // Right-aligned 12 units in from the window's right edge and 10 down from its top.
  lg::printWrapped("Release 1.0.0", -letterboxOffsetX, 10 - letterboxOffsetY, virtualWidth - 12, 2);
}

void drawPauseScreen(MenuRows menu) {
  drawVeil(0.72);
  useUiFont(38);
  lg::setColor(1, 1, 1, 1);
  printCentred("PAUSED", PAUSE_TITLE_TOP);
  drawMenuButtons(menu);
  lg::setColor(1, 1, 1, 0.6f);
  // Under the menu, and above the HUD's message line and right of the chat where they
  // show under the veil, as the frame's layout placed it.
  const Rect& footer = frameLayout.pauseFooter;
  printFitted(PAUSE_FOOTER, 14, footer.x, footer.y, footer.w, 1);
}

void drawStoryScreen() {
  drawMenuBackground();
  drawVeil(0.55);
  drawPlainHero(400, 150, 1.6, 3 * playClock, false);
  lg::setColor(0, 0, 0, 0.7f);
  lg::roundedRectangle(FILL, 90, 250, 620, 230, 14, 14);
  if (!storyOverlay) return;
  const StoryOverlay& story = *storyOverlay;
  useUiFont(20);
  lg::setColor(1, 1, 1, 1);
  if (story.page >= 1 && size_t(story.page) <= story.pages.size())
    lg::printWrapped(story.pages[size_t(story.page - 1)], 120, 280, 560, 1);
  useUiFont(14);
  lg::setColor(1, 1, 1, 0.6f);
  printCentred(storyFooter(story.page, story.pages.size()), 495);
}

void drawHowToScreen(MenuRows menu) {
  drawMenuBackground();
  lg::setColor(0, 0, 0, 0.65f);
  lg::roundedRectangle(FILL, 90, 40, 620, 460, 14, 14);
  useUiFont(38);
  lg::setColor(1, 0.93f, 0.7f, 1);
  printCentred("HOW TO PLAY", 55);
  useUiFont(14);
  for (size_t k = 0; k < HOWTO_LINES.size(); k++) {
    lg::setColor(1, 1, 1, k < 2 ? 1 : 0.85f);
    lg::printWrapped(HOWTO_LINES[k], 110, 125 + 26 * double(k), 580, 1);
  }
  drawMenuButtons(menu);
}
