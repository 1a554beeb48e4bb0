/*
 * Turns colour numbers from the settings or the wire into rows of the cap table, so a bad number
 * can never index outside it.
 */
#include "world/cap_colours.h"

#include <cmath>

#include "world/state.h"
#include "world/wrapped_index.h"

const CapColours& capColoursFor(double index) {
  // Nan fails the first comparison, and 2.5 fails the floor test; both get row 0.
  bool whole = index >= 0 && index < double(CAP_COLOURS.size()) && std::floor(index) == index;
  return CAP_COLOURS[whole ? size_t(index) : 0];
}

int currentCapColourIndex() {
  double c = settings.color;
  // A profile can hold any number; only a whole, named row is taken.
  if (c >= 1 && c <= double(CAP_COLOUR_NAMES.size()) && std::floor(c) == c) return int(c);
  return 1;
}

const CapColours& currentCapColours() { return CAP_COLOURS[size_t(currentCapColourIndex())]; }

int cycleCapColour(int step) {
  int index = wrappedIndex(currentCapColourIndex(), step, int(CAP_COLOUR_NAMES.size()));
  settings.color = index;
  profileDirty = true;
  return index;
}
