#pragma once
// Co-op chat: the log of recent lines, whether the chat line is open, and the player's name.

#include <string>
#include <vector>

struct ChatLine {
  std::string name;
  double colour = 0;
  std::string text;
  double time = 0;
};

extern std::vector<ChatLine> chatLog;  // oldest first, at most 50
extern bool chatTyping;
extern std::string chatInput;  // the line being typed
extern std::string playerName;

extern double chatOpenedAt;  // playClock when the chat line opened

void beginChatTyping();
void endChatTyping();
void appendChatInput(const std::string& text);
void handleChatKey(const std::string& name);
void handleAddressKey(const std::string& name);
