#pragma once
// The ambience: how loud each of the five loops should be from the night, the weather,
// the area and the campfire, eased toward that level once per frame.

#include <map>
#include <string>

// Each loop's eased volume, before the ambience setting scales it.
extern std::map<std::string, double> loopVolumes;

void updateAmbientSounds(double dt);
