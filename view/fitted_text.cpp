#include "view/fitted_text.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "coop/text_rules.h"
#include "runtime/lg/text.h"
#include "runtime/lg/transform.h"
#include "runtime/lg/utf8.h"
#include "view/letterbox.h"

namespace {

// Reused from frame to frame, so a steady frame does not allocate.
std::vector<uint32_t> codePoints;
lg::WrappedLines rows;
std::vector<int32_t> rowWidths;

}  // namespace

void printFitted(std::string_view text, int fontSize, double x, double y, double width, int align) {
  useUiFont(fontSize);
  double textWidth = uiFont(fontSize)->getWidth(text);
  // A text that fits is laid out as the box would wrap it, so it lands where it always did.
  if (textWidth <= width) {
    lg::printWrapped(text, float(x), float(y), float(width), align);
    return;
  }
  double shrink = width / textWidth;
  lg::push();
  lg::translate(float(x), float(y));
  lg::scale(float(shrink), float(shrink));
  lg::print(text, 0, 0);
  lg::pop();
}

std::string_view endThatFits(lg::Font& font, std::string_view text, double width) {
  while (!text.empty() && font.getWidth(text) > width) {
    // A line of bare continuation bytes has no second code point; it goes whole.
    int second = utf8ByteOffset(text, 2);
    text.remove_prefix(second > 1 ? size_t(second - 1) : text.size());
  }
  return text;
}

double wrappedHeight(lg::Font& font, std::string_view text, double width) {
  lg::utf8Decode(text, codePoints);
  font.wrap(codePoints, float(width), rows, nullptr);
  return font.lineHeight() * double(rows.size());
}

WrappedSize wrappedSize(lg::Font& font, std::string_view text, double width) {
  lg::utf8Decode(text, codePoints);
  font.wrap(codePoints, float(width), rows, &rowWidths);
  int32_t widest = 0;
  for (int32_t w : rowWidths) widest = std::max(widest, w);
  return {double(widest), font.lineHeight() * double(rows.size())};
}
