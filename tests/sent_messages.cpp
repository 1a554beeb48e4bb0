#include "tests/sent_messages.h"

#include "runtime/value/table_text.h"

std::vector<SentMessage>& messagesSentToHost() {
  static std::vector<SentMessage> sent;
  return sent;
}

// The mangled name of sendToHost(const Value&, bool), as --wrap sees it.
extern "C" void __real__Z10sendToHostRK5Valueb(const Value& message, bool unreliable);

extern "C" void __wrap__Z10sendToHostRK5Valueb(const Value& message, bool unreliable) {
  messagesSentToHost().push_back({valueToText(message), unreliable});
  __real__Z10sendToHostRK5Valueb(message, unreliable);
}
