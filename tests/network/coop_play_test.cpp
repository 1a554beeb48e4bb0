// Co-op play between copies of the game in processes of their own, each running its
// frames in real time (coop_player): on loopback, and for discovery across two network
// namespaces joined by a virtual cable.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/network/peer_process.h"
#include "tests/save_test_folder.h"

namespace {

using Clock = std::chrono::steady_clock;

const std::string TIME_OUT_TEXT =
    "No answer. Check the address. Over the internet, the host needs UDP port 22122 forwarded.";

// A running coop_player with a folder of its own for its save and its dumps.
class CoopPlayer : public PeerProcess {
 public:
  CoopPlayer(const fs::path& folder, const std::string& name, std::vector<std::string> prefix = {})
      : PeerProcess(commandFor(folder, name, std::move(prefix))), folder(folder) {}

  // The item lines of a world dump written now.
  std::vector<std::string> worldItems() {
    EXPECT_EQ(ask("dump world"), "ok");
    std::ifstream dump(folder / "world.txt");
    std::string line;
    std::getline(dump, line);
    int count = std::atoi(line.substr(line.find(' ') + 1).c_str());
    std::vector<std::string> items;
    for (int i = 0; i < count && std::getline(dump, line); i++) items.push_back(line);
    return items;
  }
  // The player id the host gave it, 0 when none of 1..8.
  int id() {
    for (int n = 1; n <= 8; n++) {
      if (ask("until 0 id " + std::to_string(n)) == "ok") return n;
    }
    return 0;
  }
  std::string netdump() {
    EXPECT_EQ(ask("netdump net"), "ok");
    std::ifstream dump(folder / "net.txt");
    return std::string(std::istreambuf_iterator<char>(dump), {});
  }

 private:
  static std::vector<std::string> commandFor(const fs::path& folder, const std::string& name,
                                             std::vector<std::string> prefix) {
    fs::create_directories(folder);
    prefix.insert(prefix.end(), {COOP_PLAYER_BINARY, folder.string(), name});
    return prefix;
  }

  fs::path folder;
};

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

class CoopPlay : public SaveFolderTest {};

}  // namespace

TEST_F(CoopPlay, TwoGuestsShareOneForestAndACrashedOneLeavesItsSlotToANewcomer) {
  CoopPlayer host(dir / "host", "Hostess");
  CoopPlayer ann(dir / "ann", "Ann");
  CoopPlayer bo(dir / "bo", "Bo");
  ASSERT_EQ(host.ask("host"), "ok");
  ASSERT_EQ(host.ask("key escape"), "ok");
  // One after the other, so that Ann is player 1 and Bo player 2.
  for (CoopPlayer* guest : {&ann, &bo}) {
    ASSERT_EQ(guest->ask("join 127.0.0.1"), "ok");
    ASSERT_EQ(guest->ask("until 10 role guest"), "ok");
  }
  for (CoopPlayer* player : {&ann, &bo, &host}) ASSERT_EQ(player->ask("until 10 others 2"), "ok");
  EXPECT_EQ(bo.ask("until 0 id 2"), "ok");

  // Ann takes the item poke_item 1 puts her on.
  std::vector<std::string> before = host.worldItems();
  ASSERT_EQ(ann.worldItems(), before);
  std::string taken = before[0];
  ASSERT_EQ(ann.ask("poke_item 1"), "ok");
  ASSERT_EQ(ann.ask("key e"), "ok");
  ASSERT_EQ(ann.ask("until 10 bag 1"), "ok");
  std::string left = "items " + std::to_string(before.size() - 1);
  for (CoopPlayer* player : {&host, &bo, &ann}) ASSERT_EQ(player->ask("until 10 " + left), "ok");
  std::vector<std::string> after = host.worldItems();
  EXPECT_EQ(std::find(after.begin(), after.end(), taken), after.end());
  EXPECT_EQ(bo.worldItems(), after);
  EXPECT_EQ(ann.worldItems(), after);
  std::string kind = taken.substr(0, taken.find(' '));
  std::string quality = taken.substr(0, taken.rfind(' '));
  quality = quality.substr(quality.rfind(' ') + 1);
  EXPECT_NE(ann.netdump().find("\nbag " + kind + " " + quality + "\n"), std::string::npos);

  // Bo's copy dies without a word; the host hears of it once ENet gives up on the
  // connection. ENet's own limit is 30 s; the test holds it to some 6 s.
  ASSERT_EQ(host.ask("timeouts 32 5000 6000"), "ok");
  Clock::time_point killed = Clock::now();
  bo.kill();
  ASSERT_EQ(host.ask("until 18 others 1"), "ok");
  double noticed = secondsSince(killed);
  std::cout << "the host noticed the lost guest after " << noticed << " s\n";
  EXPECT_GT(noticed, 3);
  EXPECT_EQ(host.ask("wait 1"), "ok");
  EXPECT_EQ(host.ask("shown Bo left the forest."), "1");
  ASSERT_EQ(ann.ask("until 10 others 1"), "ok");

  CoopPlayer cy(dir / "cy", "Cy");
  ASSERT_EQ(cy.ask("join 127.0.0.1"), "ok");
  EXPECT_EQ(cy.ask("until 10 id 2"), "ok");
  ASSERT_EQ(ann.ask("until 10 others 2"), "ok");
  EXPECT_EQ(cy.worldItems(), after);
  EXPECT_EQ(ann.worldItems(), after);
  EXPECT_EQ(host.worldItems(), after);
  for (CoopPlayer* player : {&host, &ann, &cy}) EXPECT_EQ(player->finish(), 0);
}

