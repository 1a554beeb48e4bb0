#include "world/berries.h"

#include "world/clock.h"

namespace {

constexpr int BERRY_BUSH = 4;

}  // namespace

bool isBushRipe(const Bush& bush) { return bush.v == BERRY_BUSH && worldClock() >= bush.ripeAt; }

// No bush gives berries and nothing is eaten until berry picking and eating exist.
bool pickBerries() { return false; }
void eatBerries(int) {}
