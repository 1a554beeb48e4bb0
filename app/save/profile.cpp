#include "app/save/profile.h"

#include <cmath>
#include <string>

#include "app/save/atomic_file.h"
#include "app/save/save_folder.h"
#include "runtime/value/table_text.h"
#include "world/clothes.h"
#include "world/settings_rows.h"
#include "world/state.h"
#include "world/value_fields.h"

namespace {

Value settingsToValue() {
  Value t = Value::newTable();
  t.set("master", numberValue(settings.master));
  t.set("sfx", numberValue(settings.sfx));
  t.set("amb", numberValue(settings.amb));
  t.set("dark", numberValue(settings.dark));
  t.set("weather", booleanValue(settings.weather));
  t.set("fireflies", booleanValue(settings.fireflies));
  t.set("minimap", booleanValue(settings.minimap));
  t.set("hints", booleanValue(settings.hints));
  t.set("color", numberValue(settings.color));
  t.set("name", textValue(settings.name));
  return t;
}

Value achievementsToValue() {
  Value t = Value::newTable();
  for (const auto& [id, unlocked] : unlockedAchievements) {
    if (unlocked) t.set(textValue(id), booleanValue(true));
  }
  return t;
}

Value shopToValue() {
  Value t = Value::newTable();
  t.set("bits", numberValue(coffeeBits));
  Value own = Value::newTable();
  for (const std::string& id : ownedWardrobeItems) own.set(textValue(id), booleanValue(true));
  t.set("own", own);
  if (!outfit.hat.empty()) t.set("hat", textValue(outfit.hat));
  if (!outfit.eyes.empty()) t.set("eyes", textValue(outfit.eyes));
  return t;
}


void takeBoolean(const Value& table, const char* key, bool& field) {
  const Value& entry = table.getFieldC(key);
  if (entry.kind == VALUE_BOOLEAN) field = entry.boolean;
}

// A number that is not finite counts as absent: a volume of nan would reach the mixer and
// spoil the sound for the whole run, a colour of nan would never cycle back to a real one,
// and no key step brings either back. Volumes and darkness are kept within their sliders'
// ranges, which is all a slider can set: a volume of 5 or -1 would be drawn off its track
// and play every effect far too loud or inverted. The colour is taken as written.
void readSettings(const Value& t) {
  for (const SettingsRow& row : SETTINGS_ROWS) {
    if (row.kind != "slider") continue;
    double& value = settingRef(row.key);
    value = keptWithin(numberOr(t.getField(std::string(row.key)), value), row.min, SLIDER_TOP);
  }
  takeBoolean(t, "weather", settings.weather);
  takeBoolean(t, "fireflies", settings.fireflies);
  takeBoolean(t, "minimap", settings.minimap);
  takeBoolean(t, "hints", settings.hints);
  settings.color = numberOr(t.getFieldC("color"), settings.color);
  const Value& name = t.getFieldC("name");
  if (name.kind == VALUE_STRING) settings.name = name.string;
}

// Ids are kept without a look-up, so an achievement this version does not know survives.
void readAchievements(const Value& t) {
  unlockedAchievements.clear();
  for (const auto& [id, unlocked] : t.table()) {
    if (id.kind == VALUE_STRING && isTruthy(unlocked)) unlockedAchievements[id.string] = true;
  }
}

void readShop(const Value& t) {
  double bits = std::floor(numberOr(t.getFieldC("bits"), 0));
  coffeeBits = bits > 0 ? bits : 0;
  ownedWardrobeItems.clear();
  for (const auto& [id, owned] : t.getFieldC("own").table()) {
    if (id.kind == VALUE_STRING && isTruthy(owned) && findWardrobeItem(id.string)) {
      ownedWardrobeItems.insert(id.string);
    }
  }
  outfit = outfitFromValues(t.getFieldC("hat"), t.getFieldC("eyes"));
  if (!ownedWardrobeItems.contains(outfit.hat)) outfit.hat.clear();
  if (!ownedWardrobeItems.contains(outfit.eyes)) outfit.eyes.clear();
}

}  // namespace

void saveProfile() {
  // Cleared before the write, so a failed write waits for the next change.
  profileDirty = false;
  Value profile = Value::newTable();
  profile.set("settings", settingsToValue());
  profile.set("ach", achievementsToValue());
  profile.set("shop", shopToValue());
  std::string text = "return " + valueToText(profile);
  // The portable folder stays chosen: only a failed save-file write gives it up.
  writeGameFile(PROFILE_FILE_NAME, text, false);
}

void loadProfile() {
  std::optional<std::string> text = readWholeFile(readPath(PROFILE_FILE_NAME));
  if (!text || text->empty()) return;
  Value profile = parseSaveText(*text);
  if (profile.kind != VALUE_TABLE) return;
  const Value& settingsTable = profile.getFieldC("settings");
  if (settingsTable.kind == VALUE_TABLE) readSettings(settingsTable);
  const Value& achievements = profile.getFieldC("ach");
  if (achievements.kind == VALUE_TABLE) readAchievements(achievements);
  const Value& shop = profile.getFieldC("shop");
  if (shop.kind == VALUE_TABLE) readShop(shop);
}
