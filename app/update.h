#pragma once
// The per-frame update: the clocks and timers of every screen, the network, the ambience,
// the delayed profile save and the sleep sequence; in play also the day and night, the
// world's weather, the hero's movement, the area announcements and the autosave.

// Seconds a changed profile has waited for its delayed save.
extern double profileSaveTimer;
extern double areaCheckTimer;
extern double autosaveTimer;

void updateFrame(double dt);
