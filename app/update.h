#pragma once
// The per-frame update: clocks, timers and, in play, the world's progress.

// Seconds a changed profile has waited for its delayed save.
extern double profileSaveTimer;

void updateFrame(double dt);
