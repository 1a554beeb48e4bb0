#pragma once
// Co-op chat: the log of recent lines, whether the chat line is open, and the player's name.

#include <string>
#include <vector>

#include "runtime/value/value.h"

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

// Adds a line to the log under the name as playerNameFrom cleans it, stamped with playClock;
// the oldest line goes once there are more than 50.
void addChatLine(const Value& name, double colour, const std::string& text);

void beginChatTyping();
void endChatTyping();
void appendChatInput(const std::string& text);
void handleChatKey(const std::string& name);
void handleAddressKey(const std::string& name);
