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
  // The milestone pages, each shown once; a brew unlocks them (see recordBrew).
  std::vector<std::string> firstBrew;
  std::vector<std::string> trio;
  std::vector<std::string> legend;
  std::vector<std::string> secret;
  std::vector<std::string> note;
  std::vector<std::string> master;
};

extern const StoryPages STORY_PAGES;
extern std::optional<StoryOverlay> storyOverlay;
// Shown when the brew result is closed.
extern std::optional<std::vector<std::string>> pendingStoryPages;

// Whether the story flag is set; an absent flag is not.
bool storyFlag(const std::string& name);
// When the flag is not set yet: sets it and appends the pages to list.
void addStoryOnce(std::vector<std::string>& list, const std::string& flag, const std::vector<std::string>& pages);
// Opens the story; returnState, or "play" when empty, follows the last page.
void showStory(const std::vector<std::string>& pages, const std::string& returnState);
void nextStoryPage();
void closeStory();
