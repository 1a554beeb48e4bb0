#pragma once
// The co-op messages that the world's actions send: to the host, to every guest, and the
// announcement of an item that entered the hosted world.

#include <memory>

#include "runtime/value/value.h"
#include "world/records.h"

// Sends the message to the host when this copy is a guest; otherwise nothing.
void sendToHost(const Value& message, bool unreliable);
// Sends the message to every guest when this copy hosts; otherwise nothing.
void broadcastToGuests(const Value& message, bool unreliable);
// Gives an item already in worldItems the next item id and tells every guest about it.
void announceNewItem(const std::shared_ptr<Item>& item);
