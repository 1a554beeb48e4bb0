#pragma once
// The one game window and its OpenGL 3.3 core context, text input and the clipboard.

#include <string>

struct PixelSize {
  int width = 0;
  int height = 0;
};

// Opens the window and sizes the drawing to the drawable it really got.
bool openWindow(const std::string& title, unsigned width, unsigned height, bool fullscreen, bool headless);
void closeWindow();
void swapWindow();
bool isFullscreen();
// Waits until the change has been applied, returns whether it was, and sizes the drawing
// to the drawable the window has then, the change carried out or not.
bool setFullscreen(bool on);
// The window's drawable size in pixels as the platform really made it, which is not always
// the size asked for; 0 by 0 without a window.
PixelSize windowPixelSize();
void setTextInput(bool on);
std::string clipboardText();
void* glProcAddress(const char* name);
// The platform's text for the last failure.
std::string platformError();
