/*
 * Moves items between the ground and the backpack, and keeps the brew picks, progress and co-op
 * partners in step. interactPickUp chooses the nearest item and either asks the host for it or
 * removes it from worldItems and passes it to takeIntoBackpack. Both take functions share
 * putIntoBackpack and differ in when the game is saved; achievements are checked after the item's
 * bookkeeping is done. dropFromBackpack goes the other way, except that berries vanish and a
 * guest's item travels through the host.
 */
#include "world/backpack.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "coop/protocol.h"
#include "runtime/value/value.h"
#include "view/messages.h"
#include "view/sound/playback.h"
#include "world/achievements.h"
#include "world/areas.h"
#include "world/berries.h"
#include "world/brew_picks.h"
#include "world/drinks.h"
#include "world/random.h"
#include "world/record_tables.h"
#include "world/saving.h"
#include "world/state.h"
#include "world/value_fields.h"

namespace {

constexpr double DROP_DISTANCE = 55;
// The drop direction is a draw times this, a little short of a full turn.
constexpr double DROP_ANGLE_FACTOR = 6.28;
constexpr double DROP_MIN_X = 30;
constexpr double DROP_MAX_X = 8970;
constexpr double DROP_MIN_Y = 30;
constexpr double DROP_MAX_Y = 6970;
constexpr double HIDDEN_INGREDIENT_COUNT = 7;
// Darker than this, the fireflies are what gives a hidden ingredient away.
constexpr double FIREFLY_DARKNESS = 0.4;

// By flowerVariant 1..4; index 0 is no flower.
constexpr std::array<std::string_view, 5> FLOWER_NAMES{"", "Yellow flower", "Pink flower", "Red flower",
                                                       "Secret blue flower"};

}  // namespace

// An item without a world id gives a message with no id field.
Value messageAboutItem(const char* kind, const Item& item) {
  Value m = newCoopMessage(kind);
  if (item.hasId) m.set("id", numberValue(item.id));
  return m;
}

void showBackpackFullError() {
  showError("Your backpack is full (" + numberToText(BACKPACK_CAPACITY) + "/" + numberToText(BACKPACK_CAPACITY) +
            ")! Press I to drop something.");
}

double distanceBetween(double x1, double y1, double x2, double y2) {
  double dx = x1 - x2;
  double dy = y1 - y2;
  return std::sqrt(dx * dx + dy * dy);
}

std::string& capitalizeFirst(std::string& text) {
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
  return text;
}

// The flower variant is tested before the kind, because a flower would otherwise get the general
// name of its drink family.
std::string_view itemDisplayName(const Item& item) {
  int variant = flowerVariant(item);
  if (variant >= 1 && size_t(variant) < FLOWER_NAMES.size()) return FLOWER_NAMES[size_t(variant)];
  if (item.kind == "berry") return "Berries";
  return drinkFamilyRecord(item.kind).ingredientName;
}

// Returns true when the action was used up, which includes a full backpack and a guest's request
// that is still unanswered. With no item in reach, the berry bushes get their turn.
bool interactPickUp() {
  // Before a game has started there is no hero to reach anything.
  if (!player) return false;
  std::shared_ptr<Item> nearest;
  // Starting at the reach makes one comparison do both jobs: an item at exactly 45 is out of
  // reach, and on a tie the earlier item in the list stays.
  double best = PICK_UP_REACH;
  for (const auto& item : worldItems) {
    double d = distanceBetween(item->x, item->y, player->x, player->y);
    if (best > d) {
      nearest = item;
      best = d;
    }
  }
  if (!nearest) return pickBerries();
  // Checked before the guest branch, so a guest with no room never asks for the item.
  if (backpack.size() >= BACKPACK_CAPACITY) {
    showBackpackFullError();
    return true;
  }
  // A guest only asks; the host answers with "got" (into takeIntoBackpack) or "missed".
  if (coopRole == "guest") {
    sendToHost(messageAboutItem("take", *nearest), false);
    return true;
  }
  // nearest shares ownership, so the item survives its removal from the list. It has to leave the
  // world before it enters the backpack, or the same object would be in both.
  worldItems.erase(std::find(worldItems.begin(), worldItems.end(), nearest));
  if (coopRole == "host") broadcastToGuests(messageAboutItem("gone", *nearest), false);
  takeIntoBackpack(nearest);
  return true;
}

