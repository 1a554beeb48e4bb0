#pragma once
// The co-op chat over the HUD: the recent lines and the chat line being typed.

void drawChat();
