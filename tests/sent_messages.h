#pragma once
// Lets a test see the co-op messages the game's actions hand to sendToHost. The test
// program is linked with the linker's --wrap for that one function (tests/CMakeLists.txt),
// so every call from the game's code is written down here before it goes on, unchanged,
// to the real sendToHost.

#include <string>
#include <vector>

#include "runtime/value/value.h"

struct SentMessage {
  std::string text;  // the message as table text
  bool unreliable = false;
};

// Every message handed to sendToHost since the test process started.
std::vector<SentMessage>& messagesSentToHost();
