#pragma once
// Lets a test put text on the clipboard the game pastes from. The test program is linked
// with the linker's --wrap for clipboardText (tests/CMakeLists.txt), so the game's code reads
// this text instead of the window system's clipboard.

#include <string>

// What clipboardText gives the game; empty at the start of every test process.
std::string& fakeClipboard();
