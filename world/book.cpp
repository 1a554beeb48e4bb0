#include "world/book.h"

std::map<std::string, RecipeEntry> recipeBook;
