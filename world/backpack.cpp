#include "world/backpack.h"

// Items stay where they are until picking up is built.
void takeIntoBackpack(const std::shared_ptr<Item>&) {}
