#pragma once
// The text rules for what other players see and send: UTF-8 counting and positions, the
// control-byte blanker, the chat-text filter and the player-name filter, and the name this
// copy goes by. Chat and names arrive from peers, so none of these trusts its input.

#include <string>
#include <string_view>

#include "runtime/value/value.h"

inline constexpr int CHAT_TEXT_LIMIT = 100;   // code points
// A host's reason for ending, on the co-op screens' status line: three rows of the widest
// letters in its column.
inline constexpr int STATUS_TEXT_LIMIT = 100;  // code points
inline constexpr size_t PLAYER_NAME_LIMIT = 16;  // bytes
inline constexpr size_t ADDRESS_LIMIT = 60;      // bytes
// The bytes besides ASCII letters and digits that the address and name fields keep.
inline constexpr const char* ADDRESS_EXTRAS = ".:-";
inline constexpr const char* NAME_EXTRAS = " _-";
inline constexpr const char* DEFAULT_PLAYER_NAME = "Gloomcap";

// The number of code points, or -1 when the text is not valid UTF-8 (overlong forms,
// surrogates and values past 0x10FFFF are invalid).
int utf8Length(const std::string& text);
// 1-based byte position of the n-th code point's first byte: 0 for n = 0; for n < 0 the
// last code point's; length + 1 when the text has exactly n - 1 code points; 0 when fewer.
int utf8ByteOffset(std::string_view text, int n);
// Every byte below 32 and the byte 127 turned into a space.
std::string blankControlChars(const std::string& text);
// The first n code points of valid UTF-8 text (all of it when it has fewer).
std::string utf8Prefix(const std::string& text, int n);
// The ASCII letters and digits of text, and the bytes of extras, in order.
std::string filterTypedText(const std::string& text, const std::string& extras);
// The text without the spaces, tabs, line and page breaks at either end.
std::string trimmedText(const std::string& text);
// Clean chat text of a string value, possibly empty; "" for anything else.
std::string chatTextFrom(const Value& value);
// Clean text of a string value for the status line, like chat text but cut at
// STATUS_TEXT_LIMIT; the fallback when nothing is left or the value is not a string.
std::string statusTextFrom(const Value& value, const std::string& fallback);
// Letters, digits, space, "-" and "_" of a string value, 16 bytes at most; the default
// name when nothing is left or the value is not a string.
std::string playerNameFrom(const Value& value);
// The settings' name when set, else the login name (USER, then USERNAME), cleaned.
std::string localPlayerName();
