#pragma once
// Stepping a 1-based position through a list that wraps around at both ends: menu rows,
// backpack slots and the cap colours.

// index moved by step and wrapped over n positions, with floored modulo.
inline int wrappedIndex(int index, int step, int n) { return ((index - 1 + step) % n + n) % n + 1; }
