#pragma once
// The shapes: filled ones as triangle fans, outlines as thick polylines, all in local
// units through the current transform. Curves take more segments as the line scale grows,
// up to a fixed most.
// The point lists are reused buffers, so a shape allocates nothing once they are warm.

#include <span>

#include "runtime/lg/polyline.h"

namespace lg {

// Draw modes: LINE is an outline; anything else fills.
inline constexpr int FILL = 0;
inline constexpr int LINE = 1;

// Arc types.
inline constexpr int ARC_PIE = 0;
inline constexpr int ARC_OPEN = 1;
inline constexpr int ARC_CLOSED = 2;

void rectangle(int mode, float x, float y, float w, float h);
void roundedRectangle(int mode, float x, float y, float w, float h, float rx, float ry);
void ellipse(int mode, float x, float y, float rx, float ry);
void circle(int mode, float x, float y, float r);
// Angles in radians.
void arc(int mode, int arcType, float x, float y, float r, float angle1, float angle2);
void triangle(int mode, float x1, float y1, float x2, float y2, float x3, float y3);
void line(float x1, float y1, float x2, float y2);
void line3(float x1, float y1, float x2, float y2, float x3, float y3);
// Coordinates x0, y0, x1, y1, ...; fewer than two points draw nothing.
void linePoints(std::span<const float> coordinates);
// A fill uses all points but the last when dropLast is set; an outline uses all of them.
void polygon(int mode, std::span<const Point> points, bool dropLast);
// The rim of an ellipse in n segments, filled from the centre or outlined.
void ellipsePoints(int mode, float x, float y, float rx, float ry, int n);

}  // namespace lg
