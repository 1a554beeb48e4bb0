#pragma once
// The spine of the program: start-up, the real-time loop, one frame's drawing and shutdown.

#include <optional>
#include <string>

#include "runtime/window/events.h"

extern bool quitRequested;

int runApplication(int argc, char** argv);
// The script path of the last complete "--replay FILE" pair, if any.
std::optional<std::string> replayPathFromArguments(int argc, char** argv);
void initGame();
void dispatchEvent(const WindowEvent& event, bool& running);
void renderFrame();
void saveOnExit();
// Closes the audio, lets go of the fonts, images and canvas while the GL context still
// exists, then closes the window: what shutdown does after the saves.
void closeGame();
