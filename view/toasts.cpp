#include "view/toasts.h"

// Nothing is drawn until the cards, the fade and the list are laid out.
void drawAchievementToasts() {}
void drawSleepScreen() {}
void drawAchievementsScreen() {}
