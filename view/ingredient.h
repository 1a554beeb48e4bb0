#pragma once
// The ingredient and drink icon, drawn from shapes: a coffee bean, a matcha sprig, a
// berry cluster or a flower, shaded by quality.

#include <string_view>

// kind is an item kind or recipe name, quality 0..100, scale the icon's size factor and
// variant the flower variant (1 yellow, 2 pink, 3 red, 4 the blue flower, else pink).
void drawIngredient(std::string_view kind, double x, double y, double quality, double scale, int variant);
