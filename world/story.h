#pragma once
// The story on screen and the pages a brew has unlocked but not yet shown.

#include <optional>
#include <string>
#include <vector>

struct StoryOverlay {
  std::vector<std::string> pages;
  int page = 1;             // the page on screen, 1-based
  std::string returnState;  // the game state after the last page
};

extern std::optional<StoryOverlay> storyOverlay;
// Shown when the brew result is closed.
extern std::optional<std::vector<std::string>> pendingStoryPages;
