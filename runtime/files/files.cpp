#include "runtime/files/files.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace files {

namespace {

std::string takePlatformText(char* text) {
  if (text == nullptr) return "";
  std::string copy(text);
  SDL_free(text);
  return copy;
}

// The folder part of a path, for opening it to flush a rename.
std::string folderOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// The folder the platform gives when XDG_DATA_HOME is unset, HOME/.local/share/org/app/,
// made as it makes it, each missing folder on the way too, only its owner let in.
std::string folderUnderHome(const char* org, const char* app) {
  const char* home = std::getenv("HOME");
  if (home == nullptr || *home == '\0') return "";
  std::string path = std::string(home) + "/.local/share/" + org + "/" + app + "/";
  for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
    if (::mkdir(path.substr(0, slash).c_str(), 0700) != 0 && errno != EEXIST) return "";
  }
  return path;
}

// The open lock files, kept open until the program ends: closing one would let its lock go.
std::vector<int> heldLockFiles;

bool sameFile(int a, int b) {
  struct stat first;
  struct stat second;
  return ::fstat(a, &first) == 0 && ::fstat(b, &second) == 0 && first.st_dev == second.st_dev &&
         first.st_ino == second.st_ino;
}

}  // namespace

std::string programFolder() { return takePlatformText(SDL_GetBasePath()); }

std::string userFolder(const char* org, const char* app) {
  // An empty XDG_DATA_HOME means unset, but the platform would take it for the root of
  // the file system and put the files in /org/app/.
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome != nullptr && *dataHome == '\0') return folderUnderHome(org, app);
  return takePlatformText(SDL_GetPrefPath(org, app));
}

std::optional<std::string> readFile(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string bytes;
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return bytes;
}

bool writeFile(const std::string& path, std::string_view bytes) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  // Without the flush a rename that follows could reach the disk before these bytes,
  // and a power cut would leave an empty or torn file under the final name.
  bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
  return ::close(fd) == 0 && written;
}

bool renameFile(const std::string& from, const std::string& to) {
  if (std::rename(from.c_str(), to.c_str()) != 0) return false;
  // The new name is only durable once the folder itself is flushed. The rename has
  // already taken effect, so a folder that cannot be flushed (some file systems refuse)
  // does not make it a failure.
  int folder = ::open(folderOf(to).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
  return true;
}

bool removeFile(const std::string& path) { return std::remove(path.c_str()) == 0; }

bool exists(const std::string& path) {
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0;
}

long processId() { return long(::getpid()); }

// A lock taken with flock belongs to the open file, not to the process: a second open of
// the same file by this program would be refused like another program's, so a file already
// held is answered from the held ones. Opened for reading only, an existing lock file is
// locked in a folder that takes no new files too.
Lock holdLockFile(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return Lock::Unavailable;
  for (int held : heldLockFiles) {
    if (sameFile(held, fd)) {
      ::close(fd);
      return Lock::Held;
    }
  }
  int locked;
  do {
    locked = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked != 0) {
    int error = errno;
    ::close(fd);
    return error == EWOULDBLOCK ? Lock::HeldElsewhere : Lock::Unavailable;
  }
  heldLockFiles.push_back(fd);
  return Lock::Held;
}

}  // namespace files
