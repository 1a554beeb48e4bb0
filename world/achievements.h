#pragma once
// Achievements and the toasts that announce them.

#include <string>
#include <vector>

struct AchievementToast {
  std::string name;
  std::string description;
  double timeLeft = 5;  // seconds
};

extern std::vector<AchievementToast> achievementToasts;

void checkAchievements();
