#pragma once
// The drink icons that float on the title screen, placed once at start-up.

#include <string>
#include <vector>

struct MenuDecoration {
  std::string kind;  // "coffee", "matcha" or "tea"
  double x = 0, y = 0;
  double phase = 0;
  double size = 0;
};

extern const char* const DECORATION_KINDS[3];
extern std::vector<MenuDecoration> menuDecorations;

// Fourteen decorations, five draws each, alternating between the right and left bands.
void makeMenuDecorations();
