/*
 * Checks which rows each menu offers, where their buttons lie, which row a point hits, and which
 * typed characters survive filtering. The tests steer the code through shared globals: gameState,
 * hasSave, eraseAskedBy and coopRole must be set before the rows or rectangles are asked for. Some
 * expectations also rest on values left unset, such as no save at the start of the first test.
 * Layout and hit tests number rows from 1, with 0 for a miss, while the row lists are indexed from
 * 0.
 */
#include "app/menus.h"
#include "view/menu_layout.h"

#include <gtest/gtest.h>

#include "app/hit_tests.h"
#include "app/settings.h"
#include "coop/text_rules.h"
#include "coop/session.h"
#include "world/state.h"

namespace {

// Joins label and action, as in "Continue/continue", so one comparison covers both along with the
// row order and count.
std::vector<std::string> labels(const std::vector<MenuEntry>& rows) {
  std::vector<std::string> out;
  for (const MenuEntry& row : rows) out.push_back(row.label + "/" + row.action);
  return out;
}

std::vector<MenuEntry> built(void (*build)(std::vector<MenuEntry>&)) {
  std::vector<MenuEntry> rows;
  build(rows);
  return rows;
}

}  // namespace

TEST(Menus, TheTitleMenuWithAndWithoutASave) {
  EXPECT_EQ(labels(built(buildMainMenu)),
            (std::vector<std::string>{"Play/new", "Co-op/coop", "Shop/shop", "Achievements/ach", "How to play/howto",
                                      "Settings/settings", "Quit/quit"}));
  hasSave = true;
  EXPECT_EQ(labels(built(buildMainMenu)),
            (std::vector<std::string>{"Continue/continue", "New Game/new", "Co-op/coop", "Shop/shop",
                                      "Achievements/ach", "How to play/howto", "Settings/settings", "Quit/quit"}));
  // With a save, Continue takes index 0 and New Game index 1; the value matches that row's action,
  // which turns its label into a question.
  eraseAskedBy = "new";
  EXPECT_EQ(built(buildMainMenu)[1].label, "Erase & start over?");
}

TEST(Menus, ThePauseMenuAloneAndInCoop) {
  EXPECT_EQ(labels(built(buildPauseMenu)),
            (std::vector<std::string>{"Resume/resume", "Restart forest/restart", "Achievements/ach",
                                      "Settings/settings", "Main menu/menu", "Leave game/quit"}));
  // A guest gets no restart row, and the row with action "menu" reads Leave co-op instead of Main
  // menu.
  coopRole = "guest";
  EXPECT_EQ(labels(built(buildPauseMenu)), (std::vector<std::string>{"Resume/resume", "Achievements/ach",
                                                                "Settings/settings", "Leave co-op/menu",
                                                                "Leave game/quit"}));
}

TEST(Menus, MenusByState) {
  gameState = "shop";
  EXPECT_EQ(labels(*menuEntriesForState()),
            (std::vector<std::string>{"Basic cap/shop1", "Glasses/shop2", "Sun hat/shop3", "3D glasses/shop4",
                                      "Back/menu"}));
  gameState = "howto";
  EXPECT_EQ(labels(*menuEntriesForState()), (std::vector<std::string>{"Back/menu"}));
  // These states must give no list at all, which differs from an empty one.
  for (const char* state : {"play", "settings", "pack", "ach", "story"}) {
    gameState = state;
    EXPECT_FALSE(menuEntriesForState()) << state;
  }
}

// The shell refills one kept list every frame: each state's rows replace whatever the
// last state left there, longer or shorter.
TEST(Menus, OneKeptListTakesEachStatesRowsInTurn) {
  std::vector<MenuEntry> kept;
  hasSave = true;
  eraseAskedBy = "new";
  for (const char* state : {"menu", "howto", "paused", "play", "shop", "vezuv", "menu"}) {
    gameState = state;
    bool filled = fillMenuForState(kept);
    std::optional<std::vector<MenuEntry>> fresh = menuEntriesForState();
    ASSERT_EQ(filled, fresh.has_value()) << state;
    // A state without a menu compares against an empty list, so kept must be emptied too, not left
    // with the previous rows.
    EXPECT_EQ(labels(kept), labels(fresh.value_or(std::vector<MenuEntry>{}))) << state;
  }
  EXPECT_EQ(kept[1].label, "Erase & start over?");
}

