#pragma once
// A benchmark of a frame starts from the game as the program starts it, whatever the
// benchmarks run before it left behind: no other players, no chat, no notices, no cards,
// no particles, no world, the title screen. Every run of Google Benchmark shares one
// process, so one benchmark's co-op game or crowd would otherwise stand in the next one's
// frames; the screen tests that share a process start each scene from here too.

// Puts the state a frame reads back to its start values; the world is made afterwards.
void cleanGame();
