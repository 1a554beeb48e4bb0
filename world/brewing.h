#pragma once
// Brewing at the station: three picks become a graded drink that pays coffee bits, goes
// into the recipe book and regrows its ingredients in the world; then the result screen
// and, when it closes, the story pages the brew unlocked.

// Brews the three picks, or refuses with an error message and changes nothing.
void brewPickedIngredients();
// Grade 1 (best) to 5 of a quality 0..100.
int qualityGrade(double quality);
// Leaves the result screen: to the unlocked story pages when there are any, else to play.
void closeBrewResult();
