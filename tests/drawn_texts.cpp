/*
 * Each __wrap_ function here stands in front of one lg function: it notes what the call means for
 * the test, then forwards it to the __real_ one. The notes gather in one shared frame between
 * startRecording and stopRecording, with positions put through the transform current at the call
 * and scaled to virtual units. Texts, boxes and darkness draw their numbers from the same counter,
 * so their orders can be compared across the three lists. The font is followed outside a recording
 * too, because one may start after the font was set.
 */
#include "tests/drawn_texts.h"

#include <algorithm>
#include <memory>
#include <string_view>

#include "runtime/lg/font.h"
#include "runtime/lg/graphics.h"
#include "runtime/lg/shapes.h"
#include "runtime/lg/transform.h"
#include "runtime/lg/utf8.h"
#include "view/letterbox.h"

namespace {

bool recording = false;
double unitsPerPixel = 1;
size_t nextOrder = 0;
DrawnFrame frame;
// The font lg::print draws with, as lg::setFont was last given it.
lg::Font* currentFont = nullptr;

// The local rectangle through the current transform, in virtual units.
Box onScreen(double x0, double y0, double x1, double y1) {
  const lg::Transform& t = lg::currentTransform();
  // Starts inside out, so the first corner replaces every bound. All four corners go through the
  // transform because a rotation or a negative scale can turn any of them into the extreme one.
  Box box{1e300, 1e300, -1e300, -1e300};
  for (double x : {x0, x1}) {
    for (double y : {y0, y1}) {
      float px = 0, py = 0;
      lg::applyTransform(t, float(x), float(y), px, py);
      box.x0 = std::min(box.x0, px * unitsPerPixel);
      box.y0 = std::min(box.y0, py * unitsPerPixel);
      box.x1 = std::max(box.x1, px * unitsPerPixel);
      box.y1 = std::max(box.y1, py * unitsPerPixel);
    }
  }
  return box;
}

// Compares addresses, so a separate font object of the same size still gives 0. The index is
// shared: uiFonts and UI_FONT_SIZES must keep the same order.
int uiFontSize(const lg::Font* font) {
  for (size_t i = 0; i < uiFonts.size(); i++) {
    if (uiFonts[i].get() == font) return UI_FONT_SIZES[i];
  }
  return 0;
}

// A text laid out the way the font draws it (unwrapped, or wrapped and aligned in the
// limit), its glyphs placed at (x, y).
void recordText(std::string_view text, float x, float y, const float* limit, int align) {
  if (!recording || !currentFont) return;
  std::vector<uint32_t> codePoints;
  lg::utf8Decode(text, codePoints);
  std::vector<lg::GlyphCorner> corners;
  std::vector<lg::GlyphRun> runs;
  // Neither layout knows x and y; they are added to each glyph below.
  if (limit)
    currentFont->layoutAligned(codePoints, *limit, align, corners, runs);
  else
    currentFont->layout(codePoints, 0, 0, corners, runs);
  // A text without quads takes no order number; recording it would leave its ink inside out.
  if (corners.empty()) return;
  // The braces follow the field order of DrawnText, so moving a field there changes what is filled
  // in here.
  DrawnText drawn{std::string(text), uiFontSize(currentFont), lg::getColor().a, {}, {}, nextOrder++};
  drawn.colour = lg::getColor();
  // Each quad has a transparent border of one texel around the glyph's bitmap.
  double border = 1 / double(currentFont->dpiScale);
  drawn.ink = {1e300, 1e300, -1e300, -1e300};
  // Four corners make a quad, the first its top left and the fourth its bottom right.
  for (size_t k = 0; k + 3 < corners.size(); k += 4) {
    const lg::GlyphCorner& topLeft = corners[k];
    const lg::GlyphCorner& bottomRight = corners[k + 3];
    // At a dpiScale of 2 the border is 0.5, so a quad from 10 to 20 has ink from 10.5 to 19.5
    // before x and the transform are applied.
    Box glyph = onScreen(topLeft.x + x + border, topLeft.y + y + border, bottomRight.x + x - border,
                         bottomRight.y + y - border);
    drawn.glyphs.push_back(glyph);
    drawn.ink = {std::min(drawn.ink.x0, glyph.x0), std::min(drawn.ink.y0, glyph.y0), std::max(drawn.ink.x1, glyph.x1),
                 std::max(drawn.ink.y1, glyph.y1)};
  }
  frame.texts.push_back(std::move(drawn));
}

// A rounded rectangle is noted by its whole outer box, since its radii are not passed in.
void recordBox(int mode, float x, float y, float w, float h) {
  if (!recording || mode == lg::LINE) return;
  frame.boxes.push_back({onScreen(x, y, x + w, y + h), lg::getColor().a, nextOrder++});
}

// The darkness is the one picture multiplied over what was drawn before it.
constexpr int MULTIPLY = 2;

// The number is taken when the mode is set, so what was recorded earlier has a smaller one.
// Setting any other mode adds nothing.
void recordBlendMode(int mode) {
  if (recording && mode == MULTIPLY) frame.darkness.push_back(nextOrder++);
}

}  // namespace

