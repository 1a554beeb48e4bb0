/*
 * Paints the shopkeeper's dialogue back to front: a framed dark panel, his figure, his name and
 * quoted line, the coin count, the menu rows and a key hint. Speech and coins are read from shared
 * state on each call; the rows come from the caller.
 */
#include "view/shopkeeper_screen.h"

#include "runtime/lg/graphics.h"
#include "runtime/lg/shapes.h"
#include "runtime/lg/text.h"
#include "runtime/lg/transform.h"
#include "runtime/value/value.h"
#include "view/gloomcap.h"
#include "view/kept_text.h"
#include "view/letterbox.h"
#include "view/menu_layout.h"
#include "view/menu_screens.h"
#include "world/shopkeeper.h"
#include "world/state.h"

using lg::FILL;

namespace {

constexpr float SHOPKEEPER_SCALE = 1.5f;
// His rows are smaller than the other menus' buttons: their own corners and font, the lit
// one a touch see-through over his dark panel.
constexpr MenuRowStyle SHOPKEEPER_ROWS{{{LIT_BUTTON.r, LIT_BUTTON.g, LIT_BUTTON.b, 0.9f}, {1, 1, 1, 0.1f}, 8}, 14, 18};

void setWood() { lg::setColor(0.95f, 0.75f, 0.45f, 1); }

}  // namespace

void drawShopkeeperScreen(MenuRows menu) {
  lg::setColor(0, 0, 0, 0.8f);
  lg::roundedRectangle(FILL, SHOPKEEPER_PANEL.x, SHOPKEEPER_PANEL.y, SHOPKEEPER_PANEL.w, SHOPKEEPER_PANEL.h, 14, 14);
  lg::setColor(0.62f, 0.42f, 0.22f, 1);
  lg::setLineWidth(4);
  lg::roundedRectangle(lg::LINE, SHOPKEEPER_PANEL.x, SHOPKEEPER_PANEL.y, SHOPKEEPER_PANEL.w, SHOPKEEPER_PANEL.h, 14, 14);

  // The figure is drawn at 0, 0 of a moved and enlarged space. The pop must come before the texts,
  // or they would be moved and enlarged as well.
  lg::push();
  lg::translate(130, 450);
  lg::scale(SHOPKEEPER_SCALE, SHOPKEEPER_SCALE);
  drawGloomcap(0, 0, 0, false, "down", SHOPKEEPER_COLOURS.cap, "", "", SHOPKEEPER_COLOURS.body, true);
  lg::pop();

  useUiFont(20);
  setWood();
  lg::print("Uncle Vezuv", 210, 304);
  lg::setColor(1, 1, 1, 1);
  lg::print(keptText("\"").append(shopkeeperSpeech).append("\""), 210, 338);

  useUiFont(14);
  // Set again because the speech switched the colour to white.
  setWood();
  // Right-aligned in a box ending at x 720, so a longer number grows to the left.
  lg::printWrapped(keptText("You have ").append(numberToText(coffeeBits)).append(" coffee bits"), 0, 304, 720, 2);
  drawMenuRows(menu, SHOPKEEPER_ROWS);

  useUiFont(11);
  lg::setColor(1, 1, 1, 0.6f);
  lg::printWrapped("Up/Down choose  |  Enter/E or click  |  Esc leave", 60, 570, 680, 1);
}
