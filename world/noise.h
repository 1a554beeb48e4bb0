#pragma once
// A repeatable 2-D hash noise for decoration that must look random but never touch the
// generator, so drawing it leaves replays alone.

// A value in [0, 1) that depends only on the point.
double hashNoise2(double x, double y);
