/*
 * Filters byte by byte, so a multi-byte UTF-8 character stays whole only if extras holds all its
 * bytes.
 */
#include "app/text_filter.h"

std::string filterTypedText(const std::string& text, const std::string& extras) {
  std::string kept;
  for (char c : text) {
    bool letterOrDigit = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (letterOrDigit || extras.find(c) != std::string::npos) kept += c;
  }
  return kept;
}
