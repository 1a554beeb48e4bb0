#pragma once
// The landmarks of home and the stall, and the other co-op players, drawn in world
// units inside the world view's camera transform.

void drawCampStones();
// alpha 0..1 scales every part of the tent, so the hero shows through it.
void drawTent(double alpha);
// The hand lantern hanging at a world point.
void drawLantern(double x, double y);
void drawPeers();
void drawPeerNameTags();
// The stall, the shopkeeper, the speech bubble and the talk prompt.
void drawShopkeeperStall();
