/*
 * Keeps the fractional part of a scaled sine as noise.
 */
#include "world/noise.h"

#include <cmath>

double hashNoise2(double x, double y) {
  double v = std::sin(x * 12.9898 + y * 78.233) * 43758.5453;
  // Subtracting the floor keeps negatives in range: -0.25 becomes 0.75.
  return v - std::floor(v);
}
