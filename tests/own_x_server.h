#pragma once
// An X server of a test's own: Xvfb with one screen of the given size and no window
// manager, so nothing carries out a fullscreen request. It ends with the object.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

class OwnXServer {
 public:
  OwnXServer(int width, int height) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return;
    pid = fork();
    if (pid == 0) {
      close(pipeEnds[0]);
      int quiet = open("/dev/null", O_WRONLY);
      dup2(quiet, STDOUT_FILENO);
      dup2(quiet, STDERR_FILENO);
      std::string fd = std::to_string(pipeEnds[1]);
      std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
      // Without -noreset the server resets whenever its last client leaves, as SDL's first
      // look at the display does, and a connection made meanwhile is refused.
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp", "-br",
             "-noreset", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(pipeEnds[1]);
    // The server writes its display number and then a line end once it listens, and ends
    // itself when the line end finds the pipe closed: the whole line is read. It is given
    // 20 s.
    std::string line;
    pollfd ready{pipeEnds[0], POLLIN, 0};
    char part[16];
    ssize_t got = 0;
    while (pid > 0 && line.find('\n') == std::string::npos && poll(&ready, 1, 20000) == 1 &&
           (got = read(pipeEnds[0], part, sizeof part)) > 0) {
      line.append(part, size_t(got));
    }
    if (line.find('\n') != std::string::npos) display = ":" + std::to_string(std::atoi(line.c_str()));
    close(pipeEnds[0]);
  }
  ~OwnXServer() {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
  }
  OwnXServer(const OwnXServer&) = delete;
  OwnXServer& operator=(const OwnXServer&) = delete;

  pid_t pid = -1;
  std::string display;  // ":N", or empty when the server did not start
};
