#pragma once
// Sleeping in the tent and waking on the next day.

extern double sleepTimer;
extern bool sleepDayAdvanced;

void goToSleep();
void wakeUpNextDay();
