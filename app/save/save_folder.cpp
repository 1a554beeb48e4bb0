#include "app/save/save_folder.h"

void findPortableSaveFolder() {}
