/*
 * Shows story pages over the game and works out the next goal from the player's progress.
 * showStory stores the pages and switches gameState to "story", nextStoryPage steps through them,
 * and closeStory restores the return state and saves. Milestone pages are first gathered by
 * addStoryOnce into a caller's list, with a story flag keeping each set from being added twice.
 * The quest line reads the brew count, the recipe book and those same flags.
 */
#include "world/story.h"

#include "world/book.h"
#include "world/saving.h"
#include "world/state.h"

// Each string is one page. Neighbouring literals without a comma join into one, so the intro has
// four pages, and a dropped comma would merge two.
const StoryPages STORY_PAGES{
    .intro =
        {
            "Deep in the Whispering Vozozu lived a little blue gloomcap with a big dream.",
            "He wanted to brew the best drink the forest had ever tasted. Only the finest ingredients would do: "
            "coffee beans, matcha plants, or flowers. He could choose whichever he liked!",
            "Legends say the perfect ones hide far from home, tucked behind bushes in the farthest corners of the "
            "forest.",
            "So Blue Gloomcap packed his tiny backpack and set off. (Press B any time to open your recipe book. It "
            "writes itself!)",
        },
    .firstBrew =
        {
            "Your very first brew! The recipe book scribbled it down all by itself.",
            "But a true brewer never stops. Somewhere out there, the finest ingredients are waiting...",
        },
    .trio =
        {
            "Coffee, matcha and flower tea... you've brewed them all!",
            "The old trees whisper of a fourth recipe, a secret latte. Some ingredients only work in just the "
            "right order...",
        },
    .legend =
        {
            "LEGENDARY! The hidden ingredients were real!",
            "You've tasted perfection. But can you do it again with every drink?",
        },
    .secret =
        {
            "The secret blossom latte! Nobody in the forest has made it in a hundred years.",
            "Blue Gloomcap grins. The recipe book glows warmly.",
        },
    .note =
        {
            "Wait... something is floating in your flower tea. A tiny folded paper note!",
            "Blue Gloomcap carefully unfolds it. In curly old handwriting it says:\n"
            "\n"
            "\"The secret blue flower only glows at night.\n"
            "Hidden in the bushes, it shows its glowing bright.\"",
            "A blue flower? There's only one in the whole forest... Tonight, Blue Gloomcap will go looking!",
        },
    .master =
        {
            "Four perfect drinks: coffee, matcha, flower tea, and the secret blossom latte.",
            "The whole forest throws a party for Blue Gloomcap, the Master Brewer!",
            "THE END... but the forest is always open. Keep brewing!",
        },
};
std::optional<StoryOverlay> storyOverlay;
std::optional<std::vector<std::string>> pendingStoryPages;

namespace {

// The text must be a literal, because currentQuestText hands out a view of it that outlives the
// call.
struct QuestRule {
  bool (*holds)();
  const char* text;
};

bool bookLacks(const char* recipe) { return recipeBook.find(recipe) == recipeBook.end(); }

// The first rule that holds names the next goal.
constexpr QuestRule QUEST_RULES[] = {
    {[] { return brewCount == 0; }, "Find 3 ingredients and brew your first drink!"},
    {[] { return bookLacks("coffee") || bookLacks("matcha") || bookLacks("tea"); },
     "Brew coffee, matcha AND flower tea."},
    {[] { return !storyFlag("legend"); }, "Hunt the hidden legendary ingredients (90+)!"},
    {[] { return bookLacks("blossom"); }, "Discover the secret recipe..."},
    {[] { return !storyFlag("master"); }, "Get a 90+ in every drink in your recipe book."},
};

}  // namespace

bool storyFlag(const std::string& name) {
  // Uses find because operator[] would insert an entry for every name merely asked about.
  auto flag = storyFlags.find(name);
  return flag != storyFlags.end() && flag->second;
}

void addStoryOnce(std::vector<std::string>& list, const std::string& flag, const std::vector<std::string>& pages) {
  if (storyFlag(flag)) return;
  storyFlags[flag] = true;
  list.insert(list.end(), pages.begin(), pages.end());
}

void showStory(const std::vector<std::string>& pages, const std::string& returnState) {
  // The overlay keeps its own copy of the pages, so the caller's list may change while the story
  // is open.
  storyOverlay = StoryOverlay{pages, 1, returnState.empty() ? "play" : returnState};
  gameState = "story";
}

void nextStoryPage() {
  // With 4 pages, page 3 becomes 4 and the next call closes the story. An empty list closes at
  // once, as 1 < 0 fails.
  if (storyOverlay && storyOverlay->page < int(storyOverlay->pages.size())) {
    storyOverlay->page++;
  } else {
    closeStory();
  }
}

void closeStory() {
  // The return state is read here, before the reset below destroys it.
  gameState = storyOverlay ? storyOverlay->returnState : "play";
  menuIndex = 1;
  storyOverlay.reset();
  saveGame();
}

std::string_view currentQuestText() {
  for (const QuestRule& rule : QUEST_RULES) {
    // Earlier goals hide later ones: with coffee and matcha in the book but no tea, the second
    // rule answers even if the "legend" flag is set.
    if (rule.holds()) return rule.text;
  }
  return "You're the Master Brewer! Keep brewing.";
}
