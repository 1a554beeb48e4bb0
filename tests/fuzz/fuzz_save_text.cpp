// libFuzzer target: the save and profile reader, relaxed mode.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tests/fuzz/written_text_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Value v = parseSaveText(std::string_view(reinterpret_cast<const char*>(data), size));
  fuzzcheck::checkWrittenText(v);
  return 0;
}
