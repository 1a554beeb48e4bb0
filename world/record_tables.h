#pragma once
// The record tables: the world and progress records as Value tables and back. Together
// they make up the save file; the item, bush, tree and time-of-day tables are also what
// co-op messages carry. Writers only read the game variables and return new tables.
// Readers change no game variable and never fail: a missing entry, one of the wrong kind,
// or a number that is nan or inf (a number key included), gives that field's default, one
// entry at a time. A quality is kept within 0..100 and a bush's or tree's size within the
// plants' range, whoever wrote them.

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

// A new item each call.
std::shared_ptr<Item> itemFromValue(const Value& entry);
// ripeAt is not saved: a bush read back is ripe at once.
Bush bushFromValue(const Value& entry);
Tree treeFromValue(const Value& entry);
// Day 1 at its start, with whatever the entry holds of "phase", "t" and "day" on top; a
// phase other than the two keeps "day", a day below 1 reads as 1.
TimeOfDay timeOfDayFromValue(const Value& entry);
// The entry when it is one of the two phases, "day" or "night", else the fallback: any
// other phase would never turn into the next one.
std::string phaseOr(const Value& entry, const std::string& fallback);
std::map<std::string, RecipeEntry> bookFromValue(const Value& entry);
// Only the flags that are set.
std::map<std::string, bool> flagsFromValue(const Value& entry);
ProgressStats statsFromValue(const Value& entry);
