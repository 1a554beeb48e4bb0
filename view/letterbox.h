#pragma once
// The letterbox: the virtual screen of the window's aspect (never smaller than 800 by
// 600 units), the 800 by 600 design area centred in it, and the drawing resources that
// depend on the window's size: the UI fonts, the scene canvas and the glow image.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/lg/font.h"
#include "runtime/lg/graphics.h"
#include "runtime/lg/transform.h"

inline constexpr double DESIGN_WIDTH = 800;
inline constexpr double DESIGN_HEIGHT = 600;

// By index: 14 body text, 20 buttons and headings, 38 screen titles, 60 the main title,
// 11 small print.
inline constexpr std::array<int, 5> UI_FONT_SIZES{14, 20, 38, 60, 11};

extern double virtualWidth;
extern double virtualHeight;
extern double letterboxOffsetX;  // left edge of the design area in the virtual screen
extern double letterboxOffsetY;  // top edge of the design area
extern std::array<std::shared_ptr<lg::Font>, 5> uiFonts;
extern double fontScale;  // the window scale the UI fonts were last built for
extern std::shared_ptr<lg::Canvas> sceneCanvas;
extern std::shared_ptr<lg::Image> glowImage;

// A window pixel in design-area coordinates, with the window pixels per virtual unit.
struct VirtualPoint {
  double x = 0;
  double y = 0;
  double scale = 1;
};

// Window pixels per virtual unit; sets the virtual size and the design area's offsets.
double computeLetterbox();
VirtualPoint windowToVirtual(double x, double y);
// Runs draw with the design area's top-left corner as the origin. Any callable, held by
// reference: a std::function would put a lambda's captures on the heap every frame.
template <class Draw>
void drawCentered(const Draw& draw) {
  lg::push();
  lg::translate(float(letterboxOffsetX), float(letterboxOffsetY));
  draw();
  lg::pop();
}
void makeUiFonts(double scale);
// The UI font of a size in UI_FONT_SIZES (the body font for any other size), and making
// it the current one.
const std::shared_ptr<lg::Font>& uiFont(int size);
void useUiFont(int size);
// Drops the fonts before the window's GL context goes away.
void releaseUiFonts();
void ensureSceneCanvas(double scale);
// RGBA8 rows of the 128 by 128 glow sprite, top row first.
std::vector<uint8_t> glowPixels();
void makeGlowImage();
