#pragma once
// What later opaque fills will paint over, so that a crowd of shapes hidden under others
// can be left out without changing a pixel. An opaque fill (alpha 1 in the alpha blend
// mode) sets its pixels to its own colour whatever lay under them. The window is split into
// square cells; a cell is covered once it lies wholly inside an opaque fill recorded since
// the last clearCover.
// Shapes and boxes are in local units through the current transform; under a rotation
// nothing is recorded and nothing counts as painted over.

namespace lg {

// Starts an empty record for the window's current size.
void clearCover();
// An opaque filled ellipse or circle, as lg::ellipse and lg::circle draw it.
void coverEllipse(float x, float y, float rx, float ry);
// An opaque filled triangle, as lg::triangle draws it.
void coverTriangle(float x1, float y1, float x2, float y2, float x3, float y3);
// Whether every window pixel a drawing inside the box (x0, y0)..(x1, y1) could touch lies
// in a covered cell; a box wholly off the window shows nothing and so counts as painted over.
bool isPaintedOver(float x0, float y0, float x1, float y1);

}  // namespace lg
