// Hosting and joining over and over in one process: every bind succeeds and nothing is
// left open or allocated behind.
#include <gtest/gtest.h>

#include "coop/session.h"
#include "tests/network/loopback.h"
#include "tests/save_test_folder.h"
#include "world/saving.h"

namespace {

// The sanitizer build holds freed memory back on purpose; its leak check covers that build.
#ifdef __SANITIZE_ADDRESS__
constexpr bool HOLDS_FREED_MEMORY = true;
#else
constexpr bool HOLDS_FREED_MEMORY = false;
#endif

bool hostAndLeave() {
  hostCoopGame();
  bool hosted = coopRole == "host" && discoverySocket != ENET_SOCKET_NULL;
  leaveCoop();
  return hosted;
}

bool joinAndLeave() {
  joinByAddress("127.0.0.1");
  bool joining = joiningCoop && clientHost != nullptr;
  leaveCoop();
  return joining;
}

class CoopLoad : public SaveFolderTest {};

}  // namespace

TEST_F(CoopLoad, TwoHundredHostingsAndJoinsLeaveNothingBehind) {
  // A save of one item and one tree keeps each hosting to its network work.
  worldItems = {itemAt(800, 900)};
  trees = {Tree{1500, 1500, 1, 1, 0.5, 1}};
  player.emplace();
  gameStarted = true;
  saveGame();
  ASSERT_TRUE(hasSave);
  // A first round of each, so that what is made once per process exists before counting.
  ASSERT_TRUE(hostAndLeave());
  ASSERT_TRUE(joinAndLeave());
  long open = openDescriptorCount();
  long resident = residentBytes();

  int hosted = 0;
  int joined = 0;
  for (int i = 0; i < 200; i++) hosted += hostAndLeave();
  for (int i = 0; i < 200; i++) joined += joinAndLeave();
  EXPECT_EQ(hosted, 200);
  EXPECT_EQ(joined, 200);
  EXPECT_EQ(openDescriptorCount(), open);
  if (!HOLDS_FREED_MEMORY) {
    EXPECT_LT(residentBytes() - resident, 256 * 1024);
  }
}
