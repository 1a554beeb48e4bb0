// Three copies of the game's co-op side in processes of their own on loopback: one hosts,
// one finds the port taken, one joins and leaves, then the second hosts in turn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "coop/session.h"
#include "tests/network/loopback.h"
#include "tests/network/peer_process.h"
#include "tests/save_test_folder.h"

namespace {

// A running coop_peer program with a save folder of its own.
class CoopPeer : public PeerProcess {
 public:
  explicit CoopPeer(const fs::path& folder) : PeerProcess({COOP_PEER_BINARY, appImageIn(folder)}) {}

 private:
  static std::string appImageIn(const fs::path& folder) {
    fs::create_directories(folder);
    return (folder / "Larkspire.AppImage").string();
  }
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
