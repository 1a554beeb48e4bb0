#pragma once
// Finding games on the local network: a hosting copy answers the probes that arrive on
// DISCOVERY_PORT; a copy on the find screen broadcasts a probe every second and keeps
// the games that answered, forgetting those that stopped.

#include <cstddef>
#include <string_view>

inline constexpr std::string_view DISCOVERY_PROBE = "GLOOMCAP?";
// Followed by the game port in decimal digits, "|" and the host's name.
inline constexpr std::string_view DISCOVERY_ANSWER_PREFIX = "GLOOMCAP!";
inline constexpr double PROBE_PERIOD = 1;
// Seconds after its last answer that a game is forgotten, at the next probe.
inline constexpr double FOUND_GAME_LIFETIME = 4;
// Anyone on the network can answer; so many games at most are kept.
inline constexpr size_t MAX_FOUND_GAMES = 64;
// A port has at most five digits; an answer with more is not a game.
inline constexpr size_t MAX_PORT_DIGITS = 5;
// Datagrams read from the discovery socket in one frame, so a flood cannot stall a frame.
inline constexpr int DATAGRAMS_PER_FRAME = 64;

// Seconds until the find screen's next probe.
extern double probeTimer;

// Hosting: answers every probe waiting on the answerer socket.
void answerProbes();
// On the find screen and while joining: probes when due and collects the answers into
// foundGames.
void lookForGames(double dt);
