#pragma once
// The letterbox onto the virtual screen and the drawing resources made once at start:
// the UI fonts, the scene canvas and the glow image.

#include <memory>

#include "runtime/lg/graphics.h"

extern std::shared_ptr<lg::Canvas> sceneCanvas;
extern std::shared_ptr<lg::Image> glowImage;

void makeUiFonts(double scale);
void makeGlowImage();
// Window pixels per virtual unit.
double computeLetterbox();
void ensureSceneCanvas(double scale);
// Drops the fonts before the window's GL context goes away.
void releaseUiFonts();
struct VirtualPoint {
  double x = 0;
  double y = 0;
};
// A window pixel as a point of the virtual screen.
VirtualPoint windowToVirtual(double x, double y);
