#include "app/input.h"

// Nothing reacts to input until the screens and their actions exist.
void handleKeyPressed(const std::string&) {}
void handleTextInput(const std::string&) {}
void handleMouseMoved(double, double) {}
void handleMousePressed(double, double, int) {}
void handleMouseReleased() {}
