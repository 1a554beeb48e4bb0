#include "coop/network.h"

// No connection to serve until hosting and joining exist.
void updateCoop(double) {}
