/*
 * Converts the game's records to table values and back. The writers copy fields as they stand and
 * leave out some that hold their default. The readers expect damaged or foreign input: each field
 * falls back to a default when it has the wrong type, and positions, sizes, qualities and times
 * are pulled into range. A field added to a writer needs its reader changed under the same key, or
 * it is lost on the way back. The list writers read the live world, while the readers return new
 * records and leave the world untouched.
 */
#include "world/record_tables.h"

#include "world/clock.h"
#include "world/drinks.h"
#include "world/state.h"
#include "world/value_fields.h"

namespace {

// A list table holds its records under the keys 1, 2, 3, ... in list order.
template <class T, class ToValue>
Value listToValue(const std::vector<T>& records, ToValue toValue) {
  Value list = Value::newTable();
  // Keys start at 1 while the vector starts at 0, so records[0] goes under key 1.
  for (size_t i = 0; i < records.size(); i++) list.set(numberValue(double(i + 1)), toValue(records[i]));
  return list;
}

// ripeAt is not written; bushFromValue starts it again at 0.
Value bushToValue(const Bush& b) {
  Value t = Value::newTable();
  t.set("x", numberValue(b.x));
  t.set("y", numberValue(b.y));
  t.set("s", numberValue(b.s));
  t.set("v", numberValue(b.v));
  t.set("k", numberValue(b.k));
  t.set("bi", numberValue(b.bi));
  return t;
}

// A place on the map: its nearest point for one off it, 0 when the entry holds none.
double onMap(const Value& entry, double extent) { return keptWithin(numberOr(entry, 0), 0.0, extent); }

// Gives 0 for an entry without a number, 100 for 140 and 0 for -5.
double quality(const Value& entry) { return keptWithin(numberOr(entry, 0), 0.0, 100.0); }

// A size within the plants' range, 1 when the entry holds none.
double plantSize(const Value& entry) {
  return keptWithin(numberOr(entry.getFieldC("s"), 1), SMALLEST_PLANT_SIZE, LARGEST_PLANT_SIZE);
}

Value treeToValue(const Tree& tree) {
  Value t = Value::newTable();
  t.set("x", numberValue(tree.x));
  t.set("y", numberValue(tree.y));
  t.set("s", numberValue(tree.s));
  t.set("v", numberValue(tree.v));
  t.set("c", numberValue(tree.c));
  t.set("bi", numberValue(tree.bi));
  return t;
}

}  // namespace

Value itemToValue(const Item& item) {
  Value t = Value::newTable();
  t.set("kind", textValue(item.kind));
  t.set("x", numberValue(item.x));
  t.set("y", numberValue(item.y));
  t.set("q", numberValue(item.q));
  // The optional fields are written only when set. itemFromValue reads a missing one as false, 0
  // or no id, so nothing is lost by leaving it out.
  if (item.hidden) t.set("hidden", booleanValue(true));
  if (item.sel != 0) t.set("sel", numberValue(item.sel));
  if (item.hasId) t.set("id", numberValue(item.id));
  if (item.blue) t.set("blue", booleanValue(true));
  return t;
}

Value itemListToValue(const std::vector<std::shared_ptr<Item>>& items) {
  return listToValue(items, [](const std::shared_ptr<Item>& item) { return itemToValue(*item); });
}

Value bushesToValue() { return listToValue(bushes, bushToValue); }

Value treesToValue() { return listToValue(trees, treeToValue); }

Value timeOfDayToValue() {
  Value t = Value::newTable();
  t.set("phase", textValue(timeOfDay.phase));
  t.set("t", numberValue(timeOfDay.t));
  t.set("day", numberValue(timeOfDay.day));
  return t;
}

Value bookToValue() {
  Value book = Value::newTable();
  for (const auto& [name, entry] : recipeBook) {
    Value recipe = Value::newTable();
    recipe.set("best", numberValue(entry.best));
    // Grades share the recipe's table with the text key "best"; their number keys are what lets
    // bookFromValue tell them apart.
    for (const auto& [grade, stat] : entry.grades) {
      Value g = Value::newTable();
      g.set("n", numberValue(stat.n));
      g.set("best", numberValue(stat.best));
      recipe.set(numberValue(grade), g);
    }
    book.set(textValue(name), recipe);
  }
  return book;
}

