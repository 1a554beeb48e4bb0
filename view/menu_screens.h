#pragma once
// The menu screens' shared pieces (the UI fonts by index, centred text, the veil, the
// column of menu buttons and the grass-and-drinks backdrop) and the screens built from
// them: the title menu, the pause overlay, the story pages and the how-to page. All in
// design-area coordinates.

#include <array>
#include <string>
#include <string_view>

#include "runtime/lg/graphics.h"
#include "world/menu_entry.h"

// Lines 3 and 7 are blank but keep their slots.
inline constexpr std::array<std::string_view, 14> HOWTO_LINES{
    "Explore the huge forest, gather 3 ingredients, then",
    "brew them at the Brew Station in the middle of the map!",
    "",
    "WASD / Arrows  -  move   |   Shift  -  sprint (uses stamina!)",
    "E / Space  -  pick up, brew   |   I  -  backpack (holds 9 items)",
    "Q  -  clear picks   |   B  -  recipes   |   L  -  lantern (night only)   |   Esc  -  pause",
    "",
    "More aroma wisps = better ingredient. Get close to see its quality.",
    "The very BEST ones are hidden far from home... check the bushes!",
    "Pick 3 to brew. Kinds usually can't mix... but one secret recipe exists.",
    "Every 10 minutes night falls (very dark!). Sleep in your tent with E,",
    "or wait 10 more minutes for dawn. The campfire lights up the camp.",
    "Progress autosaves to a file next to the game (Settings can reset it).",
    "Tab - achievements  |  F11 - fullscreen  |  5 areas, weather and fireflies to discover!",
};

// Text centred across the whole design area's width, its top at y.
void printCentred(std::string_view text, double y);
// Dims the whole window, whatever its shape, from design-area coordinates.
void drawVeil(double alpha);
// The panel of a list row: its fill when it is the selected row and otherwise, and its
// corners.
struct RowLook {
  lg::Colour lit;
  lg::Colour plain;
  float radius;
};
// The selected row of the shop and the settings.
inline constexpr RowLook LIST_ROW{{0.1f, 0.25f, 0.68f, 0.9f}, {1, 1, 1, 0.08f}, 8};
// The lit button of the menus and of the shopkeeper's list: a blue deep enough that its
// white label reads at 5:1.
inline constexpr lg::Colour LIT_BUTTON{0.17f, 0.38f, 0.86f, 1};

void drawRowPanel(const Rect& r, bool lit, const RowLook& look);

// How a column of menu rows looks: the panel, the UI font size and the text height the
// labels are centred by.
struct MenuRowStyle {
  RowLook look;
  int fontSize;
  double textHeight;
};

// The rows on menuButtonRect's rectangles for the current state, row menuIndex lit; the
// first entry is row firstRow. A label wider than its row is shrunk to keep one line.
void drawMenuRows(MenuRows entries, const MenuRowStyle& style, int firstRow = 1);
// drawMenuRows in the look of the title and pause menus.
void drawMenuButtons(MenuRows entries, int firstRow = 1);
void drawMenuBackground();
void drawMainMenu(MenuRows menu);
void drawPauseScreen(MenuRows menu);
void drawStoryScreen();
void drawHowToScreen(MenuRows menu);
// "2 / 4   |   Enter or click to continue   |   Esc to skip" for page 2 of 4.
std::string_view storyFooter(int page, size_t pageCount);
