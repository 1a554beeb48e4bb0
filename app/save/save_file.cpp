#include "app/save/save_file.h"

#include <cmath>

#include "app/save/profile.h"
#include "app/save/save_folder.h"
#include "coop/session.h"
#include "runtime/value/table_text.h"
#include "world/achievements.h"
#include "world/areas.h"
#include "world/backpack.h"
#include "world/book.h"
#include "world/brew_picks.h"
#include "world/clock.h"
#include "world/clothes.h"
#include "world/drinks.h"
#include "world/generation.h"
#include "world/random.h"
#include "world/record_tables.h"
#include "world/state.h"
#include "world/story.h"
#include "world/value_fields.h"

namespace {

// Saves before this version kept only the clock and the progress, not the world.
constexpr double SAVE_VERSION = 2;

Value soloSaveTable() {
  LocalPlayer hero = player.value_or(LocalPlayer{});
  Value t = Value::newTable();
  t.set("ver", numberValue(SAVE_VERSION));
  t.set("items", itemListToValue(worldItems));
  t.set("bag", itemListToValue(backpack));
  t.set("bushes", bushesToValue());
  t.set("trees", treesToValue());
  t.set("tod", timeOfDayToValue());
  if (isBlueTeaActive()) t.set("blueTea", numberValue(blueTeaEnd));
  t.set("lantern", booleanValue(lanternOn));
  t.set("px", numberValue(hero.x));
  t.set("py", numberValue(hero.y));
  t.set("book", bookToValue());
  t.set("flags", flagsToValue());
  t.set("brews", numberValue(brewCount));
  t.set("stats", statsToValue());
  return t;
}

// A save of this version with no "items" counts as no save: it holds progress alone.
Value progressOnlyTable() {
  Value t = Value::newTable();
  t.set("ver", numberValue(SAVE_VERSION));
  return t;
}

bool isCurrentVersion(const Value& save) {
  const Value& version = save.getFieldC("ver");
  return isFiniteNumber(version) && version.number >= SAVE_VERSION;
}

// The progress of a save table, or empty progress from nil. Saves of the first version
// kept no stats.
void takeProgressFrom(const Value& save) {
  recipeBook = bookFromValue(save.getFieldC("book"));
  storyFlags = flagsFromValue(save.getFieldC("flags"));
  brewCount = countOf(save.getFieldC("brews"));
  stats = isCurrentVersion(save) ? statsFromValue(save.getFieldC("stats")) : ProgressStats{};
}

void setProgressEntries(Value& table) {
  table.set("book", bookToValue());
  table.set("flags", flagsToValue());
  table.set("brews", numberValue(brewCount));
  table.set("stats", statsToValue());
}

std::string saveText(const Value& table) { return "return " + valueToText(table); }

// A number that is nan or inf stands for nothing, as in every reader of the file.
bool isAbsent(const Value& record, const char* key) {
  const Value& entry = record.getFieldC(key);
  return entry.kind == VALUE_NIL || (entry.kind == VALUE_NUMBER && !isFiniteNumber(entry));
}

// An absent shape and shade are drawn, the shape before the shade; an absent area is
// found from the position. A present entry of the wrong kind keeps the reader's default.
Bush loadedBush(const Value& record) {
  Bush b = bushFromValue(record);
  if (isAbsent(record, "v")) b.v = static_cast<int>(std::floor(randomUnit() * 4)) + 1;
  if (isAbsent(record, "k")) b.k = randomUnit();
  if (isAbsent(record, "bi")) b.bi = areaAt(b.x, b.y);
  return b;
}

Tree loadedTree(const Value& record) {
  Tree t = treeFromValue(record);
  if (isAbsent(record, "bi")) t.bi = areaAt(t.x, t.y);
  return t;
}

// The items of a saved list that the game makes, in list order, the first `limit` of them.
// An item of another kind could be picked, brewed and put in the book; a bag past its nine
// slots has items no slot shows, and a world past its limit is sent whole to every guest.
std::vector<std::shared_ptr<Item>> loadedItems(const Value& list, size_t limit,
                                               std::shared_ptr<Item> (*read)(const Value&)) {
  std::vector<std::shared_ptr<Item>> items;
  forEachListEntry(list, [&](const Value& e) {
    if (items.size() >= limit) return;
    std::shared_ptr<Item> item = read(e);
    if (isItemKind(item->kind)) items.push_back(item);
  });
  return items;
}

void loadCurrentWorld(const Value& save) {
  worldItems = loadedItems(save.getFieldC("items"), WORLD_ITEMS_LIMIT, worldItemFromValue);
  backpack = loadedItems(save.getFieldC("bag"), size_t(BACKPACK_CAPACITY), itemFromValue);
  settleLoadedBrewPicks();

  bushes.clear();
  forEachListEntry(save.getFieldC("bushes"), [](const Value& e) { bushes.push_back(loadedBush(e)); });
  trees.clear();
  forEachListEntry(save.getFieldC("trees"), [](const Value& e) { trees.push_back(loadedTree(e)); });
  if (trees.empty()) trees = generateTrees();
  // Older saves could hold trees and bushes where the campfire, tent and stall stand now.
  std::erase_if(trees, [](const Tree& t) { return isNearLandmark(t.x, t.y, 110); });
  std::erase_if(bushes, [](const Bush& b) { return isNearLandmark(b.x, b.y, 80); });

  timeOfDay = timeOfDayFromValue(save.getFieldC("tod"));
  blueTeaEnd = numberOr(save.getFieldC("blueTea"), 0);
  lanternOn = isTruthy(save.getFieldC("lantern")) && timeOfDay.phase == "night";
  player = LocalPlayer{};
  player->x = numberOr(save.getFieldC("px"), HERO_START.x);
  player->y = numberOr(save.getFieldC("py"), HERO_START.y);
  currentWeather = WeatherState{"clear", 0, std::floor(randomUnit() * 61) + 60, 0, ""};
  currentArea = 0;
}

}  // namespace

