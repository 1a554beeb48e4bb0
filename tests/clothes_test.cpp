/*
 * Checks the cap colour table and the wardrobe shop through the globals they share. A colour index
 * is looked up or stepped in settings.color. The shop takes a row number counted from 1, and one
 * call may change the coffee bits, the owned items, the outfit and the message, play a sound and
 * write the profile. The Shop tests set bits and clothes first, select a row, then compare all of
 * these, with the profile read back from disk.
 */
#include "world/clothes.h"

#include <gtest/gtest.h>

#include <limits>

#include "app/save/profile.h"
#include "app/save/save_folder.h"
#include "tests/played_sounds.h"
#include "tests/save_test_folder.h"
#include "world/cap_colours.h"
#include "world/state.h"

TEST(CapColours, AnyIndexFromTheWireGivesARow) {
  struct Case {
    double index;
    size_t row;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const Case cases[] = {{0, 0}, {1, 1}, {3, 3}, {5, 5}, {6, 0}, {-1, 0}, {2.5, 0},
                        {std::numeric_limits<double>::quiet_NaN(), 0}, {inf, 0}, {-inf, 0}, {1e300, 0}};
  // Addresses are compared, not contents: rows 0 and 1 hold equal colours, so comparing values
  // could not tell which row was returned. Indices 1 to 5 name their own rows; anything else, such
  // as 6, 2.5 or nan, falls back to row 0.
  for (const Case& c : cases) EXPECT_EQ(&capColoursFor(c.index), &CAP_COLOURS[c.row]) << c.index;
  EXPECT_EQ(capColoursFor(0), capColoursFor(1));
}

TEST(CapColours, CyclingWrapsBothWaysAndMarksTheProfile) {
  settings.color = 1;
  // Stepping stays within 1 to 5: one back from 1 is 5, and one on from 5 is 1, so row 0 is never
  // chosen. The new colour is both returned and stored.
  EXPECT_EQ(cycleCapColour(-1), 5);
  EXPECT_EQ(settings.color, 5);
  EXPECT_TRUE(profileDirty);
  EXPECT_EQ(cycleCapColour(1), 1);
  EXPECT_EQ(cycleCapColour(1), 2);
  settings.color = 4;
  EXPECT_EQ(cycleCapColour(1), 5);
  // A colour that names no row counts as Blue before the step.
  settings.color = 7.5;
  // 7.5 counts as 1, and one step on gives 2. Likewise -2 counts as 1, and one step back wraps to
  // 5.
  EXPECT_EQ(cycleCapColour(1), 2);
  settings.color = -2;
  EXPECT_EQ(cycleCapColour(-1), 5);
}

TEST(Clothes, AnItemIsWornOnlyInItsOwnSlot) {
  // The first field is the hat and the second the eyes.
  outfit = {"sunhat", "glasses"};
  EXPECT_TRUE(isWardrobeItemWorn(*findWardrobeItem("sunhat")));
  EXPECT_TRUE(isWardrobeItemWorn(*findWardrobeItem("glasses")));
  EXPECT_FALSE(isWardrobeItemWorn(*findWardrobeItem("cap")));
  EXPECT_FALSE(isWardrobeItemWorn(*findWardrobeItem("glasses3d")));
  outfit = {"glasses", ""};  // an eyes id in the hat slot is not worn as glasses
  EXPECT_FALSE(isWardrobeItemWorn(*findWardrobeItem("glasses")));
}

namespace {

// The shop writes the profile after every change, into this test's own folder.
class Shop : public SaveFolderTest {
 protected:
  void SetUp() override {
    // The base class sets up the test's folder first, before the save folder is looked for.
    SaveFolderTest::SetUp();
    findPortableSaveFolder();
    listenForSounds();
    settings.sfx = 1;  // the sounds play at the volumes the shop gives
  }
  std::string profileText() const { return readText(dir / "gloomcap_profile.dat"); }
};

}  // namespace

TEST_F(Shop, BuyingWearingAndTakingOffSayWhatHappened) {
  coffeeBits = 160;
  selectWardrobeItem(2);
  EXPECT_EQ(shopMessage, "You bought the Glasses! You're wearing them now.");
  // The Glasses cost 150, so 160 bits leave 10.
  EXPECT_EQ(coffeeBits, 10);
  EXPECT_EQ(outfit.eyes, "glasses");
  // The three entries stand side by side in the file, with no hat entry between them while no hat
  // is worn.
  EXPECT_NE(profileText().find(R"(["bits"]=10,["eyes"]="glasses",["own"]={["glasses"]=true})"), std::string::npos)
      << profileText();

  coffeeBits = 100;
  selectWardrobeItem(1);
  EXPECT_EQ(shopMessage, "You bought the Basic cap! You're wearing it now.");
  // Selecting an item already owned switches between off and on, and costs nothing.
  selectWardrobeItem(1);
  EXPECT_EQ(shopMessage, "You took off the Basic cap.");
  EXPECT_EQ(outfit.hat, "");
  selectWardrobeItem(1);
  EXPECT_EQ(shopMessage, "You put on the Basic cap.");
  EXPECT_EQ(outfit.hat, "cap");
  EXPECT_EQ(coffeeBits, 0) << "wearing an owned item again is free";
  EXPECT_NE(profileText().find(R"(["hat"]="cap")"), std::string::npos) << profileText();

  auto played = playedSounds();
  ASSERT_EQ(played.size(), 4u);
  // The two purchases play "ach"; taking off and putting on play "click".
  const char* names[] = {"ach", "ach", "click", "click"};
  for (size_t i = 0; i < 4; i++) {
    EXPECT_EQ(played[i].name, names[i]) << i;
    EXPECT_FLOAT_EQ(played[i].volume, 0.8f) << i;
    EXPECT_FLOAT_EQ(played[i].pitch, 1) << i;
  }
}

TEST_F(Shop, ExactlyEnoughBitsLeavesNone) {
  // The price is exactly 400, so a purchase must be allowed when the bits equal it.
  coffeeBits = 400;
  selectWardrobeItem(4);
  EXPECT_EQ(coffeeBits, 0);
  EXPECT_EQ(ownedWardrobeItems, (std::set<std::string>{"glasses3d"}));
  EXPECT_EQ(outfit.eyes, "glasses3d");
}

TEST_F(Shop, AFailedPurchaseChangesOnlyTheMessage) {
  coffeeBits = 160;
  ownedWardrobeItems = {"cap"};
  outfit = {"cap", ""};
  // With no change pending beforehand, a profile file could come only from the refused purchase.
  profileDirty = false;
  selectWardrobeItem(3);
  // The Sunhat costs 250, and 250 - 160 leaves 90 to earn.
  EXPECT_EQ(shopMessage, "You need 90 more coffee bits. Brew drinks to earn them!");
  EXPECT_EQ(coffeeBits, 160);
  EXPECT_EQ(ownedWardrobeItems, (std::set<std::string>{"cap"}));
  EXPECT_EQ(outfit.hat, "cap");
  EXPECT_EQ(outfit.eyes, "");
  EXPECT_FALSE(fs::exists(dir / "gloomcap_profile.dat")) << "nothing changed, so nothing is written";
  auto played = playedSounds();
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0].name, "error");
  EXPECT_FLOAT_EQ(played[0].volume, 0.7f);
}

TEST_F(Shop, ANewHatReplacesTheWornOneWhichStaysOwned) {
  coffeeBits = 250;
  ownedWardrobeItems = {"cap"};
  outfit = {"cap", "glasses"};
  ownedWardrobeItems.insert("glasses");
  // Only the hat slot changes hands: the cap comes off but stays owned, and the glasses in the
  // other slot are left alone.
  selectWardrobeItem(3);
  EXPECT_EQ(outfit.hat, "sunhat");
  EXPECT_EQ(outfit.eyes, "glasses");
  EXPECT_EQ(ownedWardrobeItems, (std::set<std::string>{"cap", "glasses", "sunhat"}));
}

TEST_F(Shop, RowsOutsideTheShopDoNothing) {
  // 1000 bits would pay for any of the four items, so a refusal here is due to the row and not the
  // price. Row 5 is the first past the end.
  coffeeBits = 1000;
  for (int row : {0, -1, 5, 100}) selectWardrobeItem(row);
  EXPECT_EQ(coffeeBits, 1000);
  EXPECT_TRUE(ownedWardrobeItems.empty());
  EXPECT_EQ(shopMessage, "");
  EXPECT_TRUE(playedSounds().empty());
}
