#pragma once
// The co-op network side of each frame.

void updateCoop(double dt);
