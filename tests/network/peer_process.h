#pragma once
// A copy of the game's co-op side in a process of its own, for the end-to-end tests: a
// program started with its arguments and talked to over two pipes, one command a line,
// one answer line each.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

class PeerProcess {
 public:
  // The program is looked up on PATH when it names no folder.
  explicit PeerProcess(const std::vector<std::string>& command) {
    int toPeer[2];
    int fromPeer[2];
    // Close-on-exec, so no other copy holds these pipes open.
    if (pipe2(toPeer, O_CLOEXEC) != 0 || pipe2(fromPeer, O_CLOEXEC) != 0) return;
    std::vector<char*> arguments;
    for (const std::string& word : command) arguments.push_back(const_cast<char*>(word.c_str()));
    arguments.push_back(nullptr);
    pid = fork();
    if (pid == 0) {
      dup2(toPeer[0], STDIN_FILENO);
      dup2(fromPeer[1], STDOUT_FILENO);
      execvp(arguments[0], arguments.data());
      _exit(127);
    }
    close(toPeer[0]);
    close(fromPeer[1]);
    input = toPeer[1];
    output = fromPeer[0];
  }
  PeerProcess(const PeerProcess&) = delete;
  PeerProcess& operator=(const PeerProcess&) = delete;
  ~PeerProcess() { finish(); }

  void send(const std::string& command) {
    std::string line = command + "\n";
    ASSERT_EQ(write(input, line.data(), line.size()), ssize_t(line.size()));
  }

  // The next answer line, or "no answer" once the seconds have passed.
  std::string answer(int seconds = 20) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    std::string line;
    char c;
    while (std::chrono::steady_clock::now() < deadline) {
      pollfd ready{output, POLLIN, 0};
      if (poll(&ready, 1, 100) <= 0) continue;
      if (read(output, &c, 1) != 1) break;
      if (c == '\n') return line;
      line += c;
    }
    return "no answer";
  }

  std::string ask(const std::string& command) {
    send(command);
    return answer();
  }

  // Ends the program as a crash would, with no chance to say goodbye.
  void kill() {
    if (pid > 0) ::kill(pid, SIGKILL);
  }

  // Closes its input (it ends on that) and gives its exit status, -1 when it did not exit.
  int finish() {
    if (pid <= 0) return -1;
    close(input);
    close(output);
    int status = 0;
    waitpid(pid, &status, 0);
    pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  pid_t pid = -1;

 private:
  int input = -1;
  int output = -1;
};
