#pragma once
// The byte classes of table text, by unsigned byte value and ASCII only, so that a text
// reads the same whatever the C library's locale says about bytes 128-255.

inline bool isTextSpace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
inline bool isTextDigit(unsigned char c) { return c >= '0' && c <= '9'; }
inline bool isTextLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
