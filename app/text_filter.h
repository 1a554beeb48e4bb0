#pragma once
// Keeping only the characters a text field accepts.

#include <string>

// The ASCII letters and digits of text, and the bytes of extras, in order.
std::string filterTypedText(const std::string& text, const std::string& extras);
