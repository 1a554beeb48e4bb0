/*
 * Feeds key names, typed text, mouse positions and window events to the input handlers and checks
 * the global state they leave behind: gameState, menuIndex, the cursors, text buffers and save
 * text. Screens are named by strings in gameState, and a handler chooses what a key does from that
 * string and from typing flags such as typingAddress. Tests set the globals they care about and
 * otherwise count on starting values, such as gameState "menu" and menuIndex 1. Keyboard tests
 * mostly need no window, while mouse tests open one so that pixels map to known rows.
 */
#include "app/input.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/actions.h"
#include "app/application.h"
#include "app/menus.h"
#include "app/name_edit.h"
#include "app/play_keys.h"
#include "app/save/save_folder.h"
#include "coop/session.h"
#include "runtime/window/events.h"
#include "runtime/window/keys.h"
#include "runtime/window/window.h"
#include "world/generation.h"
#include "world/saving.h"
#include "world/state.h"

// Rows count from 1 to 7 and the ends join: up from 1 gives 7, then "s" steps down to 1. The
// letters w and s act as the up and down arrows.
TEST(MenuKeys, UpAndDownWrapAroundTheMenu) {
  handleKeyPressed("up");
  EXPECT_EQ(menuIndex, 7);
  handleKeyPressed("s");
  EXPECT_EQ(menuIndex, 1);
  handleKeyPressed("w");
  handleKeyPressed("down");
  EXPECT_EQ(menuIndex, 1);
}

TEST(MenuKeys, ReturnActivatesTheSelectedRow) {
  handleKeyPressed("down");
  handleKeyPressed("return");
  EXPECT_EQ(gameState, "coop");
  handleKeyPressed("escape");
  EXPECT_EQ(gameState, "menu");
  // The title has nothing behind it, so a second Escape leaves the state alone.
  handleKeyPressed("escape");
  EXPECT_EQ(gameState, "menu");
}

TEST(MenuKeys, EscapeByState) {
  struct Case {
    const char* state;
    const char* to;
  };
  // "result" instead of the usual "play" shows that leaving the pause follows pauseReturnState and
  // not a fixed screen.
  pauseReturnState = "result";
  const Case cases[] = {{"paused", "result"}, {"howto", "menu"}, {"shop", "menu"}, {"coop", "menu"},
                        {"coopfind", "coop"}, {"vezuv", "play"}};
  for (const Case& c : cases) {
    gameState = c.state;
    menuIndex = 2;
    handleKeyPressed("escape");
    EXPECT_EQ(gameState, c.to) << c.state;
  }
}

TEST(PlayKeys, EscapePausesAndSavesOverTheCurrentScreen) {
  gameState = "play";
  // A leftover row 3 must not survive into the pause menu. Opening it puts the cursor on row 1, so
  // the Return below resumes.
  menuIndex = 3;
  handleKeyPressed("escape");
  EXPECT_EQ(gameState, "paused");
  EXPECT_EQ(pauseReturnState, "play");
  EXPECT_EQ(menuIndex, 1);
  handleKeyPressed("return");
  EXPECT_EQ(gameState, "play");
  gameState = "result";
  handleKeyPressed("escape");
  EXPECT_EQ(gameState, "paused");
  EXPECT_EQ(pauseReturnState, "result");
}

// "Restart forest" sits right under "Resume": Esc, Down, Enter only asks, and the world
// the pause saved is still the one in play. The answer, one more Enter, replaces it.
TEST(PlayKeys, EscapeDownEnterAsksBeforeRestartingTheForest) {
  startNewForest(NewForestProgress::None);
  gameState = "play";
  // The moved player, later day and extra item make this world differ from a fresh forest, so the
  // save comparisons below can tell the two apart.
  player->x += 123;
  timeOfDay.day = 4;
  backpack.push_back(std::make_shared<Item>(Item{"coffee", 0, 0, 85}));
  handleKeyPressed("escape");
  std::optional<std::string> paused = readSaveText();
  // Without a save here, two empty results would compare equal below and prove nothing.
  ASSERT_TRUE(paused);
  handleKeyPressed("down");
  handleKeyPressed("return");
  EXPECT_EQ(gameState, "paused");
  EXPECT_EQ(menuIndex, 2);
  // Rows count from 1 but the entries from 0, so index 1 is the row menuIndex 2 points at.
  EXPECT_EQ((*menuEntriesForState())[1].label, "Erase & start over?");
  // Saving again writes the world now in memory. The same text as before shows that the question
  // replaced neither the file nor the running world.
  saveGame();
  EXPECT_EQ(readSaveText(), paused);

  handleKeyPressed("return");
  EXPECT_EQ(gameState, "play");
  EXPECT_NE(readSaveText(), paused);
}

