#pragma once
// The brew station at home with its little screen, cup, label and prompt, and the aroma
// wisps that rise from it and from brewed drinks.

#include <array>
#include <optional>
#include <span>
#include <string>

#include "world/drink_families.h"

// The wisps over an item or a drink of the quality: one more for every 26 points, so 1
// to 4. A damaged save can hold any quality; one outside 0..100 counts as its nearest end
// and one that is not finite as 0.
int aromaWispCount(double quality);
// count wavy wisps rising from (x, y); colour is an aroma colour, coffee's when absent.
void drawAromaWisps(double x, double y, int count, std::optional<std::array<double, 3>> colour);
// The cabinet with its dark screen, cup and wisps. recipeFamily is the family of the
// recipe the brew picks make, or null when they make nothing yet. What its screen shows,
// "BREW STATION" under it and the prompt are the world's labels (view/world_labels.h).
void drawBrewStation(const DrinkFamily* recipeFamily);
// The station's screen: the pick count out of 3, or the picks' rounded average quality.
std::string brewStationScreenText(std::span<const double> pickQualities);
// The prompt shown to a hero standing near the station.
std::string brewStationPrompt(size_t pickCount, const DrinkFamily* recipeFamily);
