#include "view/landmarks.h"

// The landmarks and the other players are not drawn until their figures exist.
void drawCampStones() {}
void drawTent(double) {}
void drawLantern(double, double) {}
void drawPeers() {}
void drawPeerNameTags() {}
void drawShopkeeperStall() {}
