// libFuzzer target: the reader of co-op packets, strict mode, the first code an untrusted
// peer's bytes reach.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tests/fuzz/written_text_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Value v = parsePeerText(std::string_view(reinterpret_cast<const char*>(data), size));
  fuzzcheck::checkWrittenText(v);
  return 0;
}
