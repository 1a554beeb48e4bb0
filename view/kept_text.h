#pragma once
// The one buffer the screens put their changing texts together in. Emptied and reused for
// every text, its room stays from frame to frame, so a steady frame that builds the same
// texts again does not touch the heap. A text is good until the next one is begun.

#include <string>
#include <string_view>

// The buffer, emptied and starting with the given text.
std::string& keptText(std::string_view start);
