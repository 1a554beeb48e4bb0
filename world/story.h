#pragma once
// The story pages and the full-screen story overlay.

#include <string>
#include <vector>

struct StoryPages {
  std::vector<std::string> intro;
};

extern const StoryPages STORY_PAGES;

// Opens the story; returnState, or "play" when empty, follows the last page.
void showStory(const std::vector<std::string>& pages, const std::string& returnState);
void nextStoryPage();
void closeStory();
