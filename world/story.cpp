#include "world/story.h"

std::optional<StoryOverlay> storyOverlay;
std::optional<std::vector<std::string>> pendingStoryPages;
