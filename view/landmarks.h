#pragma once
// The landmarks of home and the stall, and the other co-op players, drawn in world
// units inside the world view's camera transform. Drawing only: nothing here changes the
// game, and all motion comes from playClock.

#include <string_view>

// The campfire: stone ring, logs, flickering flames and rising sparks.
void drawCampStones();
// alpha 0..1 scales every part of the tent, so the hero shows through it.
void drawTent(double alpha);
// The hand lantern hanging at a world point.
void drawLantern(double x, double y);
// The lantern a figure standing at (x, y) carries: on its left when it faces left, else
// on its right.
void drawCarriedLantern(double x, double y, std::string_view facing);
// The other players on screen, in player id order, with their lanterns. Their name tags,
// his speech bubble and the talk prompt are the world's labels (view/world_labels.h).
void drawPeers();
// The stall and the shopkeeper behind its counter.
void drawShopkeeperStall();
