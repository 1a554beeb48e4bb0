#pragma once
// The one dispatcher every menu action goes through, chosen by keyboard or mouse.

#include <string>

void activateMenuAction(const std::string& action);
