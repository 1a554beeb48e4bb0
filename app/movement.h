#pragma once
// The hero's movement in play: direction keys, sprinting and stamina, footsteps, and the
// push-out from trees and the campfire.

extern double lastStepIndex;  // the footstep index at the last step sound

// Moves the hero for one frame of play from the held keys.
void moveHero(double dt);
// Pushes the hero's feet out of tree trunks and the campfire.
void pushHeroOut();
