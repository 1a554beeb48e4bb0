#include "world/story.h"

#include "world/state.h"

const StoryPages STORY_PAGES{};
std::optional<StoryOverlay> storyOverlay;
std::optional<std::vector<std::string>> pendingStoryPages;

bool storyFlag(const std::string& name) {
  auto flag = storyFlags.find(name);
  return flag != storyFlags.end() && flag->second;
}

void addStoryOnce(std::vector<std::string>& list, const std::string& flag, const std::vector<std::string>& pages) {
  if (storyFlag(flag)) return;
  storyFlags[flag] = true;
  list.insert(list.end(), pages.begin(), pages.end());
}

// With no pages written yet, a story ends at once in its return state.
void showStory(const std::vector<std::string>&, const std::string& returnState) {
  gameState = returnState.empty() ? "play" : returnState;
}
void nextStoryPage() {}
void closeStory() {}
