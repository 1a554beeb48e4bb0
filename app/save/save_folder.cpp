#include "app/save/save_folder.h"

void findPortableSaveFolder() {}
// There is no save file on disk yet to delete.
void deleteSaveFile() {}
