#pragma once
// The world view's camera and culling maths: where the view looks for the hero, which
// cells of a ground grid it covers, and whether a point is on screen. Nothing here draws,
// so tests and the save loader's fuzzer run it on any loaded state without a window.

// How far outside the view an item, another player or the stall may stand and still be
// drawn and labelled.
inline constexpr double ITEM_MARGIN = 80;
inline constexpr double PEER_MARGIN = 80;
inline constexpr double STALL_MARGIN = 160;

// The world point at the view's top-left corner, set by every placeCamera.
extern double cameraX;
extern double cameraY;

// Inclusive cell indexes of a grid.
struct GridSpan {
  int first = 0;
  int last = 0;
};

// Centres the view of the given size on the hero, held inside the world. A hero position
// that is not a number (a damaged save or a test poke) looks at the world's top-left corner.
void placeCamera(double heroX, double heroY, double viewWidth, double viewHeight);
// Strictly inside the view of the last placeCamera widened by margin on every side.
bool isOnScreen(double x, double y, double margin);
// The columns and rows of a grid of square cells that the view covers.
GridSpan viewColumns(double cell);
GridSpan viewRows(double cell);
