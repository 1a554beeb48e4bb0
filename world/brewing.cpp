#include "world/brewing.h"

// The brew station does nothing until brewing exists.
void brewPickedIngredients() {}
void closeBrewResult() {}
