#pragma once
// What the world drawing asks of the item, berry, drink and brew-pick rules, in one place
// until those rules have their own modules: which flower an item is, what it is called,
// whether a bush is ripe, the aroma of a kind and the family the current picks brew.

#include <string>
#include <string_view>

#include "world/drink_families.h"
#include "world/records.h"

int itemFlowerVariant(const Item& item);
std::string itemLabelName(const Item& item);
bool bushShowsRipe(const Bush& bush);
// Coffee's family for any kind that names none.
const DrinkFamily& kindFamily(std::string_view kind);
// The family the brew picks make, or null while they make nothing.
const DrinkFamily* pickedRecipeFamily();
