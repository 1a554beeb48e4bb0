#include "app/save/profile.h"

void loadProfile() {}
void saveProfile() {}
