#pragma once
// The HUD over the world: quest line, picks, backpack count, minimap, clock, co-op
// status, hints, stamina and chat.

void drawHud();
