#pragma once
// Texts held to the room they are drawn in: a line that must stay one line is drawn at its
// font's size when it fits its box and shrunk just enough when it does not, a line being
// typed shows its end, and a wrapped text is measured so that the box around it can grow
// with its rows.

#include <string_view>

#include "runtime/lg/font.h"

// Makes the UI font of the size current and prints the text on one line in the box from
// x to x + width, its top at y, aligned 0 left, 1 centre or 2 right. A text wider than the
// box is scaled down to fill it exactly.
void printFitted(std::string_view text, int fontSize, double x, double y, double width, int align);
// The end of the text that is no wider than the width in the font: its first code points
// are dropped, whole, until the rest fits. A field being typed in shows where the typing goes.
std::string_view endThatFits(lg::Font& font, std::string_view text, double width);
// The height of the text wrapped at the width: the font's line height for every row.
double wrappedHeight(lg::Font& font, std::string_view text, double width);
// The text wrapped at the width, measured in one pass: its widest row and its height.
struct WrappedSize {
  double width;
  double height;
};
WrappedSize wrappedSize(lg::Font& font, std::string_view text, double width);
