#pragma once
// The co-op network side of each frame.

// Seconds until the find screen's next discovery probe.
extern double probeTimer;

void updateCoop(double dt);
