/*
 * Checks the stall keeper's rules by setting up global game state, sending an action word to
 * doShopkeeperAction or a key to handleKeyPressed, and reading back what changed. The fixture
 * starts with the hero at the talk point and the "vezuv" screen open. Outcomes show in the
 * keeper's line and its timer, the coffee bits, the backpack, the story flags, the recorded sounds
 * and the files in the test folder. Sounds pile up within a test, so one that checks several
 * actions has to forget them in between.
 */
#include "world/shopkeeper.h"

#include <gtest/gtest.h>

#include "app/input.h"
#include "app/menus.h"
#include "app/save/save_folder.h"
#include "runtime/value/value.h"
#include "tests/played_sounds.h"
#include "tests/save_test_folder.h"
#include "world/brew_picks.h"
#include "world/clock.h"
#include "world/places.h"
#include "world/state.h"
#include "world/story.h"

namespace {

// A started game at the stall with his screen open; the save and profile go to a test folder.
class Shopkeeper : public SaveFolderTest {
 protected:
  // The base set-up must come before the folder search, or the saves checked below would not be
  // looked for in the right place. A fresh LocalPlayer replaces any earlier one before it is moved
  // to the talk point.
  void SetUp() override {
    SaveFolderTest::SetUp();
    findPortableSaveFolder();
    listenForSounds();
    settings.sfx = 1;
    gameStarted = true;
    player = LocalPlayer{};
    player->x = SHOPKEEPER_TALK_POINT.x;
    player->y = SHOPKEEPER_TALK_POINT.y;
    gameState = "vezuv";
  }

  // Puts the item straight into the backpack, without the game's own pickup steps. The returned
  // pointer shares the item with the backpack, so a test can still change it there, as the blue
  // flower test does.
  static std::shared_ptr<Item> carry(const char* kind, double q) {
    auto item = std::make_shared<Item>();
    item->kind = kind;
    item->q = q;
    backpack.push_back(item);
    return item;
  }
  std::string profileText() const { return readText(dir / "gloomcap_profile.dat"); }
  // Expects exactly one sound since the list was last emptied, so an extra sound fails as surely
  // as a wrong one. The size is asserted first because played[0] needs an entry.
  static void expectOnlySound(const char* name, float volume, float pitch) {
    auto played = playedSounds();
    ASSERT_EQ(played.size(), 1u) << name;
    EXPECT_EQ(played[0].name, name);
    EXPECT_FLOAT_EQ(played[0].volume, volume);
    EXPECT_FLOAT_EQ(played[0].pitch, pitch);
  }
  static void forgetSounds() { audio::voices.clear(); }
};

}  // namespace

TEST_F(Shopkeeper, HisMenuRowsInOrder) {
  gameState = "vezuv";
  std::vector<MenuEntry> rows = *menuEntriesForState();
  // The labels quote the prices that the buying and selling tests check, 50 and 25, and the second
  // strings are the words doShopkeeperAction takes.
  const std::pair<const char*, const char*> expected[] = {{"Buy berries (50 coffee bits)", "enokibuy"},
                                                          {"Sell berries (25 coffee bits)", "enokisell"},
                                                          {"Ask about blue flower", "enokiblue"},
                                                          {"Talk to Vezuv", "enokitalk"},
                                                          {"Leave", "enokileave"}};
  ASSERT_EQ(rows.size(), std::size(expected));
  for (size_t i = 0; i < rows.size(); i++) {
    EXPECT_EQ(rows[i].label, expected[i].first);
    EXPECT_EQ(rows[i].action, expected[i].second);
  }
}

TEST_F(Shopkeeper, HeHearsTheHeroNearerThan110FromHisTalkPoint) {
  struct Case {
    double dx, dy;
    bool near;
  };
  // The limit is a straight-line distance and 110 itself is outside. On the diagonal, 77.7 each
  // way is about 109.9 and counts as near, while 77.8 is about 110.03 and does not.
  for (Case c : {Case{0, 0, true}, Case{109.99, 0, true}, Case{110, 0, false}, Case{0, -110, false},
                 Case{77.7, 77.7, true}, Case{77.8, 77.8, false}}) {
    player->x = SHOPKEEPER_TALK_POINT.x + c.dx;
    player->y = SHOPKEEPER_TALK_POINT.y + c.dy;
    EXPECT_EQ(isNearShopkeeper(80), c.near) << c.dx << " " << c.dy;
  }
  // With no player there is nothing to measure from, and the answer must be no instead of a read
  // of an empty optional.
  player.reset();
  EXPECT_FALSE(isNearShopkeeper(80));
}

