#pragma once
// A guest's side of every message the host sends: taking over the host's world while
// keeping its own progress ("welcome"), the host's reason for ending ("bye"), the 10 Hz
// picture of all players, the clock and the weather ("p"), the item traffic ("add",
// "gone", "got", "missed") and chat.

class Value;

// The most players a game holds: the host, id 0, and eight guests, ids 1..8.
inline constexpr double HIGHEST_PLAYER_ID = 8;

void guestHandleMessage(const Value& message);
