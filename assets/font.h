#pragma once
// The built-in font, Bitstream Vera Sans, compiled into the program at build time.

extern const unsigned char VERA_TTF[];
extern const unsigned long VERA_TTF_SIZE;
