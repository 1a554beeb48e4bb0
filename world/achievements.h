#pragma once
// The sixteen achievements: their table, the check that unlocks them as progress is made
// and the toasts that announce each unlock. Which ones are unlocked belongs to the profile
// (unlockedAchievements), so they outlive a new game.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct Achievement {
  std::string_view id;  // key in unlockedAchievements and in the profile's "ach" table
  std::string_view name;
  std::string_view description;
  bool (*done)();              // reads the progress only
  std::string (*progress)();   // the screen's "3/5" text; null for rows without one
};

// Seconds a toast stays on screen.
inline constexpr double TOAST_TIME = 5;

struct AchievementToast {
  std::string name;
  std::string description;
  double timeLeft = TOAST_TIME;  // seconds
};

inline constexpr size_t ACHIEVEMENT_COUNT = 16;

extern const std::array<Achievement, ACHIEVEMENT_COUNT> ACH;
extern std::vector<AchievementToast> achievementToasts;

// How many of "rain", "fog" and "wind" are among the weathers seen; others do not count.
int countWeatherKindsSeen();
// Whether the id is unlocked: present and true.
bool isAchievementUnlocked(std::string_view id);
// The rows of ACH that are unlocked; ids that no row has are kept but never counted.
int countUnlockedAchievements();
// Unlocks, in table order, every locked achievement whose test now holds: each gets its
// toast, the "ach" sound and a profile save.
void checkAchievements();