void saveGame() {
  if (!gameStarted) return;
  if (coopRole == "guest") {
    // A guest's world is the host's: only its own progress goes into its own save, beside
    // its own forest when it has one, else on its own until it starts one.
    Value own = readSaveTable();
    if (own.kind != VALUE_TABLE) own = progressOnlyTable();
    setProgressEntries(own);
    writeSaveText(saveText(own));
    return;
  }
  bool written = writeSaveText(saveText(soloSaveTable()));
  if (written) hasSave = true;
  lastSaveFailed = !written;
}

Value readSaveTable() {
  std::optional<std::string> text = readSaveText();
  return text ? saveTableFrom(*text) : Value();
}

Value saveTableFrom(const std::string& text) {
  if (text.empty()) return Value();
  Value table = parseSaveText(text);
  if (table.getFieldC("items").kind != VALUE_TABLE) return Value();
  return table;
}

Value progressTableFrom(const std::string& text) {
  if (text.empty()) return Value();
  Value table = parseSaveText(text);
  bool holdsProgress = table.getFieldC("items").kind == VALUE_TABLE || isCurrentVersion(table);
  return holdsProgress ? table : Value();
}

void loadSavedProgress() {
  std::optional<std::string> text = readSaveText();
  takeProgressFrom(text ? progressTableFrom(*text) : Value());
}

bool loadSavedGame() {
  Value save = readSaveTable();
  if (save.kind != VALUE_TABLE) return false;
  if (isCurrentVersion(save)) {
    loadCurrentWorld(save);
  } else {
    generateWorld();
    const Value& tod = save.getFieldC("tod");
    if (tod.kind == VALUE_TABLE) timeOfDay = timeOfDayFromValue(tod);
  }
  takeProgressFrom(save);
  lastBrewQuality = 0;
  lastBrewName.clear();
  pendingStoryPages.reset();
  message.clear();
  messageTimer = 0;
  gameStarted = true;
  return true;
}

bool writeFreshSave() {
  lastSaveFailed = !writeSaveText(FRESH_SAVE_TEXT);
  return lastSaveFailed;
}

void ensureSaveFile() {
  if (!readSaveText()) writeFreshSave();
}

void eraseEverything() {
  deleteSaveFile();
  clearProgress();
  worldItems.clear();
  bushes.clear();
  trees.clear();
  backpack.clear();
  player.reset();
  gameStarted = false;
  hasSave = false;
  pendingStoryPages.reset();
  lastBrewQuality = 0;
  lastBrewName.clear();
  storyOverlay.reset();
  unlockedAchievements.clear();
  // Cards wait while the menus are open; those of erased achievements must not show later.
  achievementToasts.clear();
  ownedWardrobeItems.clear();
  coffeeBits = 0;
  outfit = Outfit{};
  saveProfile();
  writeFreshSave();
}
