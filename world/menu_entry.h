#pragma once
// The two small records every menu is made of: a row and a button rectangle.

#include <span>
#include <string>

// One menu row: the button text and the action word it hands to the dispatcher.
struct MenuEntry {
  std::string label;
  std::string action;
};

// The rows of the menu on screen, in order, as the shell built them for the state.
using MenuRows = std::span<const MenuEntry>;

// A rectangle on the 800 by 600 virtual screen: top-left corner, width and height.
struct Rect {
  double x = 0;
  double y = 0;
  double w = 0;
  double h = 0;
};

// Inclusive on every edge, so a point on a border belongs to the button.
inline bool rectContains(const Rect& r, double x, double y) {
  return x >= r.x && x <= r.x + r.w && y >= r.y && y <= r.y + r.h;
}
