#pragma once
// The HUD over the world: quest line, picks, backpack count, minimap, clock, co-op
// status, hints, stamina and chat, and the notices on top (the big banner, the area
// banner and the message line), where the frame's layout (view/frame_layout.h) placed
// them. It only reads game state.

#include <string>
#include <string_view>

#include "view/frame_layout.h"
#include "world/records.h"

void drawHud();
// "m:ss" of the seconds left: 600 reads "10:00" and 59.5 reads "0:59". A number that is
// not finite or below 0 reads "0:00", and the minutes stop at 99:59.
std::string clockText(double secondsLeft);
// "Clear", "Rain" ("Snow" in the Frosty Peaks), "Windy" or "Fog": a weather counts once
// it is stronger than 0.25.
std::string_view weatherWord(const WeatherState& weather, int area);
