#pragma once
// The file system as the game sees it: the program's folder and the per-user folder from
// the platform, whole-file reads and writes, renames and removals, and the locks by which
// running programs keep out of each other's files. A write and a rename are flushed to
// the disk before they report success, so a file replaced by a rename holds its old or its
// new bytes even after the machine loses power.

#include <optional>
#include <string>
#include <string_view>

namespace files {

// The folder that holds the program, with its trailing separator; empty when unknown.
std::string programFolder();
// The per-user folder for the org and the app, created when missing, with its trailing
// separator; empty when the platform gives none.
std::string userFolder(const char* org, const char* app);
// The whole file's bytes; nothing when it cannot be opened or read.
std::optional<std::string> readFile(const std::string& path);
// Creates or empties the file and writes the bytes, then flushes them to the disk. A
// failure can leave a partly written file behind.
bool writeFile(const std::string& path, std::string_view bytes);
// Renames the file over whatever the target path holds, then flushes the folder entry.
bool renameFile(const std::string& from, const std::string& to);
bool removeFile(const std::string& path);
// Whether anything exists at the path, readable or not.
bool exists(const std::string& path);

// The running program's own number, shared with no other program running at the same time.
long processId();

// What asking for a lock file's lock gave.
enum class Lock {
  Held,           // this program holds it now, until it ends
  HeldElsewhere,  // another running program holds it
  Unavailable,    // the file could not be made or opened, or takes no lock
};
// Takes the lock of the file at the path, made empty when missing, and holds it for the
// rest of the run: the system lets it go when the program ends, also by a crash, so a lock
// is never left behind. The lock is advisory: it keeps out only programs that ask for it.
// Asked again for a file it already holds, under any name, it answers Held.
Lock holdLockFile(const std::string& path);

}  // namespace files
