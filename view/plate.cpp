/*
 * Measures a text once to settle its box, its plate and whether it must shrink, then draws from
 * that record alone. The record holds only a view of the text, so the characters must outlive the
 * draw.
 */
#include "view/plate.h"

#include <algorithm>

#include "runtime/lg/shapes.h"
#include "runtime/lg/text.h"
#include "view/fitted_text.h"
#include "view/letterbox.h"

namespace {

constexpr double CORNER = 6;

}  // namespace

PlatedLine layOutPlated(std::string_view text, const PlatedText& style, Rect box, lg::Colour colour) {
  lg::Font& font = *uiFont(style.fontSize);
  double textWidth = 0;
  double height = font.lineHeight();
  bool shrunk = false;
  if (style.wraps) {
    auto [widest, rowsHeight] = wrappedSize(font, text, box.w);
    textWidth = widest;
    height = rowsHeight;
  } else {
    double fullWidth = font.getWidth(text);
    // A 80-wide line in a box at 100 of width 50 gives x = 100 + (50 - 80) / 2 = 85 and width 80.
    // The box then fits the line, so it isn't shrunk.
    if (style.widens && fullWidth > box.w) box = {box.x + (box.w - fullWidth) / 2, box.y, fullWidth, box.h};
    textWidth = std::min(fullWidth, box.w);
    // A shrunk line is as much lower as it is narrower.
    shrunk = textWidth < fullWidth;
    if (shrunk) height *= textWidth / fullWidth;
  }
  double left = box.x;
  // Left alignment keeps the box's own edge; the plate follows the text, not the box.
  if (style.align == 1) left = box.x + (box.w - textWidth) / 2;
  if (style.align == 2) left = box.x + box.w - textWidth;
  Rect plate{left - PLATE_SIDE_PAD, box.y - PLATE_TOP_PAD, textWidth + 2 * PLATE_SIDE_PAD, height + 2 * PLATE_TOP_PAD};
  return {text, style, box, colour, plate, shrunk};
}

void drawPlated(const PlatedLine& line) {
  const auto& [text, style, box, colour, plate, shrunk] = line;
  if (style.plateAlpha > 0) {
    lg::setColor(0, 0, 0, style.plateAlpha * colour.a);
    lg::roundedRectangle(lg::FILL, plate.x, plate.y, plate.w, plate.h, CORNER, CORNER);
  }
  lg::setColor(colour.r, colour.g, colour.b, colour.a);
  // The plate was measured for this same choice, so both must use the stored flag.
  if (shrunk) {
    printFitted(text, style.fontSize, box.x, box.y, box.w, style.align);
  } else {
    // A line that fits is laid out as the box would wrap it, as printFitted lays it out.
    useUiFont(style.fontSize);
    lg::printWrapped(text, float(box.x), float(box.y), float(box.w), style.align);
  }
}

// Strict comparisons: rectangles that merely share an edge don't overlap.
bool rectsOverlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
