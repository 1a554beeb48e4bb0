#pragma once
// Permissions that hold for root too. Tests run as root in CI, where a folder's or a file's
// permission bits alone would change nothing: while a PermissionsHold lives, the test's
// thread gives up the capabilities with which root passes over them (capabilities belong
// to a thread, and the effective ones come back from the permitted set when it goes).
// A ReadOnlyFolder is a folder that takes no new files while it lives.

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>

class PermissionsHold {
 public:
  PermissionsHold() {
    header.version = _LINUX_CAPABILITY_VERSION_3;
    header.pid = 0;
    if (syscall(SYS_capget, &header, held) != 0) return;
    __user_cap_data_struct without[2] = {held[0], held[1]};
    for (int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
      without[capability / 32].effective &= ~(1u << (capability % 32));
    }
    dropped = syscall(SYS_capset, &header, without) == 0;
  }
  ~PermissionsHold() {
    if (dropped) syscall(SYS_capset, &header, held);
  }
  PermissionsHold(const PermissionsHold&) = delete;
  PermissionsHold& operator=(const PermissionsHold&) = delete;

 private:
  __user_cap_header_struct header{};
  __user_cap_data_struct held[2]{};
  bool dropped = false;
};

class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(const std::filesystem::path& folder) : folder(folder) {
    namespace fs = std::filesystem;
    fs::permissions(folder, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    hold.emplace();
  }
  ~ReadOnlyFolder() {
    hold.reset();
    std::filesystem::permissions(folder, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
  }
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

  // Whether a new file is refused there now; a test that cannot make it so is skipped.
  bool refusesFiles() const {
    std::filesystem::path probe = folder / "probe";
    bool made = static_cast<bool>(std::ofstream(probe));
    if (made) std::filesystem::remove(probe);
    return !made;
  }

 private:
  std::filesystem::path folder;
  std::optional<PermissionsHold> hold;
};
