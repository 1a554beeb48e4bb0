#include "world/backpack.h"

#include <cmath>

// Items stay where they are until picking up is built.
void takeIntoBackpack(const std::shared_ptr<Item>&) {}
bool interactPickUp() { return false; }
void dropFromBackpack(int) {}

double distanceBetween(double x1, double y1, double x2, double y2) {
  double dx = x2 - x1;
  double dy = y2 - y1;
  return std::sqrt(dx * dx + dy * dy);
}
