#pragma once
// The two small records every menu is made of: a row and a button rectangle.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// One menu row: the button text and the action word it hands to the dispatcher.
struct MenuEntry {
  std::string label;
  std::string action;
};

// The rows of the menu on screen, in order, as the shell built them for the state.
using MenuRows = std::span<const MenuEntry>;

// Writes row i of a kept list over the strings already there, growing the list when it is
// shorter; the builder cuts the list to its own length at the end. A menu rebuilt every
// frame into the same list so keeps its room and never touches the heap.
inline void putMenuRow(std::vector<MenuEntry>& rows, size_t i, std::string_view label, std::string_view action) {
  if (rows.size() <= i) rows.resize(i + 1);
  rows[i].label.assign(label);
  rows[i].action.assign(action);
}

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
