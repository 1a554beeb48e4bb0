#include "app/name_edit.h"

void nameEditKey(const std::string&) {}
