#pragma once
// The record tables: the world and progress records as Value tables and back. Together
// they make up the save file; the item, bush, tree and time-of-day tables are also what
// co-op messages carry. Writers only read the game variables and return new tables.
// Readers change no game variable and never fail: a missing entry, one of the wrong kind,
// or a number that is nan or inf (a number key included), gives that field's default, one
// entry at a time. A quality is kept within 0..100, a bush's or tree's size within the
// plants' range, a place within the map, a count from 0 and the seconds of a time of day
// within its phase, whoever wrote them: a value beyond them would stick, or take the
// world with it.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/value/value.h"
#include "world/book.h"
#include "world/records.h"

Value itemToValue(const Item& item);
// A list table of item tables in list order.
Value itemListToValue(const std::vector<std::shared_ptr<Item>>& items);
Value bushesToValue();
Value treesToValue();
Value timeOfDayToValue();
Value bookToValue();
// The names of the flags that are set.
Value flagsToValue();
Value statsToValue();

// A new item each call, of whatever kind the entry names: a caller that takes items from
// a save or another copy keeps only those of the game's own kinds (isItemKind).
std::shared_ptr<Item> itemFromValue(const Value& entry);
// An item lying in the world: the same, its place brought onto the map. A carried item's
// place is not kept to it, as dropping gives it a new one.
std::shared_ptr<Item> worldItemFromValue(const Value& entry);
// ripeAt is not saved: a bush read back is ripe at once.
Bush bushFromValue(const Value& entry);
Tree treeFromValue(const Value& entry);
// Day 1 at its start, with whatever the entry holds of "phase", "t" and "day" on top; a
// phase other than the two keeps "day", seconds outside the phase read as its nearest end
// and a day outside 1..LAST_DAY as its nearest end.
TimeOfDay timeOfDayFromValue(const Value& entry);
// The seconds into a phase that a time of day may hold: 0..PHASE_LENGTH.
double secondsInPhase(double seconds);
// The last day a clock can count: the world's clock is (day - 1) * 1200 seconds plus the
// time of day, and far past this day a frame's step would vanish in it and the clock stop.
// Thirty thousand years of play keep the clock's steps finer than a millisecond.
inline constexpr double LAST_DAY = 1e9;
// The days are counted from 1: waking on "Day -1" would be no day at all. Past LAST_DAY,
// LAST_DAY.
double dayFromOne(double day);
// The entry when it is one of the two phases, "day" or "night", else the fallback: any
// other phase would never turn into the next one.
std::string phaseOr(const Value& entry, const std::string& fallback);
// Only the recipes of RECIPE_NAMES: no brew makes another, and a name of any length
// would come back with every save.
std::map<std::string, RecipeEntry> bookFromValue(const Value& entry);
// Only the flags that are set.
std::map<std::string, bool> flagsFromValue(const Value& entry);
ProgressStats statsFromValue(const Value& entry);