// A question left standing when the pause closed does not answer the next pause's Enter.
TEST(PlayKeys, APauseOpensWithNoQuestionStanding) {
  startNewForest(NewForestProgress::None);
  gameState = "play";
  player->x += 123;
  handleKeyPressed("escape");
  handleKeyPressed("down");
  handleKeyPressed("return");
  // Escape closes the pause with the erase question asked but unanswered.
  handleKeyPressed("escape");
  EXPECT_EQ(gameState, "play");
  std::optional<std::string> before = readSaveText();
  handleKeyPressed("escape");
  handleKeyPressed("down");
  // Were the old question still standing, this Enter would count as its answer and replace the
  // forest. It has to ask afresh, leaving the save as it was.
  handleKeyPressed("return");
  EXPECT_EQ(gameState, "paused");
  EXPECT_EQ(eraseAskedBy, "restart");
  EXPECT_EQ(readSaveText(), before);
}

TEST(PlayKeys, DirectScreenKeys) {
  struct Case {
    const char* from;
    const char* key;
    const char* to;
  };
  // The keys for pack and achievements toggle their screens. Escape does nothing during "sleep",
  // and a state with no screen of its own, "nowhere", still opens the book on "b".
  const Case cases[] = {{"play", "b", "book"}, {"book", "escape", "play"}, {"play", "i", "pack"},
                        {"pack", "i", "play"}, {"play", "tab", "ach"},   {"ach", "tab", "play"},
                        {"sleep", "escape", "sleep"}, {"nowhere", "b", "book"}};
  for (const Case& c : cases) {
    gameState = c.from;
    handleKeyPressed(c.key);
    EXPECT_EQ(gameState, c.to) << c.from << " " << c.key;
  }
}

TEST(PlayKeys, TheLanternWorksOnlyAtNight) {
  gameState = "play";
  handleKeyPressed("l");
  EXPECT_FALSE(lanternOn);
  // The first press came outside the night and was refused. Setting the phase by hand lets the
  // same key work, and lighting the lantern also marks stats.lit.
  timeOfDay.phase = "night";
  handleKeyPressed("l");
  EXPECT_TRUE(lanternOn);
  EXPECT_TRUE(stats.lit);
  handleKeyPressed("l");
  EXPECT_FALSE(lanternOn);
}

TEST(PlayKeys, TheBackpackCursorMovesOnAThreeByThreeGrid) {
  struct Case {
    int from;
    const char* key;
    int to;
  };
  // Cells count 1 to 9, row by row. Left and right step by one through the whole count, so 4 goes
  // to 3 and 1 wraps to 9. Up and down step by three within a column, so 2 goes up to 8.
  const Case cases[] = {{1, "left", 9}, {9, "d", 1}, {2, "up", 8}, {8, "s", 2}, {5, "w", 2}, {4, "a", 3}};
  for (const Case& c : cases) {
    gameState = "pack";
    backpackCursor = c.from;
    handleKeyPressed(c.key);
    EXPECT_EQ(backpackCursor, c.to) << c.from << " " << c.key;
  }
}

TEST(SettingsKeys, RowsWrapOverThirteenAndEscapeGoesBack) {
  gameState = "settings";
  settingsReturnState = "paused";
  handleKeyPressed("up");
  EXPECT_EQ(menuIndex, 13);
  handleKeyPressed("down");
  EXPECT_EQ(menuIndex, 1);
  menuIndex = 12;
  // Activating row 12 once only arms the reset; the cursor stays there for a second press to
  // confirm.
  handleKeyPressed("e");
  EXPECT_TRUE(resetArmed);
  EXPECT_EQ(menuIndex, 12);
  handleKeyPressed("escape");
  EXPECT_EQ(gameState, "paused");
}

