#include "world/sleep.h"

double sleepTimer = 0;
bool sleepDayAdvanced = false;

// The tent does not take the hero in yet.
void goToSleep() {}
void wakeUpNextDay() {}
