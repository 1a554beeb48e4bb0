#pragma once
// The replay's text dumps of the world and of the co-op state, and its PPM screenshots.

#include <string>

#include "runtime/lg/graphics.h"

std::string worldDumpText();
// The co-op state, with the texts a player reads around it: the message line, the co-op
// status and the title's lines on the save files.
std::string coopDumpText();
// Binary PPM ("P6") of the picture's red, green and blue bytes, top row first.
std::string ppmFromScreenshot(const lg::Screenshot& shot);
