#pragma once
// What the game drew while a test was looking: every text with the ink of each glyph as
// laid out by the font it was printed with, and every filled rectangle, all in
// virtual-screen units and in drawing order. The test program is linked with the
// linker's --wrap for lg::print, lg::printWrapped, lg::setFont, lg::rectangle,
// lg::roundedRectangle and lg::setBlendMode (tests/CMakeLists.txt); outside a recording
// the wrappers only pass the call on.

#include <cstddef>
#include <string>
#include <vector>

#include "runtime/lg/graphics.h"

struct Box {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

struct DrawnText {
  std::string text;
  int fontSize = 0;  // the UI font's size, 0 for any other font
  float alpha = 0;
  std::vector<Box> glyphs;  // the inked part of every glyph drawn
  Box ink;                  // around all of them
  size_t order = 0;         // place among everything recorded
  lg::Colour colour{};      // the colour it was printed in
};

struct DrawnBox {
  Box box;
  float alpha = 0;
  size_t order = 0;
};

struct DrawnFrame {
  std::vector<DrawnText> texts;
  std::vector<DrawnBox> boxes;  // filled rectangles and rounded rectangles
  // Where the night's darkness was multiplied over the scene, in the same order as the rest.
  std::vector<size_t> darkness;
};

// Starts a recording; window pixels are turned into virtual units by this scale.
void startRecording(double pixelsPerUnit);
DrawnFrame stopRecording();