Value flagsToValue() {
  Value flags = Value::newTable();
  for (const auto& [name, set] : storyFlags) {
    // A flag that is false is left out, so after a round trip it is absent from the map instead of
    // present and false.
    if (set) flags.set(textValue(name), booleanValue(true));
  }
  return flags;
}

Value statsToValue() {
  Value t = Value::newTable();
  t.set("hidden", numberValue(stats.hidden));
  t.set("nights", numberValue(stats.nights));
  t.set("sprint", numberValue(stats.sprint));
  t.set("owl", booleanValue(stats.owl));
  t.set("lit", booleanValue(stats.lit));
  t.set("flyfind", booleanValue(stats.flyfind));
  t.set("packed", booleanValue(stats.packed));
  Value visited = Value::newTable();
  // A set becomes a table whose keys are the members, each with the value true. Areas 1 and 3 give
  // keys 1 and 3, not a list of two entries.
  for (double area : stats.visited) visited.set(numberValue(area), booleanValue(true));
  t.set("visited", visited);
  Value seen = Value::newTable();
  for (const std::string& kind : stats.seen) seen.set(textValue(kind), booleanValue(true));
  t.set("seen", seen);
  return t;
}

std::shared_ptr<Item> itemFromValue(const Value& entry) {
  auto item = std::make_shared<Item>();
  const Value& kind = entry.getFieldC("kind");
  // A kind that is not text leaves the item's default kind in place.
  if (kind.kind == VALUE_STRING) item->kind = kind.string;
  // The position is not held on the map here; worldItemFromValue does that for items lying in the
  // world.
  item->x = numberOr(entry.getFieldC("x"), 0);
  item->y = numberOr(entry.getFieldC("y"), 0);
  item->q = quality(entry.getFieldC("q"));
  item->hidden = isTruthy(entry.getFieldC("hidden"));
  item->sel = truncatedInt(numberOr(entry.getFieldC("sel"), 0));
  const Value& id = entry.getFieldC("id");
  if (isFiniteNumber(id)) {
    item->id = id.number;
    // A separate mark, because 0 is a valid id and could not stand for "none". itemToValue writes
    // the id only when this is set.
    item->hasId = true;
  }
  // Only a flower can be the blue one, and only the word true says it is.
  const Value& blue = entry.getFieldC("blue");
  item->blue = blue.kind == VALUE_BOOLEAN && blue.boolean && item->kind == "tea";
  return item;
}

std::shared_ptr<Item> worldItemFromValue(const Value& entry) {
  std::shared_ptr<Item> item = itemFromValue(entry);
  // An item saved at x 9500 comes back at the world's edge, 9000, where it can still be reached.
  item->x = keptWithin(item->x, 0.0, WORLD_WIDTH);
  item->y = keptWithin(item->y, 0.0, WORLD_HEIGHT);
  return item;
}

Bush bushFromValue(const Value& entry) {
  Bush b;
  b.x = onMap(entry.getFieldC("x"), WORLD_WIDTH);
  b.y = onMap(entry.getFieldC("y"), WORLD_HEIGHT);
  // A missing size becomes 1, and one outside the plants' range becomes the nearest limit.
  b.s = plantSize(entry);
  b.v = truncatedInt(numberOr(entry.getFieldC("v"), 1));
  b.k = numberOr(entry.getFieldC("k"), 0.5);
  b.bi = truncatedInt(numberOr(entry.getFieldC("bi"), 1));
  // Ripening is not restored: a loaded bush starts from 0, just like a newly generated one.
  b.ripeAt = 0;
  return b;
}

Tree treeFromValue(const Value& entry) {
  Tree t;
  t.x = onMap(entry.getFieldC("x"), WORLD_WIDTH);
  t.y = onMap(entry.getFieldC("y"), WORLD_HEIGHT);
  t.s = plantSize(entry);
  t.v = truncatedInt(numberOr(entry.getFieldC("v"), 1));
  // The defaults differ by field: a missing c is 0, while a missing v or bi is 1.
  t.c = numberOr(entry.getFieldC("c"), 0);
  t.bi = truncatedInt(numberOr(entry.getFieldC("bi"), 1));
  return t;
}

