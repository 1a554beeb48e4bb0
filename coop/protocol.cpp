#include "coop/protocol.h"

// Nothing is sent and no id handed out until hosting and joining exist.
void sendToHost(const Value&, bool) {}
void broadcastToGuests(const Value&, bool) {}
void announceNewItem(const std::shared_ptr<Item>&) {}
