#include "coop/chat.h"

std::vector<ChatLine> chatLog;
bool chatTyping = false;
std::string playerName;

double chatOpenedAt = 0;

// The chat line and the address field take no keys until co-op chat exists.
void beginChatTyping() {}
void endChatTyping() {}
void appendChatInput(const std::string&) {}
void handleChatKey(const std::string&) {}
void handleAddressKey(const std::string&) {}
