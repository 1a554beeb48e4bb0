#pragma once
// Whole-file reads and writes for the save and the profile. A write goes to a temporary
// file beside the target and is renamed over it, so a reader sees either the old or the
// new whole text, also after a crash of the program or of the machine.

#include <optional>
#include <string>
#include <string_view>

// True when the file at the path now holds exactly the text. The temporary file is the
// path with ".tmp" appended; a failed rename removes it, a failed write leaves it.
bool writeFileAtomic(const std::string& path, std::string_view text);
// The file's bytes; an existing empty file gives an empty text, a missing or unreadable
// one nothing.
std::optional<std::string> readWholeFile(const std::string& path);
