#pragma once
// The weather and the ambient particles.

void updateWeather(double dt);
void updateParticles(double dt);
// How much the weather slows walking: at most 1.
double walkSpeedFactor();
