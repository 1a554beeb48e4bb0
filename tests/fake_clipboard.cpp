#include "tests/fake_clipboard.h"

std::string& fakeClipboard() {
  static std::string text;
  return text;
}

// The mangled name of std::string clipboardText(), as --wrap sees it.
extern "C" std::string __wrap__Z13clipboardTextB5cxx11v() { return fakeClipboard(); }
