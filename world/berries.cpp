#include "world/berries.h"

// No bush gives berries and nothing is eaten until berry picking and eating exist.
bool pickBerries() { return false; }
void eatBerries(int) {}
