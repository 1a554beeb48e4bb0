// A steady frame of every screen the player can stand on (benchmarks/steady_states.h)
// allocates nothing once the warm-up has filled the caches: operator new is counted
// (benchmarks/heap_count.cpp), on the mixer's thread too.

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

#include "benchmarks/heap_count.h"
#include "benchmarks/steady_states.h"

// Test names and failures show the screen's name.
void PrintTo(const SteadyState& steady, std::ostream* out) { *out << steady.name; }

namespace {

class SteadyFrame : public ::testing::TestWithParam<SteadyState> {};

TEST_P(SteadyFrame, AllocatesNothingAfterTheWarmUp) {
  ASSERT_TRUE(openSteadyGame());
  GetParam().enter();
  for (int i = 0; i < STEADY_WARM_UP_FRAMES; i++) steadyFrame();
  std::array<size_t, STEADY_COUNTED_FRAMES> allocations{};
  for (size_t& count : allocations) {
    size_t mark = heapAllocations();
    steadyFrame();
    count = heapAllocations() - mark;
  }
  closeSteadyGame();
  for (size_t frame = 0; frame < allocations.size(); frame++) {
    EXPECT_EQ(allocations[frame], 0u) << "counted frame " << frame;
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, SteadyFrame, ::testing::ValuesIn(STEADY_STATES),
                         [](const ::testing::TestParamInfo<SteadyState>& info) { return std::string(info.param.name); });

}  // namespace
