#include "world/achievements.h"

std::vector<AchievementToast> achievementToasts;

// Nothing unlocks until the achievements are listed.
void checkAchievements() {}
