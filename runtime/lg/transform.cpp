/*
 * Each change edits the top of the stack in place and applies in local axes, before what is
 * already there: after scale(2, 2), translate(5, 0) moves the origin by 10. The two stacks grow
 * and shrink together and start with one identity entry, so each pop must answer an earlier push.
 */
#include "runtime/lg/transform.h"

#include <cmath>
#include <vector>

namespace lg {
namespace {

std::vector<Transform> transformStack{{1, 0, 0, 1, 0, 0}};
std::vector<double> lineScaleStack{1.0};

}  // namespace

void push() {
  transformStack.push_back(transformStack.back());
  lineScaleStack.push_back(lineScaleStack.back());
}

void pop() {
  transformStack.pop_back();
  lineScaleStack.pop_back();
}

void resetTransform() {
  transformStack.back() = {1, 0, 0, 1, 0, 0};
  lineScaleStack.back() = 1.0;
}

void translate(float dx, float dy) {
  Transform& t = transformStack.back();
  t.tx += t.a * dx + t.c * dy;
  t.ty += t.b * dx + t.d * dy;
}

void rotate(float angle) {
  Transform& t = transformStack.back();
  float co = std::cos(angle);
  float si = std::sin(angle);
  // All four results need the old values, so they are built in a copy.
  Transform r = t;
  r.a = t.a * co + t.c * si;
  r.b = t.b * co + t.d * si;
  r.c = t.c * co - t.a * si;
  r.d = t.d * co - t.b * si;
  t = r;
}

void scale(float sx, float sy) {
  Transform& t = transformStack.back();
  t.a *= sx;
  t.b *= sx;
  t.c *= sy;
  t.d *= sy;
  // Mean of both factors without sign: scale(2, -4) triples it.
  lineScaleStack.back() *= (std::fabs(double(sx)) + std::fabs(double(sy))) * 0.5;
}

const Transform& currentTransform() { return transformStack.back(); }

double currentLineScale() { return lineScaleStack.back(); }

}  // namespace lg
