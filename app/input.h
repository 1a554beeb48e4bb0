#pragma once
// The input handlers: keys by name, typed text and the mouse, dispatched by typing mode and screen.

#include <string>

// altHeld: either Alt key was down as the key went down, as the key's event says.
void handleKeyPressed(const std::string& name, bool altHeld = false);
void handleTextInput(const std::string& text);
void handleMouseMoved(double x, double y);
// button: 1 left, 2 right, 3 middle.
void handleMousePressed(double x, double y, int button);
void handleMouseReleased();

extern bool draggingSlider;  // a settings slider follows the mouse
