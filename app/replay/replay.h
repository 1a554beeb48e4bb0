#pragma once
// The headless replay: runs the real game from a script at a fixed step of 1/60 s, writing
// dumps, screenshots and the sound digest, so that a run can be repeated exactly.

#include <string>
#include <vector>

#include "app/replay/script.h"

void runReplay(const ReplayScript& script);
// Runs one command line of the script; screenshot names are added to `shots`.
void runReplayCommand(const ReplayScript& script, const std::vector<std::string>& words, std::vector<std::string>& shots);
