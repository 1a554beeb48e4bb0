#pragma once
// The world clock read from the time of day, and the blue-tea energy that runs on it.
// A day is 1200 s: 600 s of day, then 600 s of night.

// Seconds in each phase of the time of day.
inline constexpr double PHASE_LENGTH = 600;

// Dawn: the day phase from its start, on the next day, held at LAST_DAY. Every way a
// night ends (staying up, sleeping, a guest waking the host) starts the morning here.
void startNextDay();
// Seconds since the first day began.
double worldClock();
// The night phase of the time of day.
bool isNight();
// Whether the blue-tea energy is in force.
bool isBlueTeaActive();
