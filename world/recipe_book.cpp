/*
 * Defines the one recipe book the game shares, empty at start.
 */
#include "world/recipe_book.h"

std::map<std::string, RecipeEntry> recipeBook;
