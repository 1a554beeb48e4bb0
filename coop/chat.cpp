#include "coop/chat.h"

std::vector<ChatLine> chatLog;
bool chatTyping = false;
std::string playerName;

// Until names can be cleaned, every copy goes by the default name rather than an
// unchecked setting or login name.
std::string localPlayerName() { return "Gloomcap"; }
double chatOpenedAt = 0;

// The chat line and the address field take no keys until co-op chat exists.
void beginChatTyping() {}
void endChatTyping() {}
void appendChatInput(const std::string&) {}
void handleChatKey(const std::string&) {}
void handleAddressKey(const std::string&) {}
