#pragma once
// Printing with the current font, so drawing code need not pass a font each time. The
// measuring, wrapping and layout themselves are members of lg::Font (text.cpp).

#include <memory>
#include <string_view>

#include "runtime/lg/font.h"

namespace lg {

// Holds the font until it is replaced; empty releases it.
void setFont(std::shared_ptr<Font> font);
// With no current font these draw nothing.
void print(std::string_view text, float x, float y);
// align: 0 left, 1 centre, 2 right, within the box from x to x + limit.
void printWrapped(std::string_view text, float x, float y, float limit, int align);

}  // namespace lg
