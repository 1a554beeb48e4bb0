/*
 * Paints the open backpack from back to front: a veil, the panel and title, the slots, then the
 * message, pick count and key help. Each slot lays its background first, then its item or the word
 * "empty", and the cursor's outline last. Drawing and hit test share one source of slot
 * rectangles, so a point resolves to the slot seen under it. Colour, font and line width persist
 * between calls, so each step sets what it needs before drawing.
 */
#include "view/backpack_screen.h"

#include <algorithm>

#include "runtime/lg/graphics.h"
#include "runtime/lg/shapes.h"
#include "runtime/lg/text.h"
#include "runtime/value/value.h"
#include "view/fitted_text.h"
#include "view/ingredient.h"
#include "view/kept_text.h"
#include "view/letterbox.h"
#include "view/menu_layout.h"
#include "view/menu_screens.h"
#include "world/backpack.h"
#include "world/brew_picks.h"
#include "world/drinks.h"
#include "world/state.h"

using lg::FILL;
using lg::LINE;

namespace {

// The message line keeps to one line inside the bag's rim, over the pick line under it.
constexpr double MESSAGE_INSET = 40;

// The green wash goes under the picture and the number's badge over it, so a picked item stays
// visible and its number readable.
void drawSlotItem(const Item& item, const Rect& slot) {
  double x = slot.x;
  double y = slot.y;
  if (item.sel > 0) {
    lg::setColor(0.2f, 0.55f, 0.25f, 0.35f);
    lg::roundedRectangle(FILL, x, y, slot.w, slot.h, 12, 12);
  }
  drawIngredient(item.kind, x + slot.w / 2, y + 46, item.q, 3.2, flowerVariant(item));
  useUiFont(14);
  lg::setColor(1, 1, 1, 1);
  lg::printWrapped(itemDisplayName(item), x, y + 80, slot.w, 1);
  lg::setColor(1, 0.9f, 0.5f, 1);
  // The action key eats a berry instead of picking it for a brew.
  lg::printWrapped(item.kind == "berry" ? std::string_view("Enter: eat") : keptText("Quality ").append(numberToText(item.q)),
                   x, y + 100, slot.w, 1);
  if (item.sel > 0) {
    lg::setColor(0.2f, 0.7f, 0.3f, 1);
    lg::circle(FILL, x + 20, y + 20, 13);
    useUiFont(20);
    lg::setColor(1, 1, 1, 1);
    // The text box runs from x + 7 to x + 33, the full width of the circle of radius 13 around x +
    // 20.
    lg::printWrapped(numberToText(item.sel), x + 7, y + 9, 26, 1);
  }
}

void drawSlot(int i) {
  Rect slot = backpackSlotRect(i);
  lg::setColor(0.45f, 0.28f, 0.15f, 1);
  lg::roundedRectangle(FILL, slot.x, slot.y, slot.w, slot.h, 12, 12);
  // Slots count from 1 but the backpack from 0: with 4 items, slot 4 shows backpack[3] and slot 5
  // is empty. An i of 0 would pass this test and index out of range.
  if (size_t(i) <= backpack.size()) {
    drawSlotItem(*backpack[size_t(i - 1)], slot);
  } else {
    useUiFont(14);
    lg::setColor(1, 1, 1, 0.7f);
    lg::printWrapped("empty", slot.x, slot.y + 52, slot.w, 1);
  }
  if (i == backpackCursor) {
    lg::setLineWidth(4);
    lg::setColor(1, 0.9f, 0.3f, 1);
    lg::roundedRectangle(LINE, slot.x, slot.y, slot.w, slot.h, 12, 12);
  }
}

}  // namespace

int backpackSlotAt(double x, double y) {
  for (int i = 1; i <= BACKPACK_CAPACITY; i++) {
    if (rectContains(backpackSlotRect(i), x, y)) return i;
  }
  // 0 can mean a miss because slot numbers start at 1.
  return 0;
}

void drawBackpackScreen() {
  drawVeil(0.78);
  lg::setColor(0.3f, 0.18f, 0.085f, 1);
  lg::roundedRectangle(FILL, BACKPACK_PANEL.x, BACKPACK_PANEL.y, BACKPACK_PANEL.w, BACKPACK_PANEL.h, 18, 18);
  lg::setLineWidth(6);
  lg::setColor(0.93f, 0.58f, 0.25f, 1);
  lg::roundedRectangle(LINE, BACKPACK_PANEL.x, BACKPACK_PANEL.y, BACKPACK_PANEL.w, BACKPACK_PANEL.h, 18, 18);
  useUiFont(38);
  lg::setColor(1, 0.93f, 0.7f, 1);
  printCentred(keptText("BACKPACK  ")
                   .append(numberToText(double(backpack.size())))
                   .append(" / ")
                   .append(numberToText(BACKPACK_CAPACITY)),
               28);
  for (int i = 1; i <= BACKPACK_CAPACITY; i++) drawSlot(i);
  if (messageTimer > 0) {
    // Full opacity until the last unit of the timer, then a fade: 2.5 gives 1, 0.4 gives 0.4.
    lg::setColor(1, 0.95f, 0.6f, float(std::min(messageTimer, 1.0)));
    printFitted(message, 20, MESSAGE_INSET, 486, DESIGN_WIDTH - 2 * MESSAGE_INSET, 1);
  }
  // Counts the picked items rather than adding up their sel values, so items with 1, 2 and 3 make
  // 3 picks.
  auto picks = std::count_if(backpack.begin(), backpack.end(), [](const auto& item) { return item->sel != 0; });
  useUiFont(14);
  lg::setColor(1, 0.95f, 0.7f, 1);
  printCentred(keptText("Brew picks: ")
                   .append(numberToText(double(picks)))
                   .append(" / ")
                   .append(numberToText(MAX_BREW_PICKS))
                   .append(picks < MAX_BREW_PICKS ? "   (pick 3, then brew at the Brew Station)" : "   Ready to brew!"),
               514);
  lg::setColor(1, 1, 1, 0.75f);
  printCentred("Arrows/WASD move  |  Enter/E pick for brewing  |  X drop item  |  Click / right-click  |  I or Esc close",
               540);
}
