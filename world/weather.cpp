#include "world/weather.h"

// The sky stays clear and nothing drifts until the weather runs.
void updateWeather(double) {}
void updateParticles(double) {}
double walkSpeedFactor() { return 1; }
