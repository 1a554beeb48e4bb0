// Three copies of the game's co-op side in processes of their own on loopback: one hosts,
// one finds the port taken, one joins and leaves, then the second hosts in turn.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "coop/session.h"
#include "tests/network/loopback.h"
#include "tests/save_test_folder.h"

namespace {

// A running coop_peer program with a save folder of its own, talked to over two pipes.
class CoopPeer {
 public:
  explicit CoopPeer(const fs::path& folder) {
    fs::create_directories(folder);
    int toPeer[2];
    int fromPeer[2];
    // Close-on-exec, so no other copy holds these pipes open.
    if (pipe2(toPeer, O_CLOEXEC) != 0 || pipe2(fromPeer, O_CLOEXEC) != 0) return;
    std::string appImage = (folder / "Larkspire.AppImage").string();
    pid = fork();
    if (pid == 0) {
      dup2(toPeer[0], STDIN_FILENO);
      dup2(fromPeer[1], STDOUT_FILENO);
      execl(COOP_PEER_BINARY, COOP_PEER_BINARY, appImage.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(toPeer[0]);
    close(fromPeer[1]);
    input = toPeer[1];
    output = fromPeer[0];
  }
  ~CoopPeer() { finish(); }

  void send(const std::string& command) {
    std::string line = command + "\n";
    ASSERT_EQ(write(input, line.data(), line.size()), ssize_t(line.size()));
  }

  // The next answer line, or "no answer" after 20 seconds.
  std::string answer() {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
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

  // Ends the program (it leaves co-op on the end of its input) and gives its exit status.
  int finish() {
    if (pid <= 0) return -1;
    close(input);
    close(output);
    int status = 0;
    waitpid(pid, &status, 0);
    pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid = -1;
  int input = -1;
  int output = -1;
};

std::vector<std::string> fieldsOf(const std::string& report) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (size_t bar; (bar = report.find('|', start)) != std::string::npos; start = bar + 1) {
    fields.push_back(report.substr(start, bar - start));
  }
  fields.push_back(report.substr(start));
  return fields;
}

// The test's own save folder holds one folder for each copy.
class CoopProcesses : public SaveFolderTest {};

}  // namespace

TEST_F(CoopProcesses, HostTakenPortJoinAndLeaveOnLoopback) {
  // Someone else has the discovery port: the game is hosted all the same, unfindable.
  ENetSocket held = holdPort(DISCOVERY_PORT);
  ASSERT_NE(held, ENET_SOCKET_NULL);
  CoopPeer a(dir / "a");
  CoopPeer b(dir / "b");
  CoopPeer c(dir / "c");

  std::vector<std::string> hosted = fieldsOf(a.ask("host"));
  ASSERT_EQ(hosted.size(), 5u);
  EXPECT_EQ(hosted[0], "host");
  EXPECT_EQ(hosted[1], "story");
  EXPECT_NE(hosted[2], "0");
  EXPECT_EQ(hosted[3], "no answerer");
  enet_socket_destroy(held);

  EXPECT_EQ(b.ask("host"),
            "|menu|0|no answerer|Couldn't open port 22122. Is a co-op game already open on this computer?");

  EXPECT_EQ(c.ask("join  127.0.0.1 "), "|menu|0|no answerer|Joining 127.0.0.1...");
  a.send("await connect 10000");
  c.send("await connect 10000");
  EXPECT_EQ(a.answer(), "connect player 1");
  EXPECT_EQ(c.answer(), "connect");
  EXPECT_EQ(a.ask("free slots"), "7");

  EXPECT_EQ(c.ask("leave"), "|menu|0|no answerer|Joining 127.0.0.1...");
  EXPECT_EQ(a.ask("await disconnect 10000"), "disconnect player 1");
  EXPECT_EQ(a.ask("free slots"), "8");

  EXPECT_EQ(fieldsOf(a.ask("leave"))[0], "");
  std::vector<std::string> second = fieldsOf(b.ask("host"));
  ASSERT_EQ(second.size(), 5u);
  EXPECT_EQ(second[0], "host");
  EXPECT_EQ(second[1], "story");
  EXPECT_EQ(second[3], "answerer");

  EXPECT_EQ(a.finish(), 0);
  EXPECT_EQ(b.finish(), 0);
  EXPECT_EQ(c.finish(), 0);
}