TimeOfDay timeOfDayFromValue(const Value& entry) {
  // The first morning, returned whole for an entry that is no table and used as the fallback for a
  // bad phase.
  TimeOfDay tod{"day", 0, 1};
  if (entry.kind != VALUE_TABLE) return tod;
  tod.phase = phaseOr(entry.getFieldC("phase"), tod.phase);
  tod.t = secondsInPhase(numberOr(entry.getFieldC("t"), 0));
  tod.day = dayFromOne(numberOr(entry.getFieldC("day"), 1));
  return tod;
}

// Seconds of -1e308 would never reach the end of the phase, and the clock's steps vanish
// in them; seconds past the end switch the phase at the next frame.
double secondsInPhase(double seconds) { return keptWithin(seconds, 0.0, PHASE_LENGTH); }

// worldClock counts from day - 1, so a day below 1 would make the clock negative; day 0 is read as
// 1.
double dayFromOne(double day) { return keptWithin(day, 1.0, LAST_DAY); }

// Only the two exact words pass, since isNight compares the text: "Night" would otherwise count as
// day.
std::string phaseOr(const Value& entry, const std::string& fallback) {
  bool known = entry.kind == VALUE_STRING && (entry.string == "day" || entry.string == "night");
  return known ? entry.string : fallback;
}

std::map<std::string, RecipeEntry> bookFromValue(const Value& entry) {
  std::map<std::string, RecipeEntry> book;
  for (const auto& [name, recipe] : entry.table()) {
    // Names outside the four recipe kinds are skipped, so a damaged save cannot add rows to the
    // book.
    if (name.kind != VALUE_STRING || !isDrinkFamilyKind(name.string) || recipe.kind != VALUE_TABLE) continue;
    // Creates the entry at once, so a recipe without any valid grade still keeps its best quality.
    RecipeEntry& e = book[name.string];
    e.best = quality(recipe.getFieldC("best"));
    // Keys come in numeric order, so of two keys that truncate to one grade the later wins.
    for (const auto& [grade, stat] : recipe.table()) {
      // This also passes over the "best" key, which is text and no grade.
      if (!isFiniteNumber(grade) || stat.kind != VALUE_TABLE) continue;
      e.grades[truncatedInt(grade.number)] = {countOf(stat.getFieldC("n")), quality(stat.getFieldC("best"))};
    }
  }
  return book;
}

std::map<std::string, bool> flagsFromValue(const Value& entry) {
  std::map<std::string, bool> flags;
  for (const auto& [name, set] : entry.table()) {
    // Only set flags enter the map, matching what flagsToValue writes.
    if (name.kind == VALUE_STRING && isTruthy(set)) flags[name.string] = true;
  }
  return flags;
}

ProgressStats statsFromValue(const Value& entry) {
  ProgressStats s;
  // Anything but a table gives fresh counters, as for a player without progress.
  if (entry.kind != VALUE_TABLE) return s;
  s.hidden = countOf(entry.getFieldC("hidden"));
  s.nights = countOf(entry.getFieldC("nights"));
  s.sprint = countOf(entry.getFieldC("sprint"));
  s.owl = isTruthy(entry.getFieldC("owl"));
  s.lit = isTruthy(entry.getFieldC("lit"));
  s.flyfind = isTruthy(entry.getFieldC("flyfind"));
  s.packed = isTruthy(entry.getFieldC("packed"));
  for (const auto& [area, set] : entry.getFieldC("visited").table()) {
    // Both the key and its value count: {2: true, 3: false} restores area 2 alone.
    if (isFiniteNumber(area) && isTruthy(set)) s.visited.insert(area.number);
  }
  for (const auto& [kind, set] : entry.getFieldC("seen").table()) {
    if (kind.kind == VALUE_STRING && isTruthy(set)) s.seen.insert(kind.string);
  }
  return s;
}
