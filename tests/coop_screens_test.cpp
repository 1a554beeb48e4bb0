// The co-op and find screens as the shell draws them, under a real 800 by 600 window where
// the design area is the window.
#include "view/coop_screens.h"

#include <gtest/gtest.h>

#include "coop/found_games.h"
#include "coop/session.h"
#include "coop/text_rules.h"
#include "tests/ui_window.h"
#include "world/state.h"

namespace {

class CoopScreens : public UiWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(openUiWindow(800, 600));
    gameState = "coopfind";
  }
};

// The line of text under the title, and the column of menu buttons.
constexpr int TEXT_TOP = 118;
constexpr int TEXT_BOTTOM = 176;

void found(const std::string& address, const std::string& name) { foundGames[address] = {address, name, 0}; }

}  // namespace

TEST_F(CoopScreens, TheLookingTextCarriesZeroToThreeDotsCyclingEveryTwoSeconds) {
  lg::Screenshot steps[5];
  for (int k = 0; k < 5; k++) {
    playClock = 0.1 + 0.5 * k;
    steps[k] = frame();
  }
  for (int k = 1; k < 4; k++) EXPECT_TRUE(differsIn(steps[k - 1], steps[k], 140, TEXT_TOP, 660, TEXT_BOTTOM)) << k;
  EXPECT_FALSE(differsIn(steps[0], steps[4], 0, 0, 800, 600));
}

TEST_F(CoopScreens, ConnectingReplacesBothOtherTexts) {
  joiningCoop = true;
  lg::Screenshot alone = frame();
  found("10.0.0.1:22122", "Ann");
  found("10.0.0.2:22122", "Bo");
  lg::Screenshot withGames = frame();
  EXPECT_FALSE(differsIn(alone, withGames, 0, 0, 800, 600));
  joiningCoop = false;
  lg::Screenshot listed = frame();
  EXPECT_TRUE(differsIn(alone, listed, 140, TEXT_TOP, 660, TEXT_BOTTOM));
}

TEST_F(CoopScreens, TheAddressDialogCoversTheMenuAndTheStatus) {
  coopStatus = "That address doesn't look right.";
  playClock = 0.1;
  lg::Screenshot plain = frame();
  typingAddress = true;
  lg::Screenshot dialog = frame();
  // Under the veil the lit first button is far darker.
  EXPECT_LT(pixelAt(dialog, 235, 200)[2] * 3, pixelAt(plain, 235, 200)[2]);
  EXPECT_TRUE(differsIn(plain, dialog, 100, 470, 700, 490));
  // An empty address shows only the blinking cursor.
  playClock = 0.6;
  lg::Screenshot blink = frame();
  EXPECT_TRUE(differsIn(dialog, blink, 190, 272, 210, 300));
  EXPECT_TRUE(uniformIn(blink, 190, 268, 610, 302));
  addressInput = "192.168.1.20";
  EXPECT_FALSE(uniformIn(frame(), 190, 268, 610, 302));
}

TEST_F(CoopScreens, ALongAddressShowsItsEndOnOneLineInTheField) {
  typingAddress = true;
  playClock = 0.1;  // the caret shows
  lg::Screenshot empty = frame();
  addressInput = "WWW";
  lg::Screenshot shortAddress = frame();
  addressInput = std::string(ADDRESS_LIMIT, 'W');
  lg::Screenshot longest = frame();
  // Nothing outside the field changes: the address does not wrap out of it.
  EXPECT_FALSE(differsIn(empty, longest, 0, 0, 800, 262));
  EXPECT_FALSE(differsIn(empty, longest, 0, 306, 800, 600));
  // Its letters are the size of a short address's, from the field's left.
  EXPECT_FALSE(differsIn(shortAddress, longest, 180, 262, 240, 306));
  // Its start is out of sight; its end shows.
  addressInput.front() = '1';
  EXPECT_FALSE(differsIn(longest, frame(), 0, 0, 800, 600));
  addressInput = std::string(ADDRESS_LIMIT - 1, 'W') + "1";
  EXPECT_TRUE(differsIn(longest, frame(), 180, 262, 620, 306));
}

TEST_F(CoopScreens, TheCoopScreenShowsItsStatusLine) {
  gameState = "coop";
  lg::Screenshot quiet = frame();
  coopStatus = "Couldn't open port 22122. Is a co-op game already open on this computer?";
  lg::Screenshot status = frame();
  EXPECT_TRUE(differsIn(quiet, status, 100, 480, 700, 500));
  EXPECT_FALSE(differsIn(quiet, status, 0, 0, 800, 470));
}