TEST_F(Shopkeeper, TheActionKeyNearHimOpensHisScreenFirst) {
  gameState = "play";
  // A leftover menu position shows that opening the screen puts the choice back on the first row,
  // which is 1.
  menuIndex = 3;
  handleKeyPressed("e");
  EXPECT_EQ(gameState, "vezuv");
  EXPECT_EQ(menuIndex, 1);
  EXPECT_EQ(shopkeeperSpeech, "What do you want, knucklehead?");
  EXPECT_EQ(shopkeeperSpeechTimer, 3.5);
  expectOnlySound("click", 0.6f, 0.7f);
}

TEST_F(Shopkeeper, BuyingNeedsFiftyBitsAndRoomInTheBackpack) {
  struct Case {
    double bits;
    int carried;
    bool sold;
    const char* line;
  };
  // Both limits are tried from each side: 50 bits are just enough and 49 are not; eight items
  // leave one free slot and nine leave none.
  for (Case c : {Case{50, 0, true, "Hmph. Berries. Now beat it."}, Case{49, 0, false, "No bits, no berries. Scram!"},
                 Case{100, 9, false, "Your backpack's full, knucklehead!"},
                 Case{100, 8, true, "Hmph. Berries. Now beat it."}}) {
    SCOPED_TRACE(std::to_string(c.bits) + " bits, " + std::to_string(c.carried) + " items");
    backpack.clear();
    for (int i = 0; i < c.carried; i++) carry("coffee", 10);
    coffeeBits = c.bits;
    stats.packed = false;
    // Each case starts without a profile file, with packed unset and no sounds, so whatever is
    // found afterwards comes from this one purchase. Without this, the file from the first sale
    // would fail the refusal after it.
    fs::remove(dir / "gloomcap_profile.dat");
    forgetSounds();
    doShopkeeperAction("enokibuy");
    EXPECT_EQ(shopkeeperSpeech, c.line);
    EXPECT_EQ(shopkeeperSpeechTimer, 3.5);
    EXPECT_EQ(gameState, "vezuv");
    if (c.sold) {
      EXPECT_EQ(coffeeBits, c.bits - 50);
      ASSERT_EQ(backpack.size(), size_t(c.carried + 1));
      EXPECT_EQ(backpack.back()->kind, "berry");
      EXPECT_EQ(backpack.back()->q, 50);
      EXPECT_EQ(backpack.back()->sel, 0);
      // Only the purchase that goes from eight items to nine sets packed; an ordinary one leaves
      // it alone.
      EXPECT_EQ(stats.packed, c.carried == 8);
      auto played = playedSounds();
      ASSERT_FALSE(played.empty());
      EXPECT_EQ(played[0].name, "pickup");
      EXPECT_FLOAT_EQ(played[0].volume, 0.8f);
      // The ninth item fills the backpack, which unlocks an achievement with its own sound.
      EXPECT_EQ(played.size(), c.carried == 8 ? 2u : 1u);
      if (played.size() == 2) {
        EXPECT_EQ(played[1].name, "ach");
      }
      // The bits are in the profile at once.
      EXPECT_NE(profileText().find("[\"bits\"]=" + numberToText(c.bits - 50)), std::string::npos);
    } else {
      EXPECT_EQ(coffeeBits, c.bits);
      EXPECT_EQ(backpack.size(), size_t(c.carried));
      EXPECT_FALSE(stats.packed);
      expectOnlySound("error", 0.7f, 1);
      // A refusal must change nothing, so it has no reason to write the profile.
      EXPECT_FALSE(fs::exists(dir / "gloomcap_profile.dat"));
    }
  }
}