// There is no forest left to go back to, nor one to share.
TEST(SettingsKeys, AfterAResetFromThePauseMenuBackLeadsToTheTitle) {
  generateWorld();
  gameStarted = true;
  coopRole = "host";
  gameState = "play";
  handleKeyPressed("escape");
  activateMenuAction("settings");
  ASSERT_EQ(settingsReturnState, "paused");
  menuIndex = 12;
  handleKeyPressed("return");
  // The first Return arms the reset and this one carries it out.
  handleKeyPressed("return");
  EXPECT_EQ(settingsNotice, "Everything was erased. Fresh start!");
  EXPECT_FALSE(player);
  EXPECT_EQ(coopRole, "");
  EXPECT_EQ(menuIndex, 13);
  // The reset has moved the cursor to row 13, "Back", so another Return cannot start a second
  // erase. Back was due to lead to "paused", but with no player left it goes to the title.
  handleKeyPressed("return");
  EXPECT_EQ(gameState, "menu");
  EXPECT_FALSE(hasSave);
  std::vector<MenuEntry> title;
  buildMainMenu(title);
  EXPECT_EQ(title.front().label, "Play");
}

TEST(TypedText, TheAddressFieldKeepsItsCharactersUpToSixty) {
  typingAddress = true;
  handleTextInput("10.0.0.1:22122 / \xC3\xA9x");
  // Spaces, the slash and both bytes of the accented letter are dropped. That leaves 15
  // characters, so only 45 of the hundred nines below fit.
  EXPECT_EQ(addressInput, "10.0.0.1:22122x");
  handleTextInput(std::string(100, '9'));
  EXPECT_EQ(addressInput.size(), 60u);
}

TEST(TypedText, TheNameFieldDropsTheOpeningFrameAndKeepsSixteen) {
  editingName = true;
  // Text arriving at the same clock reading as the opening is ignored, so the keystroke that
  // opened the field does not land in it.
  nameEditOpenedAt = playClock;
  handleTextInput("n");
  EXPECT_EQ(nameEditBuffer, "");
  playClock = 1;
  handleTextInput("Blue cap_1-!");
  EXPECT_EQ(nameEditBuffer, "Blue cap_1-");
  // The "!" was refused, leaving 11 characters, so five more fill the field to 16.
  handleTextInput("abcdefghij");
  EXPECT_EQ(nameEditBuffer, "Blue cap_1-abcde");
}

TEST(TypingModes, TypingModesCaptureTheKeys) {
  gameState = "coopfind";
  typingAddress = true;
  handleKeyPressed("down");
  EXPECT_EQ(menuIndex, 1);
  handleKeyPressed("escape");  // closes the address field, not the find screen
  EXPECT_FALSE(typingAddress);
  EXPECT_EQ(gameState, "coopfind");
  editingName = true;
  gameState = "play";
  // While the name is being edited, Escape belongs to the field and does not pause the game.
  handleKeyPressed("escape");
  EXPECT_EQ(gameState, "play");
}

// Mouse positions are window pixels: an 800 by 600 window shows the design area one to one.
class Mouse : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(openWindow("test", 800, 600, false, true)) << platformError(); }
  void TearDown() override { closeWindow(); }
};

// The platform's key map comes with its window.
class KeyEvents : public Mouse {};

// Alt is read from the key's own event: by the time a quick Alt+Enter is handled, Alt is
// often up again. Neither the settings row under the cursor nor a menu row runs.
TEST_F(KeyEvents, AltEnterTogglesFullscreenAndNeverRunsTheRowUnderTheCursor) {
  gameState = "settings";
  menuIndex = 5;  // Weather
  bool weather = settings.weather;
  bool running = true;
  WindowEvent altEnter;
  altEnter.type = EventType::KeyDown;
  altEnter.scancode = scancodeFromName("Return");
  altEnter.alt = true;
  dispatchEvent(altEnter, running);
  EXPECT_EQ(settings.weather, weather);
  EXPECT_TRUE(isFullscreen());
  gameState = "paused";
  pauseReturnState = "play";
  menuIndex = 1;  // Resume
  dispatchEvent(altEnter, running);
  EXPECT_EQ(gameState, "paused");
  EXPECT_FALSE(isFullscreen());
  // The second argument says Alt was down. Even called directly, past the event dispatch, Return
  // must not run "Resume".
  handleKeyPressed("return", true);
  EXPECT_EQ(gameState, "paused");
  // Without Alt the same key runs the row.
  WindowEvent enter = altEnter;
  enter.alt = false;
  dispatchEvent(enter, running);
  EXPECT_EQ(gameState, "play");
}

