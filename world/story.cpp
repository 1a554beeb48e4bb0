#include "world/story.h"

#include "world/state.h"

const StoryPages STORY_PAGES{};
std::optional<StoryOverlay> storyOverlay;
std::optional<std::vector<std::string>> pendingStoryPages;

// With no pages written yet, a story ends at once in its return state.
void showStory(const std::vector<std::string>&, const std::string& returnState) {
  gameState = returnState.empty() ? "play" : returnState;
}
void nextStoryPage() {}
void closeStory() {}