// The q values serve as name tags. Of the two berries, tagged 3 and 5, the one in the earlier slot
// goes, leaving 1, 2, 4, 5 in their old order. One sale takes one item and adds 25 bits: 10
// becomes 35.
TEST_F(Shopkeeper, SellingTakesTheFirstBerriesInSlotOrder) {
  carry("coffee", 1);
  carry("tea", 2);
  carry("berry", 3);
  carry("matcha", 4);
  carry("berry", 5);
  coffeeBits = 10;
  doShopkeeperAction("enokisell");
  ASSERT_EQ(backpack.size(), 4u);
  const double left[] = {1, 2, 4, 5};
  for (size_t i = 0; i < 4; i++) EXPECT_EQ(backpack[i]->q, left[i]);
  EXPECT_EQ(coffeeBits, 35);
  EXPECT_EQ(shopkeeperSpeech, "Hmph. I'll take 'em. Don't expect a thank you.");
  EXPECT_EQ(gameState, "vezuv");
  expectOnlySound("pickup", 0.8f, 1.1f);
  EXPECT_NE(profileText().find("[\"bits\"]=35"), std::string::npos);
}

// A backpack holding other goods is not enough: the coffee stays, no bits are paid and no profile
// is written.
TEST_F(Shopkeeper, SellingWithoutBerriesIsRefused) {
  carry("coffee", 1);
  coffeeBits = 10;
  doShopkeeperAction("enokisell");
  EXPECT_EQ(backpack.size(), 1u);
  EXPECT_EQ(coffeeBits, 10);
  EXPECT_EQ(shopkeeperSpeech, "You don't have any berries, knucklehead!");
  expectOnlySound("error", 0.7f, 1);
  EXPECT_FALSE(fs::exists(dir / "gloomcap_profile.dat"));
}

TEST_F(Shopkeeper, TheBlueFlowerProvesHimWrongAndThenHeCallsItPoisonous) {
  auto flower = carry("tea", 70);
  flower->blue = true;
  // The flower has to be among the brew picks; carrying it is not what this test relies on. The
  // assertion stops the test if the pick is refused, as the rest would then prove nothing.
  ASSERT_TRUE(tryAddBrewPick(flower));
  doShopkeeperAction("enokiblue");
  EXPECT_EQ(shopkeeperSpeech, "Whatever!");
  EXPECT_TRUE(storyFlag("provenwrong"));
  EXPECT_NE(readText(dir / SAVE_FILE_NAME).find("[\"provenwrong\"]=true"), std::string::npos);
  expectOnlySound("ach", 0.9f, 1);
  // Leaves the list empty so that the last sound check covers just the two later questions, which
  // must be silent.
  forgetSounds();

  // Without the flower among the picks, only the blue tea's energy makes him change his tune.
  clearBrewPicks();
  struct Case {
    bool teaActive;
    const char* line;
  };
  for (Case c : {Case{true, "Well, that blue flower is probably poisonous."}, Case{false, "Hah! thats a made up story!"}}) {
    // The energy lasts until blueTeaEnd, so a time 100 ahead of the world clock makes it active
    // and 0 makes it over. The provenwrong flag has to outlast both answers.
    blueTeaEnd = c.teaActive ? worldClock() + 100 : 0;
    doShopkeeperAction("enokiblue");
    EXPECT_EQ(shopkeeperSpeech, c.line);
    EXPECT_TRUE(storyFlag("provenwrong"));
  }
  EXPECT_TRUE(playedSounds().empty());
  EXPECT_EQ(gameState, "vezuv");
}

TEST_F(Shopkeeper, WithoutHavingBeenProvenWrongTheBlueTeaChangesNothing) {
  blueTeaEnd = worldClock() + 100;
  doShopkeeperAction("enokiblue");
  EXPECT_EQ(shopkeeperSpeech, "Hah! thats a made up story!");
  // Looks for the key itself, not its value, so even an entry holding false would fail: asking
  // must not add one.
  EXPECT_FALSE(storyFlags.contains("provenwrong"));
}

TEST_F(Shopkeeper, TalkingAndLeavingEndTheConversation) {
  // The last word is not one of his menu's actions and gets the same treatment as leaving, so an
  // unknown word closes the screen.
  const std::pair<const char*, const char*> cases[] = {
      {"enokitalk", "Don't waste my time!"}, {"enokileave", "Good riddance."}, {"vezuvbuy", "Good riddance."}};
  for (const auto& [word, line] : cases) {
    gameState = "vezuv";
    // Zeroed each time, so 3.5 afterwards shows that this action started the speech timer again.
    shopkeeperSpeechTimer = 0;
    doShopkeeperAction(word);
    EXPECT_EQ(gameState, "play") << word;
    EXPECT_EQ(shopkeeperSpeech, line);
    EXPECT_EQ(shopkeeperSpeechTimer, 3.5);
  }
  EXPECT_TRUE(playedSounds().empty());
}