TEST_F(Mouse, MovingOverAMenuRowSelectsIt) {
  // Title rows start at y 284 and are 40 apart, so y 414 falls in the fourth. Pointing outside the
  // rows keeps the last selection.
  handleMouseMoved(400, 284 + 40 * 3 + 10);
  EXPECT_EQ(menuIndex, 4);
  handleMouseMoved(10, 10);
  EXPECT_EQ(menuIndex, 4);
  gameState = "settings";
  // Settings rows start at y 112 and are 36 apart, so y 333 falls in row 7.
  handleMouseMoved(400, 112 + 36 * 6 + 5);
  EXPECT_EQ(menuIndex, 7);
}

TEST_F(Mouse, ClicksActivateTheRowUnderThePointerWithTheLeftButton) {
  // Button 2 on the fifth row does nothing; the same spot with button 1 opens "howto".
  handleMousePressed(400, 284 + 40 * 4 + 18, 2);
  EXPECT_EQ(gameState, "menu");
  handleMousePressed(400, 284 + 40 * 4 + 18, 1);
  EXPECT_EQ(gameState, "howto");
  handleMousePressed(400, 540, 1);
  EXPECT_EQ(gameState, "menu");
}

TEST_F(Mouse, SettingsClicksByRowKind) {
  gameState = "settings";
  settingsReturnState = "menu";
  handleMousePressed(400, 112 + 36 * 11 + 10, 1);
  EXPECT_TRUE(resetArmed);
  // The same left click means different things by row: it arms the reset on row 12, takes hold of
  // the slider here, and goes back on row 13.
  handleMousePressed(545, 112 + 10, 1);
  EXPECT_TRUE(draggingSlider);
  EXPECT_EQ(menuIndex, 1);
  handleMouseReleased();
  EXPECT_FALSE(draggingSlider);
  handleMousePressed(400, 112 + 36 * 12 + 10, 1);
  EXPECT_EQ(gameState, "menu");
}

// The master volume row is 112 to 144 high; its track runs from x 420 to 670 and its knob,
// radius 9, sits at y 128 over the value's place on the track.
TEST_F(Mouse, APressOnASliderTakesHoldOnlyOnItsTrackOrKnob) {
  gameState = "settings";
  struct Case {
    const char* where;
    double value, x, y;
    bool held;
    double after;
  };
  // On the track the value is (x - 420) / 250, so x 545 gives 0.5. Holding the knob beyond an end
  // clamps to 0 or 1. With value 0 the knob is centred at (420, 128): (413, 130) is about 7 away
  // and holds, (413, 114) is about 16 away and misses.
  const Case cases[] = {
      {"the words", 0.8, 180, 128, false, 0.8},
      {"the gap before the track", 0.8, 410, 128, false, 0.8},
      {"the track's left end", 0.8, 420, 115, true, 0},
      {"the track's middle", 0.8, 545, 140, true, 0.5},
      {"the knob left of the track", 0, 413, 130, true, 0},
      {"beside the knob, off the track", 0, 413, 114, false, 0},
      {"the knob right of the track", 1, 677, 128, true, 1},
      {"the percentage", 0.6, 690, 128, false, 0.6},
  };
  for (const Case& c : cases) {
    // Starting on another row shows that a press selects the slider's row even when it does not
    // take hold.
    menuIndex = 5;
    settings.master = c.value;
    handleMousePressed(c.x, c.y, 1);
    EXPECT_EQ(menuIndex, 1) << c.where;
    EXPECT_EQ(draggingSlider, c.held) << c.where;
    EXPECT_EQ(settings.master, c.after) << c.where;
    // Moving on with the button down drags only a slider that was taken hold of.
    handleMouseMoved(620, 128);
    // A held slider follows to x 620, which is (620 - 420) / 250 = 0.8.
    EXPECT_EQ(settings.master, c.held ? 0.8 : c.after) << c.where;
    handleMouseReleased();
  }
}

TEST_F(Mouse, AClickWhileTypingOnlyClosesTheField) {
  typingAddress = true;
  // This lands on the title's first row, which a click would otherwise run.
  handleMousePressed(400, 284 + 10, 1);
  EXPECT_FALSE(typingAddress);
  EXPECT_EQ(gameState, "menu");
  editingName = true;
  gameState = "settings";
  handleMousePressed(400, 112 + 36 * 12 + 10, 1);  // on "Back"
  EXPECT_EQ(gameState, "settings");
}

TEST_F(Mouse, AnyButtonLeavesTheAchievements) {
  gameState = "ach";
  achievementsReturnState = "paused";
  // Neither the button nor the position matters here: the screen closes to
  // achievementsReturnState.
  handleMousePressed(1, 1, 3);
  EXPECT_EQ(gameState, "paused");
}
