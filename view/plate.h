#pragma once
// Pale text drawn straight over the world stands on a dark plate, so it reads over any
// ground, the Frosty Peaks' snow by day too: name tags, the talk prompt and the HUD's
// notices.

#include <string_view>

#include "runtime/lg/graphics.h"
#include "world/menu_entry.h"

// How a plated text is laid out in its box.
struct PlatedText {
  int fontSize = 14;
  int align = 1;         // 0 left, 1 centre, 2 right
  bool wraps = false;    // wrapped at the box's width, else one line shrunk to fit it
  float plateAlpha = 0;  // the plate's opacity while the text is fully shown
};

// The plate around the text in the box from x to x + width with its top at y: 7 units
// wider than the text each side, 2 above its first row and 2 below its last.
Rect plateAround(std::string_view text, const PlatedText& style, double x, double y, double width);
// Draws the plate, then the text over it in the colour. The plate fades with the colour's
// alpha.
void printOnPlate(std::string_view text, const PlatedText& style, double x, double y, double width,
                  lg::Colour colour);
bool rectsOverlap(const Rect& a, const Rect& b);
