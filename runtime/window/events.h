#pragma once
// Window events in the game's own terms, so that nothing above the runtime sees the platform.

#include <string>

enum class EventType { Other, Quit, PixelSizeChanged, KeyDown, TextInput, MouseMotion, MouseButtonDown, MouseButtonUp };

struct WindowEvent {
  EventType type = EventType::Other;
  int width = 0, height = 0;  // PixelSizeChanged: the new drawable size
  int scancode = 0;           // KeyDown
  bool repeat = false;        // KeyDown
  bool alt = false;           // KeyDown: either Alt key was down as the key went down
  std::string text;           // TextInput, UTF-8
  double x = 0, y = 0;        // mouse events, window coordinates
  int button = 0;             // platform button number: 1 left, 2 middle, 3 right
};

bool pollEvent(WindowEvent& event);
void pumpEvents();
