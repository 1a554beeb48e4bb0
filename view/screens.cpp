#include "view/screens.h"

// Every state shows the plain background until its screen is drawn.
void drawCurrentScreen() {}
