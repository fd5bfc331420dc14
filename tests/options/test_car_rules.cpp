#include "options/CarRules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "options/ProgressTable.h"

namespace vt2 {
namespace {

// A save game block with every car out of play (car bits 1029..1036 bits 0-3 set) and the
// combat won flags of 1036 set, so a repair can be seen touching only what it should.
std::vector<std::uint8_t> NoCars(int campaignType) {
  std::vector<std::uint8_t> block(8724, 0);
  for (int offset = 1029; offset <= 1036; ++offset) block[offset] = 0xFF;
  // 0xCF clears only bits 4 and 5, which hold the campaign type; with type 2 stored the byte
  // becomes 0xEF.
  block[1025] = 0xCF;
  SetCampaignTypeCounter(block, campaignType);
  return block;
}

TEST(CarCheck, FindsWhatTheGameNeeds) {
  struct Case {
    const char* name;
    int campaignType;
    std::vector<int> carsInPlay;
    bool typeOne, typeTwo;
    int silent;
  } cases[] = {
      {"ok: type I and II cars", 2, {3, 58}, true, true, 0},
      {"ok: type I only, campaign type 0", 0, {57}, true, true, 0},
      {"no type I car", 0, {1, 2}, false, true, 1},
      {"no type II car with campaign type 1", 1, {0, 2, 59}, true, false, 2},
      {"both missing", 2, {2, 5}, false, false, 3},
      {"nothing in play", 0, {}, false, true, 1},
  };
  for (const Case& c : cases) {
    auto block = NoCars(c.campaignType);
    for (int car : c.carsInPlay) SetCarInPlay(block, car, true);
    const CarCheck check = AnalyzeCars(block);
    EXPECT_EQ(check.typeOneFound, c.typeOne) << c.name;
    EXPECT_EQ(check.typeTwoOk, c.typeTwo) << c.name;
    EXPECT_EQ(CarCheckSilentResult(check), c.silent) << c.name;
  }
}

// The braces give typeOneFound, then typeTwoOk. Each fault adds its own line, the question follows
// once, and a check without faults gives no text at all.
TEST(CarCheck, ProblemTextNamesEachFault) {
  EXPECT_EQ(CarCheckProblemText({false, true}),
            "There must be at least one car Type I - First car will be added.\r\n"
            "Fix this for you? (Highly recommended)");
  EXPECT_EQ(CarCheckProblemText({true, false}),
            "There is no car in Type II - Campaign type will be set to Type I.\r\n"
            "Fix this for you? (Highly recommended)");
  EXPECT_EQ(CarCheckProblemText({false, false}),
            "There must be at least one car Type I - First car will be added.\r\n"
            "There is no car in Type II - Campaign type will be set to Type I.\r\n"
            "Fix this for you? (Highly recommended)");
  EXPECT_EQ(CarCheckProblemText({true, true}), "");
}

TEST(CarCheck, RepairTouchesOnlyCarZeroAndTheCampaignType) {
  struct Case {
    const char* name;
    int campaignType;
    bool typeOneMissing;
    int expectCampaign;
  } cases[] = {
      {"type I missing", 0, true, 0},
      {"type II missing", 1, false, 0},
      {"both missing", 2, true, 0},
  };
  for (const Case& c : cases) {
    auto block = NoCars(c.campaignType);
    if (!c.typeOneMissing) SetCarInPlay(block, 9, true);
    const auto before = block;
    const CarCheck check = AnalyzeCars(block);
    RepairCars(block, check);
    EXPECT_TRUE(AnalyzeCars(block).Ok()) << c.name;
    EXPECT_EQ(CampaignTypeCounter(block), c.expectCampaign) << c.name;
    for (std::size_t i = 0; i < block.size(); ++i) {
      std::uint8_t expected = before[i];
      // Car flags are inverted, so adding car 0 clears bit 0: 0xFF becomes 0xFE.
      if (i == 1029 && c.typeOneMissing) expected &= 0xFE;   // car 0 into play
      // Clears the two campaign bits and keeps the others: 0xDF (type 1) or 0xEF (type 2) becomes
      // 0xCF.
      if (i == 1025 && c.campaignType != 0) expected &= 0xCF;  // campaign type 0
      ASSERT_EQ(block[i], expected) << c.name << ": byte " << i;
    }
  }
}

}  // namespace
}  // namespace vt2
