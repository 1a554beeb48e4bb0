#pragma once
// UTF-8 to code points and back. Text comes from files, the network and the keyboard, so
// decoding never fails: bytes that do not form a sequence are dropped.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lg {

// Replaces the contents of codePoints with the decoded text (its storage is kept, so a
// reused list allocates nothing once it is big enough).
void utf8Decode(std::string_view text, std::vector<uint32_t>& codePoints);

// Appends one code point in 1 to 4 bytes.
void utf8Append(std::string& text, uint32_t codePoint);

}  // namespace lg