TEST(Menus, ButtonRectanglesByState) {
  struct Case {
    const char* state;
    bool save;
    int row;
    Rect rect;
  };
  // The menu's buttons shrink as rows are added: row 3 is 31 high among eight rows with a save, 36
  // among seven without. In the shop, row 5 is Back and has a smaller button than the wares.
  const Case cases[] = {
      {"menu", true, 3, {290, 352, 220, 31}},   {"menu", false, 3, {290, 364, 220, 36}},
      {"coop", false, 2, {270, 314, 260, 44}},  {"shop", false, 4, {320, 364, 420, 74}},
      {"shop", false, 5, {290, 494, 220, 44}},  {"paused", false, 6, {290, 470, 220, 46}},
      {"coopfind", false, 1, {230, 196, 340, 44}}, {"vezuv", false, 3, {360, 456, 340, 32}},
      {"howto", false, 1, {290, 520, 220, 48}},
  };
  for (const Case& c : cases) {
    gameState = c.state;
    hasSave = c.save;
    Rect r = menuButtonRect(c.row);
    EXPECT_EQ((std::vector<double>{r.x, r.y, r.w, r.h}), (std::vector<double>{c.rect.x, c.rect.y, c.rect.w, c.rect.h}))
        << c.state << " row " << c.row;
  }
}

TEST(HitTests, EveryMenuRowIsHitOnItsOwnButtonWithInclusiveEdges) {
  for (const char* state : {"menu", "paused", "shop", "howto"}) {
    gameState = state;
    int n = int(menuEntriesForState()->size());
    for (int i = 1; i <= n; i++) {
      Rect r = menuButtonRect(i);
      EXPECT_EQ(menuItemAt(r.x + r.w / 2, r.y + r.h / 2), i) << state;
      EXPECT_EQ(menuItemAt(r.x, r.y), i) << state;
      // The far corner still counts as inside, so neighbouring buttons need a gap or a shared edge
      // would belong to two rows.
      EXPECT_EQ(menuItemAt(r.x + r.w, r.y + r.h), i) << state;
    }
  }
  gameState = "menu";
  EXPECT_EQ(menuItemAt(289.9, 300), 0);
  // Row 1 covers 284 to 320 and row 2 starts at 324, so 320.5 hits neither.
  EXPECT_EQ(menuItemAt(400, 284 + 36.5), 0);  // between rows 1 and 2 of the 7-row layout
  gameState = "play";
  EXPECT_EQ(menuItemAt(400, 300), 0);
}

TEST(HitTests, SettingsRowsAreThirtyTwoHighWithGaps) {
  EXPECT_EQ(settingsRowAt(400, 112), 1);
  EXPECT_EQ(settingsRowAt(110, 144), 1);
  EXPECT_EQ(settingsRowAt(400, 146), 0);
  EXPECT_EQ(settingsRowAt(690, 148), 2);
  // Rows repeat every 36, so row 13 starts at 544 and this is its middle, 560.
  EXPECT_EQ(settingsRowAt(400, 112 + 36 * 12 + 16), 13);
  EXPECT_EQ(settingsRowAt(691, 120), 0);
  EXPECT_EQ(settingsRowIndex("reset"), 12);
  // An unknown name falls back to the first row rather than 0.
  EXPECT_EQ(settingsRowIndex("nothing"), 1);
}

TEST(TextFilter, KeepsAsciiLettersDigitsAndTheExtras) {
  struct Case {
    const char* text;
    const char* extras;
    const char* kept;
  };
  // Both UTF-8 bytes of the accented letter are dropped, and a space stays only when the extras
  // list it.
  const Case cases[] = {
      {"192.168.1.20:22122", ".:-", "192.168.1.20:22122"},
      {"a b_c-d!?", " _-", "a b_c-d"},
      {"h\xC3\xA9llo w", ".:-", "hllow"},
      {"", "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(filterTypedText(c.text, c.extras), c.kept) << c.text;
}
