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
// pickQualities are the qualities of the brew picks in pick order; recipeFamily is the
// family of the recipe they make, or null when they make nothing yet.
void drawBrewStation(std::span<const double> pickQualities, const DrinkFamily* recipeFamily);
// "BREW STATION" under the cabinet, and the prompt below it for a hero within reach. A
// hero standing there would cover them, so they are drawn after the figures.
void drawBrewStationLabel(size_t pickCount, const DrinkFamily* recipeFamily);
// The station's screen: the pick count out of 3, or the picks' rounded average quality.
std::string brewStationScreenText(std::span<const double> pickQualities);
// The prompt shown to a hero standing near the station.
std::string brewStationPrompt(size_t pickCount, const DrinkFamily* recipeFamily);
