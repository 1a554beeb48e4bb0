#pragma once
// The story pages, the full-screen story overlay and the pages a brew has unlocked but
// not yet shown.

#include <optional>
#include <string>
#include <vector>

struct StoryOverlay {
  std::vector<std::string> pages;
  int page = 1;             // the page on screen, 1-based
  std::string returnState;  // the game state after the last page
};

struct StoryPages {
  std::vector<std::string> intro;
};

extern const StoryPages STORY_PAGES;
extern std::optional<StoryOverlay> storyOverlay;
// Shown when the brew result is closed.
extern std::optional<std::vector<std::string>> pendingStoryPages;

// Opens the story; returnState, or "play" when empty, follows the last page.
void showStory(const std::vector<std::string>& pages, const std::string& returnState);
void nextStoryPage();
void closeStory();