TEST_F(CoopPlay, ANinthGuestTimesOutAndLaterTakesTheSlotAGuestLeft) {
  CoopPlayer host(dir / "host", "Hostess");
  ASSERT_EQ(host.ask("host"), "ok");
  // All at once; each gets a slot of its own.
  std::vector<std::unique_ptr<CoopPlayer>> guests;
  for (int n = 1; n <= 8; n++) {
    guests.push_back(std::make_unique<CoopPlayer>(dir / ("g" + std::to_string(n)), "Guest" + std::to_string(n)));
    guests.back()->send("join 127.0.0.1");
  }
  for (auto& guest : guests) ASSERT_EQ(guest->answer(), "ok");
  for (auto& guest : guests) guest->send("until 20 role guest");
  for (auto& guest : guests) ASSERT_EQ(guest->answer(), "ok");
  std::set<int> ids;
  for (auto& guest : guests) ids.insert(guest->id());
  EXPECT_EQ(ids, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  ASSERT_EQ(host.ask("until 10 others 8"), "ok");

  CoopPlayer ninth(dir / "ninth", "Ninth");
  Clock::time_point joined = Clock::now();
  ASSERT_EQ(ninth.ask("join 127.0.0.1"), "ok");
  ASSERT_EQ(ninth.ask("until 15 status " + TIME_OUT_TEXT), "ok");
  EXPECT_GT(secondsSince(joined), 9.5);
  std::string status = ninth.netdump();
  EXPECT_TRUE(status.starts_with("role \n"));
  EXPECT_NE(status.find("\nstate coopfind\n"), std::string::npos);

  int freed = guests[4]->id();
  ASSERT_EQ(guests[4]->ask("leave"), "ok");
  ASSERT_EQ(host.ask("until 10 others 7"), "ok");
  EXPECT_EQ(host.ask("shown Guest5 left the forest."), "1");
  ASSERT_EQ(ninth.ask("join 127.0.0.1"), "ok");
  EXPECT_EQ(ninth.ask("until 10 id " + std::to_string(freed)), "ok");
  EXPECT_EQ(host.ask("until 10 others 8"), "ok");
}

TEST_F(CoopPlay, AFinderInAnotherNamespaceHearsTheHostByBroadcastAndForgetsItWhenItStops) {
  // A virtual cable between this namespace, the host's, and a new one, the finder's. The
  // finder's default route is the cable, so its broadcast leaves that way and nowhere else.
  ASSERT_EQ(system("ip link add lhost type veth peer name lfind && ip addr add 10.23.0.1/24 dev lhost && "
                   "ip link set lhost up"),
            0);
  const std::string finderSide =
      "until ip link show lfind >/dev/null 2>&1; do sleep 0.05; done; ip link set lo up && "
      "ip addr add 10.23.0.2/24 dev lfind && ip link set lfind up && ip route add default dev lfind && "
      "exec \"$0\" \"$@\"";
  CoopPlayer finder(dir / "finder", "Finder", {"unshare", "-n", "sh", "-c", finderSide});
  // Its end of the cable goes over once it has a namespace of its own.
  std::string ownNamespace = fs::read_symlink("/proc/self/ns/net").string();
  std::string finderNamespace;
  for (int i = 0; i < 200 && (finderNamespace.empty() || finderNamespace == ownNamespace); i++) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::error_code missing;
    finderNamespace = fs::read_symlink("/proc/" + std::to_string(finder.pid) + "/ns/net", missing).string();
  }
  ASSERT_NE(finderNamespace, ownNamespace);
  ASSERT_EQ(system(("ip link set lfind netns " + std::to_string(finder.pid)).c_str()), 0);

  CoopPlayer host(dir / "host", "Hostess");
  ASSERT_EQ(host.ask("host"), "ok");
  ASSERT_EQ(finder.ask("find"), "ok");
  ASSERT_EQ(finder.ask("until 10 game 10.23.0.1:22122 Hostess"), "ok");
  EXPECT_EQ(finder.ask("until 1 games 1"), "ok");

  Clock::time_point stopped = Clock::now();
  ASSERT_EQ(host.ask("leave"), "ok");
  ASSERT_EQ(finder.ask("until 10 games 0"), "ok");
  double gone = secondsSince(stopped);
  std::cout << "the finder forgot the host " << gone << " s after it stopped answering\n";
  // Forgotten at the first probe more than 4 s after the last answer, which came at most a
  // probe's second before the host stopped.
  EXPECT_GT(gone, 2.5);
  EXPECT_LT(gone, 7);
}
