#pragma once
// The transform stack: 2-D affine transforms applied on the CPU to every vertex before it
// enters the batch, with a parallel stack of line scales (how many screen pixels one
// local unit covers) that curves and line fringes use to pick their detail.

namespace lg {

// Maps (x, y) to (a x + c y + tx, b x + d y + ty).
struct Transform {
  float a, b, c, d, tx, ty;
};

void push();
void pop();
void resetTransform();
void translate(float dx, float dy);
void rotate(float angle);
void scale(float sx, float sy);

const Transform& currentTransform();
double currentLineScale();

inline void applyTransform(const Transform& t, float x, float y, float& outX, float& outY) {
  outX = t.a * x + t.c * y + t.tx;
  outY = t.b * x + t.d * y + t.ty;
}

}  // namespace lg
