/*
 * Runs the berry stall's conversation as a game state of its own. Opening it sets gameState to
 * "vezuv", the menu builder pairs each label with an action word, and the dispatcher looks that
 * word up in a table of handlers. Each handler answers through speak, which replaces the line and
 * restarts its timer. Trades change the shared backpack and coffeeBits and leave the menu open,
 * while talking or leaving returns to "play".
 */
#include "world/shopkeeper.h"

#include <algorithm>
#include <memory>

#include "runtime/value/value.h"
#include "view/sound/playback.h"
#include "world/achievements.h"
#include "world/backpack.h"
#include "world/brew_picks.h"
#include "world/clock.h"
#include "world/places.h"
#include "world/saving.h"
#include "world/state.h"
#include "world/story.h"

std::string shopkeeperSpeech;
double shopkeeperSpeechTimer = 0;

namespace {

constexpr double TALK_RANGE_EXTRA = 30;
constexpr double BERRY_PRICE = 50;
constexpr double BERRY_VALUE = 25;
constexpr double BOUGHT_BERRY_QUALITY = 50;
constexpr double SPEECH_TIME = 3.5;

void speak(const std::string& line) {
  shopkeeperSpeech = line;
  shopkeeperSpeechTimer = SPEECH_TIME;
}

void refuse(const std::string& line) {
  speak(line);
  playSound("error", 0.7, 1);
}

void buyBerries() {
  if (coffeeBits < BERRY_PRICE) {
    refuse("No bits, no berries. Scram!");
    return;
  }
  // Both refusals come before the first change, so a refused purchase costs nothing.
  if (backpack.size() >= size_t(BACKPACK_CAPACITY)) {
    refuse("Your backpack's full, knucklehead!");
    return;
  }
  coffeeBits -= BERRY_PRICE;
  auto berry = std::make_shared<Item>();
  berry->kind = "berry";
  berry->q = BOUGHT_BERRY_QUALITY;
  backpack.push_back(berry);
  // Measured again after the push, so the berry that fills the last slot counts.
  if (backpack.size() >= size_t(BACKPACK_CAPACITY)) stats.packed = true;
  speak("Hmph. Berries. Now beat it.");
  playSound("pickup", 0.8, 1);
  saveProfile();
  saveGame();
  checkAchievements();
}

void sellBerries() {
  // Takes the first berry in backpack order, whatever its quality, for the same 25 bits. A berry
  // bought for 50 and sold again therefore loses 25.
  auto berry = std::find_if(backpack.begin(), backpack.end(), [](const auto& item) { return item->kind == "berry"; });
  if (berry == backpack.end()) {
    refuse("You don't have any berries, knucklehead!");
    return;
  }
  backpack.erase(berry);
  coffeeBits += BERRY_VALUE;
  speak("Hmph. I'll take 'em. Don't expect a thank you.");
  playSound("pickup", 0.8, 1.1);
  saveProfile();
  saveGame();
}

// Showing him the blue flower among the picks proves him wrong; he never plays a sound.
void askAboutBlueFlower() {
  std::vector<std::shared_ptr<Item>> picks = brewPicks();
  if (std::any_of(picks.begin(), picks.end(), [](const auto& item) { return item->blue; })) {
    speak("Whatever!");
    storyFlags["provenwrong"] = true;
    saveGame();
    checkAchievements();
  } else if (storyFlag("provenwrong") && isBlueTeaActive()) {
    speak("Well, that blue flower is probably poisonous.");
  } else {
    speak("Hah! thats a made up story!");
  }
}

void endTalk(const std::string& line) {
  speak(line);
  gameState = "play";
}

struct ShopkeeperAction {
  const char* word;
  void (*run)();
};

const ShopkeeperAction SHOPKEEPER_ACTIONS[] = {
    {"enokibuy", buyBerries},
    {"enokisell", sellBerries},
    {"enokiblue", askAboutBlueFlower},
    {"enokitalk", [] { endTalk("Don't waste my time!"); }},
};

}  // namespace

bool isNearShopkeeper(double range) {
  // The hero is optional, so this test must come before the coordinates are read.
  if (!player) return false;
  return distanceBetween(player->x, player->y, SHOPKEEPER_TALK_POINT.x, SHOPKEEPER_TALK_POINT.y) <
         range + TALK_RANGE_EXTRA;
}

void openShopkeeper() {
  speak("What do you want, knucklehead?");
  gameState = "vezuv";
  menuIndex = 1;
  playSound("click", 0.6, 0.7);
}

void shopkeeperMenuItems(std::vector<MenuEntry>& rows) {
  putMenuRow(rows, 0, "Buy berries (", "enokibuy");
  // The label is finished from the same constant the purchase charges, so the price shown cannot
  // drift from the price paid.
  rows[0].label.append(numberToText(BERRY_PRICE)).append(" coffee bits)");
  putMenuRow(rows, 1, "Sell berries (", "enokisell");
  rows[1].label.append(numberToText(BERRY_VALUE)).append(" coffee bits)");
  putMenuRow(rows, 2, "Ask about blue flower", "enokiblue");
  putMenuRow(rows, 3, "Talk to Vezuv", "enokitalk");
  putMenuRow(rows, 4, "Leave", "enokileave");
  // The list is reused between menus; this drops rows a longer one left behind.
  rows.resize(5);
}

void doShopkeeperAction(const std::string& action) {
  for (const ShopkeeperAction& row : SHOPKEEPER_ACTIONS) {
    if (action == row.word) {
      row.run();
      return;
    }
  }
  // The Leave row's "enokileave" has no table entry and ends here.
  endTalk("Good riddance.");
}
