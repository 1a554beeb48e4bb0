#include "view/letterbox.h"

std::shared_ptr<lg::Canvas> sceneCanvas;
std::shared_ptr<lg::Image> glowImage;

// The virtual screen is drawn at one pixel per unit until the letterbox scales it.
void makeUiFonts(double) {}
void makeGlowImage() {}
double computeLetterbox() { return 1.0; }
void ensureSceneCanvas(double) {}
void releaseUiFonts() {}
// One pixel per unit, like computeLetterbox, until the letterbox scales and centres.
VirtualPoint windowToVirtual(double x, double y) { return {x, y}; }
