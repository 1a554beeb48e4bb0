#include "view/chat_overlay.h"

// Nothing is shown until the chat box is laid out.
void drawChat() {}
