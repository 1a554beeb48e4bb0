#pragma once
// Co-op chat: the log of recent lines, the chat line being typed and sent, the player's
// name, and the keys of the host-address field.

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

// Opening and closing the chat line; key repeat is on exactly while it is open.
void beginChatTyping();
void endChatTyping();
// Typed or pasted text under the chat rules: control bytes blanked, 100 code points at
// most, and text that would make the line invalid UTF-8 refused whole.
void appendChatInput(const std::string& text);
// One key while the chat line is open: escape closes it, backspace takes off the last code
// point, return sends (as host or guest), ctrl+v pastes.
void handleChatKey(const std::string& name);
// Typed or pasted text for the address field: its letters, digits, ".", ":" and "-", 60
// bytes at most.
void appendAddressInput(const std::string& text);
// One key while the address field is open: escape closes it keeping the text, return closes
// it and joins the address when there is one, backspace, ctrl+v.
void handleAddressKey(const std::string& name);
