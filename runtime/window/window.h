#pragma once
// The one game window and its OpenGL 3.3 core context, text input and the clipboard.

#include <string>

bool openWindow(const std::string& title, unsigned width, unsigned height, bool fullscreen, bool headless);
void closeWindow();
void swapWindow();
bool isFullscreen();
// Waits until the change has been applied; returns whether it was.
bool setFullscreen(bool on);
void setTextInput(bool on);
std::string clipboardText();
void* glProcAddress(const char* name);
// The platform's text for the last failure.
std::string platformError();
