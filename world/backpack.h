#pragma once
// The hero's handling of loose items: picking up the nearest one in reach, putting an
// item into the backpack with its message and progress bookkeeping, dropping one back
// onto the ground, and the names items are shown by. Items move as the same shared
// object between worldItems and backpack; nothing copies them.

#include <memory>
#include <string>
#include <string_view>

#include "runtime/value/value.h"
#include "world/records.h"

inline constexpr int BACKPACK_CAPACITY = 9;
// An item is in reach when it is nearer to the hero than this.
inline constexpr double PICK_UP_REACH = 45;
// An item of this quality or better is legendary: its label says so, and near the hero it
// glows.
inline constexpr double LEGENDARY_QUALITY = 93;

// The message {t = kind, id} naming an item by its world id, which items get only from a host.
Value messageAboutItem(const char* kind, const Item& item);
// The refusal when all nine slots are taken.
void showBackpackFullError();
// Puts an item into the backpack with its messages and bookkeeping, and saves. The item is
// already out of worldItems; the caller has checked the capacity.
void takeIntoBackpack(const std::shared_ptr<Item>& item);
// The same for an item a co-op host hands over, with the save left to the end of the
// frame (saveWanted): a host may hand over many in one frame, and each save reads and
// writes the whole file.
void takeHandedItem(const std::shared_ptr<Item>& item);
// Takes the nearest item in reach, else the berries of the nearest ripe bush; whether it did.
bool interactPickUp();
// Drops the item of a 1-based slot; a slot beyond the items carried does nothing.
void dropFromBackpack(int slot);
// "Yellow flower", "Berries", "Coffee bean" and so on.
std::string_view itemDisplayName(const Item& item);
double distanceBetween(double x1, double y1, double x2, double y2);
// Upper-cases the text's first byte in place when that is an ASCII letter a..z; returns
// the text.
std::string& capitalizeFirst(std::string& text);
