#pragma once
// The motes and the weather over the world view, in screen space: petals, spores and
// snow drifting by, and rain, snowfall, gusts or fog banks by the current weather.

void drawMotes();
void drawWeather();
