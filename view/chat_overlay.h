#pragma once
// The co-op chat over the HUD: the recent lines and the chat line being typed.

#include <string_view>

// The right edge of the chat's boxes, in virtual-screen units.
inline constexpr double CHAT_RIGHT = 350;

// Where the chat line goes while it is open and which of the newest lines of the log fit:
// all of them while typing, else only those younger than ten seconds, fading in their
// last. Worked out once a frame by the frame's layout, before anything is drawn.
void layOutChat();
// The top of what drawChat draws this frame; the screen's height when it draws nothing.
double chatTop();
// Draws the chat as layOutChat left it.
void drawChat();
// The end of the line being typed that fits the input box: its first code points are
// dropped, whole, until the rest is narrow enough in the body font.
std::string_view visibleChatInput();
