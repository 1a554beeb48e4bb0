#include "view/settings_screen.h"

// Nothing is drawn until the settings rows are laid out.
void drawSettingsScreen() {}