void startRecording(double pixelsPerUnit) {
  frame = {};
  nextOrder = 0;
  // Kept as the inverse, so onScreen only multiplies: at 1.28 pixels a unit, pixel 128 becomes
  // 100. The scale must not be zero.
  unitsPerPixel = 1 / pixelsPerUnit;
  recording = true;
}

DrawnFrame stopRecording() {
  recording = false;
  // The lists are moved out, so a second call without a new start returns empty ones.
  return std::move(frame);
}

// The mangled names of the wrapped functions, as --wrap sees them.
extern "C" {
// These symbols encode the parameter types: if a signature in lg changes, its __real_ and __wrap_
// names must change with it.
void __real__ZN2lg5printESt17basic_string_viewIcSt11char_traitsIcEEff(std::string_view text, float x, float y);
void __real__ZN2lg12printWrappedESt17basic_string_viewIcSt11char_traitsIcEEfffi(std::string_view text, float x,
                                                                                   float y, float limit, int align);
void __real__ZN2lg7setFontESt10shared_ptrINS_4FontEE(std::shared_ptr<lg::Font> font);
void __real__ZN2lg9rectangleEiffff(int mode, float x, float y, float w, float h);
void __real__ZN2lg16roundedRectangleEiffffff(int mode, float x, float y, float w, float h, float rx, float ry);
void __real__ZN2lg12setBlendModeEi(int mode);

void __wrap__ZN2lg5printESt17basic_string_viewIcSt11char_traitsIcEEff(std::string_view text, float x, float y) {
  recordText(text, x, y, nullptr, 0);
  __real__ZN2lg5printESt17basic_string_viewIcSt11char_traitsIcEEff(text, x, y);
}

void __wrap__ZN2lg12printWrappedESt17basic_string_viewIcSt11char_traitsIcEEfffi(std::string_view text, float x,
                                                                                   float y, float limit, int align) {
  recordText(text, x, y, &limit, align);
  __real__ZN2lg12printWrappedESt17basic_string_viewIcSt11char_traitsIcEEfffi(text, x, y, limit, align);
}

void __wrap__ZN2lg7setFontESt10shared_ptrINS_4FontEE(std::shared_ptr<lg::Font> font) {
  // Read before the move below empties the pointer. This is no owner, so it is valid only while
  // something else keeps the font alive.
  currentFont = font.get();
  __real__ZN2lg7setFontESt10shared_ptrINS_4FontEE(std::move(font));
}

void __wrap__ZN2lg9rectangleEiffff(int mode, float x, float y, float w, float h) {
  recordBox(mode, x, y, w, h);
  __real__ZN2lg9rectangleEiffff(mode, x, y, w, h);
}

void __wrap__ZN2lg16roundedRectangleEiffffff(int mode, float x, float y, float w, float h, float rx, float ry) {
  recordBox(mode, x, y, w, h);
  __real__ZN2lg16roundedRectangleEiffffff(mode, x, y, w, h, rx, ry);
}

void __wrap__ZN2lg12setBlendModeEi(int mode) {
  recordBlendMode(mode);
  __real__ZN2lg12setBlendModeEi(mode);
}
}