namespace {

void putIntoBackpack(const std::shared_ptr<Item>& item) {
  // A leftover pick number would make brewPicks count the item as already chosen once it is in the
  // backpack.
  item->sel = 0;
  // Once picked, a hidden ingredient or the blue flower is an ordinary item for good.
  bool blueFlower = item->blue && item->hidden;
  bool hiddenIngredient = item->hidden && !item->blue;
  if (blueFlower) {
    item->hidden = false;
    // This flag also stops updateBlueFlower from placing another flower.
    storyFlags["bluefound"] = true;
  } else if (hiddenIngredient) {
    stats.hidden += 1;
    item->hidden = false;
    if (nightDarkness() > FIREFLY_DARKNESS && settings.fireflies) stats.flyfind = true;
  }
  backpack.push_back(item);
  if (backpack.size() >= BACKPACK_CAPACITY) stats.packed = true;
  // The item is already in the backpack but has sel 0, so it is not counted among the picks it is
  // tested against. A refusal only changes the message; the item stays carried.
  bool picked = tryAddBrewPick(item);
  playSound("pickup", 0.8, 0.9 + 0.2 * randomUnit());

  std::string quality = numberToText(item->q);
  if (blueFlower) {
    showMessage("You found the SECRET BLUE FLOWER! It glows softly in your hands.  Quality " + quality);
  } else if (hiddenIngredient) {
    showMessage("You found a HIDDEN ingredient! (" + numberToText(stats.hidden) + "/" +
                numberToText(HIDDEN_INGREDIENT_COUNT) + ")  Quality " + quality);
  } else {
    showMessage("Picked up: " + std::string(itemDisplayName(*item)) + " (quality " + quality + ")" +
                (picked ? "" : " - stored in your backpack"));
  }
}

}  // namespace

void takeIntoBackpack(const std::shared_ptr<Item>& item) {
  putIntoBackpack(item);
  saveGame();
  checkAchievements();
}

void takeHandedItem(const std::shared_ptr<Item>& item) {
  putIntoBackpack(item);
  saveWanted = true;
  checkAchievements();
}

void dropFromBackpack(int slot) {
  if (slot < 1 || slot > static_cast<int>(backpack.size()) || !player) return;
  // Keeps the item alive after its slot is erased. Slots count from 1 and the vector from 0.
  std::shared_ptr<Item> item = backpack[static_cast<size_t>(slot - 1)];
  backpack.erase(backpack.begin() + (slot - 1));
  // Berries never become brew picks, so no renumbering is needed before this early return.
  if (item->kind == "berry") {
    playSound("drop", 0.7, 1);
    showMessage("You tossed the berries away.");
    saveGame();
    return;
  }
  double a = randomUnit() * DROP_ANGLE_FACTOR;
  // Clamping keeps the item inside the world: a hero at x = 40 dropping straight left would put it
  // at -15, and it lands at 30.
  item->x = std::clamp(player->x + DROP_DISTANCE * std::cos(a), DROP_MIN_X, DROP_MAX_X);
  item->y = std::clamp(player->y + DROP_DISTANCE * std::sin(a), DROP_MIN_Y, DROP_MAX_Y);
  item->hidden = false;
  item->sel = 0;
  if (coopRole == "guest") {
    // The host puts the item into the world and announces it to everybody, this copy too.
    Value m = newCoopMessage("drop");
    m.set("it", itemToValue(*item));
    sendToHost(m, false);
  } else {
    worldItems.push_back(item);
    if (coopRole == "host") announceNewItem(item);
  }
  // Closes the gap a dropped pick leaves: losing pick 1 of 3 turns 2 and 3 into 1 and 2. It runs
  // before the save so that the new numbers are stored.
  renumberBrewPicks();
  playSound("drop", 0.7, 1);
  showMessage("Dropped " + std::string(itemDisplayName(*item)) + " (quality " + numberToText(item->q) + ").");
  saveGame();
}
