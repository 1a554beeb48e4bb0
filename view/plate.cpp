#include "view/plate.h"

#include <algorithm>

#include "runtime/lg/shapes.h"
#include "runtime/lg/text.h"
#include "view/fitted_text.h"
#include "view/letterbox.h"

namespace {

constexpr double CORNER = 6;

}  // namespace

Rect plateAround(std::string_view text, const PlatedText& style, double x, double y, double width) {
  lg::Font& font = *uiFont(style.fontSize);
  double textWidth = 0;
  double height = font.lineHeight();
  if (style.wraps) {
    auto [widest, rowsHeight] = wrappedSize(font, text, width);
    textWidth = widest;
    height = rowsHeight;
  } else {
    double fullWidth = font.getWidth(text);
    textWidth = std::min(fullWidth, width);
    // A shrunk line is as much lower as it is narrower.
    if (textWidth < fullWidth) height *= textWidth / fullWidth;
  }
  double left = x;
  if (style.align == 1) left = x + (width - textWidth) / 2;
  if (style.align == 2) left = x + width - textWidth;
  return {left - PLATE_SIDE_PAD, y - PLATE_TOP_PAD, textWidth + 2 * PLATE_SIDE_PAD, height + 2 * PLATE_TOP_PAD};
}

PlatedLine layOutPlated(std::string_view text, const PlatedText& style, const Rect& box, lg::Colour colour) {
  return {text, style, box, colour, plateAround(text, style, box.x, box.y, box.w)};
}

void drawPlated(const PlatedLine& line) {
  const auto& [text, style, box, colour, plate] = line;
  if (style.plateAlpha > 0) {
    lg::setColor(0, 0, 0, style.plateAlpha * colour.a);
    lg::roundedRectangle(lg::FILL, plate.x, plate.y, plate.w, plate.h, CORNER, CORNER);
  }
  lg::setColor(colour.r, colour.g, colour.b, colour.a);
  if (style.wraps) {
    useUiFont(style.fontSize);
    lg::printWrapped(text, float(box.x), float(box.y), float(box.w), style.align);
  } else {
    printFitted(text, style.fontSize, box.x, box.y, box.w, style.align);
  }
}

bool rectsOverlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
