#pragma once
// The story pages, the full-screen story overlay and the pages a brew has unlocked but
// not yet shown.

#include <optional>
#include <string>
#include <string_view>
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
// Opens the story at its first page, replacing any story on screen; returnState, or
// "play" when empty, follows the last page.
void showStory(const std::vector<std::string>& pages, const std::string& returnState);
// The next page, or the end of the story after the last one (or when there is none).
void nextStoryPage();
// Leaves the story for its return state ("play" when none is open) and saves.
void closeStory();
// The HUD's line naming the next goal; a constant text, so the HUD can show it every
// frame without copying it.
std::string_view currentQuestText();
