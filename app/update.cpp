#include "app/update.h"

#include "world/state.h"

void updateFrame(double dt) { playClock += dt; }
