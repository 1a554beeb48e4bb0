#include "coop/network.h"

double probeTimer = 0;

// Serving connections, the join time-out, discovery and the state messages arrive with
// the network update.
void updateCoop(double) {}
