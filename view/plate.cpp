#include "view/plate.h"

#include <algorithm>

#include "runtime/lg/shapes.h"
#include "runtime/lg/text.h"
#include "view/fitted_text.h"
#include "view/letterbox.h"

namespace {

constexpr double SIDE_PAD = 7;
constexpr double TOP_PAD = 2;
constexpr double CORNER = 6;

}  // namespace

Rect plateAround(std::string_view text, const PlatedText& style, double x, double y, double width) {
  lg::Font& font = *uiFont(style.fontSize);
  double textWidth = 0;
  double height = font.lineHeight();
  if (style.wraps) {
    textWidth = widestRow(font, text, width);
    height = wrappedHeight(font, text, width);
  } else {
    textWidth = std::min(double(font.getWidth(text)), width);
    // A shrunk line is as much lower as it is narrower.
    if (textWidth < font.getWidth(text)) height *= textWidth / font.getWidth(text);
  }
  double left = x;
  if (style.align == 1) left = x + (width - textWidth) / 2;
  if (style.align == 2) left = x + width - textWidth;
  return {left - SIDE_PAD, y - TOP_PAD, textWidth + 2 * SIDE_PAD, height + 2 * TOP_PAD};
}

void printOnPlate(std::string_view text, const PlatedText& style, double x, double y, double width,
                  lg::Colour colour) {
  Rect plate = plateAround(text, style, x, y, width);
  lg::setColor(0, 0, 0, style.plateAlpha * colour.a);
  lg::roundedRectangle(lg::FILL, plate.x, plate.y, plate.w, plate.h, CORNER, CORNER);
  lg::setColor(colour.r, colour.g, colour.b, colour.a);
  if (style.wraps) {
    useUiFont(style.fontSize);
    lg::printWrapped(text, float(x), float(y), float(width), style.align);
  } else {
    printFitted(text, style.fontSize, x, y, width, style.align);
  }
}

bool rectsOverlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
