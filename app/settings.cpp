#include "app/settings.h"

#include "runtime/window/window.h"

// The settings cannot be changed until their rules exist.
void adjustSetting(int, int) {}
void dragSlider(int, double) {}
void beginNameEdit() {}

void toggleFullscreen() { setFullscreen(!isFullscreen()); }
