#pragma once
// The per-frame update: clocks, timers and, in play, the world's progress.

void updateFrame(double dt);
