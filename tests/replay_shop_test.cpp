// The clothes shop through the real program, with coffee bits from an earlier session.
#include "runtime/value/table_text.h"
#include "tests/replay_fixture.h"

namespace {

class ShopReplay : public ReplayRun {};

}  // namespace

TEST_F(ShopReplay, BuyingTryingAndChoosingAgainEndsInTheProfile) {
  std::ofstream(dir / "saves" / "gloomcap_profile.dat") << "return {shop={bits=260}}";
  // Shop is row 3 of the title; in the shop the rows are the cap, glasses, sun hat and
  // 3D glasses. The sun hat costs more than the 160 bits left after the cap.
  Outcome r = replay(
      "size 320 240\nseed 2\nframes 8\n"
      "2 key down\n2 key down\n2 key return\n"
      "3 key return\n"
      "4 key down\n4 key down\n4 key return\n"
      "5 key up\n5 key return\n"
      "6 key up\n6 key return\n"
      "7 netdump end\n");
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  EXPECT_TRUE(hasLine(read(dir / "out" / "end.txt"), "state shop"));
  Value shop = parseSaveText(read(dir / "saves" / "gloomcap_profile.dat")).getFieldC("shop");
  EXPECT_EQ(shop.getFieldC("bits").number, 10);
  std::vector<std::string> owned;
  for (const auto& [id, on] : shop.getFieldC("own").table()) owned.push_back(id.string);
  EXPECT_EQ(owned, (std::vector<std::string>{"cap", "glasses"}));
  EXPECT_EQ(shop.getFieldC("eyes").string, "glasses");
  EXPECT_EQ(shop.getFieldC("hat").kind, VALUE_NIL) << "choosing the worn cap again took it off";
}
