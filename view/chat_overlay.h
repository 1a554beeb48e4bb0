#pragma once
// The co-op chat over the HUD: the recent lines and the chat line being typed.

#include <string_view>

// The right edge of the chat's boxes, in virtual-screen units.
inline constexpr double CHAT_RIGHT = 350;

// Draws the chat line while it is open and the newest lines of the log that fit: all of
// them while typing, else only those younger than ten seconds, fading in their last.
void drawChat();
// The top of what drawChat draws this frame; the screen's height when it draws nothing.
double chatTop();
// The end of the line being typed that fits the input box: its first code points are
// dropped, whole, until the rest is narrow enough in the body font.
std::string_view visibleChatInput();
