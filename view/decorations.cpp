/*
 * Refills the shared decoration list with fourteen random entries, replacing what an earlier call
 * left.
 */
#include "view/decorations.h"

#include <cmath>

#include "world/random.h"

const char* const DECORATION_KINDS[3] = {"coffee", "matcha", "tea"};
std::vector<MenuDecoration> menuDecorations;

void makeMenuDecorations() {
  menuDecorations.clear();
  for (int i = 1; i <= 14; i++) {
    MenuDecoration d;
    d.kind = DECORATION_KINDS[int(std::floor(3 * randomUnit()))];
    double column = std::floor(141 * randomUnit());
    // With randomUnit below 1, odd i lands at 630 to 770, even i at 30 to 170.
    d.x = column + (i % 2 == 1 ? 630 : 30);
    d.y = std::floor(501 * randomUnit()) + 50;
    d.phase = 6.28 * randomUnit();
    d.size = std::floor(36 * randomUnit()) + 60;
    menuDecorations.push_back(d);
  }
}
