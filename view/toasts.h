#pragma once
// The achievement toasts, the sleep fade and the achievements screen.

void drawAchievementToasts();
void drawSleepScreen();
void drawAchievementsScreen();
