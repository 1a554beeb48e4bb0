// The co-op tests bind fixed UDP ports, look names up and send to the addresses they are
// given. They must run where only loopback exists (ctest starts each through
// in_private_network.sh); anywhere else they stop before the first test.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The interfaces of this process's network namespace, from the kernel's table of their
// counters: two header lines, then one "name:" line each.
std::vector<std::string> networkInterfaces() {
  std::ifstream table("/proc/self/net/dev");
  std::vector<std::string> names;
  std::string line;
  for (int header = 0; header < 2 && std::getline(table, line); header++) {
  }
  while (std::getline(table, line)) {
    std::istringstream fields(line);
    std::string name;
    std::getline(fields >> std::ws, name, ':');
    names.push_back(name);
  }
  return names;
}

class PrivateNetworkOnly : public ::testing::Environment {
 public:
  void SetUp() override {
    ASSERT_EQ(networkInterfaces(), std::vector<std::string>{"lo"})
        << "run the co-op tests through ctest, or under tests/in_private_network.sh";
  }
};

const auto* const PRIVATE_NETWORK_ONLY = ::testing::AddGlobalTestEnvironment(new PrivateNetworkOnly);

}  // namespace
