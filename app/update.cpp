#include "app/update.h"

#include "app/save/profile.h"
#include "world/state.h"

double profileSaveTimer = 0;

void updateFrame(double dt) {
  playClock += dt;
  // A slider drag changes the settings every frame; writing them once a second is enough.
  if (profileDirty) {
    if (profileSaveTimer + dt > 1) {
      profileSaveTimer = 0;
      saveProfile();
    } else {
      profileSaveTimer += dt;
    }
  }
}
