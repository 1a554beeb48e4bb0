#pragma once
// Pale text drawn straight over the world stands on a dark plate, so it reads over any
// ground, the Frosty Peaks' snow by day too: name tags, the talk prompt and the HUD's
// notices. A text with no plate is laid out the same way, so every label and notice is
// placed by one rule.

#include <string_view>

#include "runtime/lg/graphics.h"
#include "world/menu_entry.h"

// How a plated text is laid out in its box.
struct PlatedText {
  int fontSize = 14;
  int align = 1;         // 0 left, 1 centre, 2 right
  bool wraps = false;    // wrapped at the box's width, else one line shrunk to fit it
  float plateAlpha = 0;  // the plate's opacity while the text is fully shown; 0 draws none
  bool widens = false;   // one line wider than its box widens the box about its middle instead
};

// A plated text as the frame's layout placed it: the text's box (its height is not used)
// and the plate around the text in it. A line too wide for its box is shrunk to fit it.
struct PlatedLine {
  std::string_view text;
  PlatedText style;
  Rect box;
  lg::Colour colour;
  Rect plate;
  bool shrunk = false;
};

// The plate reaches this far beyond the text on each side, and above and below it.
inline constexpr double PLATE_SIDE_PAD = 7;
inline constexpr double PLATE_TOP_PAD = 2;

// The text in its box, with the plate measured around it.
PlatedLine layOutPlated(std::string_view text, const PlatedText& style, Rect box, lg::Colour colour);
// Draws the plate, then the text over it in the colour, measuring nothing again. The plate
// fades with the colour's alpha.
void drawPlated(const PlatedLine& line);
bool rectsOverlap(const Rect& a, const Rect& b);
// The rectangle moved by dx and dy.
inline Rect shifted(Rect r, double dx, double dy) { return {r.x + dx, r.y + dy, r.w, r.h}; }
