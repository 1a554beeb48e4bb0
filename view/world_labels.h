#pragma once
// The world's labels pass: the shopkeeper's speech bubble, the talk, brew and berry
// prompts, the station's labels, the names of the items in reach and the other players'
// name tags, where the frame's layout put them. Drawn after the night's darkness, so they
// read the same by night as by day, and before the HUD.

void drawWorldLabels();
