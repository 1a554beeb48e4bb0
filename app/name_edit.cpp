#include "app/name_edit.h"

bool editingName = false;

void nameEditKey(const std::string&) {}
std::string nameEditBuffer;
double nameEditOpenedAt = 0;
