// vt2-save-tool cars: the car check in the window's words, and its repair with --fix.
#include "ToolTestSupport.h"
#include "options/ProgressTable.h"

namespace vt2::test {
namespace {

// A save game with every car of the given types out of play and the given campaign type.
Bytes Cars(std::initializer_list<int> typesOut, int campaignType) {
  Bytes block = PatternBlock(kSaveGameSize, 31);
  // Puts each car in play first, so that the result depends on typesOut and not on what the
  // pattern holds in those bits.
  for (int car = 0; car < kCarCount; ++car) SetCarInPlay(block, car, true);
  // Types repeat every three cars and count from 0: type 1, the Type II of the messages, takes
  // cars 1, 4, 7 and so on below kCarCount.
  for (int type : typesOut)
    for (int car = type; car < kCarCount; car += 3) SetCarInPlay(block, car, false);
  SetCampaignTypeCounter(block, campaignType);
  return block;
}

const char* const kTypeOne = "There must be at least one car Type I - First car will be added.";
const char* const kTypeTwo = "There is no car in Type II - Campaign type will be set to Type I.";

class ToolCars : public ToolTest {};

TEST_F(ToolCars, ReportsInTheWindowsWords) {
  struct Case {
    const char* name;
    Bytes block;
    int exitCode;
    QString out;
    QString err;
  };
  const QString question = "CARS HAS ERROR - GAME WILL CRASH!: ";
  const QString fixLine = "\nFix this for you? (Highly recommended)\nNot fixed: give --fix -o OUT to apply the repair.\n";
  // A missing type II matters only together with the campaign type: it is fine on campaign type 0
  // and an error on 1. Faults go to standard error with status 1, a good save is reported on
  // standard output with status 0.
  const Case cases[] = {
      {"all well", Cars({}, 2), 0, "CARS ARE OK: No error were found - nothing to fix!\n", ""},
      {"type II out on campaign type 0", Cars({1, 2}, 0), 0, "CARS ARE OK: No error were found - nothing to fix!\n", ""},
      {"no type I", Cars({0}, 0), 1, "", question + kTypeOne + fixLine},
      {"no type II on campaign type 1", Cars({1}, 1), 1, "", question + kTypeTwo + fixLine},
      {"both", Cars({0, 1}, 2), 1, "", question + kTypeOne + "\n" + kTypeTwo + fixLine},
  };
  for (const Case& c : cases) {
    Write("save.bin", c.block);
    const ToolResult r = Run({"cars", "save.bin"});
    EXPECT_EQ(r.exitCode, c.exitCode) << c.name << r;
    EXPECT_EQ(r.out, c.out) << c.name;
    EXPECT_EQ(r.err, c.err) << c.name;
  }
}

TEST_F(ToolCars, FixAppliesTheRepairAndWritesTheSave) {
  // Types 0 and 1 out on campaign type 2 raise both faults, so one run covers both repairs.
  const Bytes broken = Cars({0, 1}, 2);
  Write("save.bin", broken);
  const ToolResult r = Run({"cars", "save.bin", "--fix", "-o", "fixed.bin"});
  ASSERT_EQ(r.exitCode, 0) << r;
  EXPECT_EQ(r.err, "");
  // With --fix the same question goes to standard output, without the closing "Not fixed" hint.
  EXPECT_EQ(r.out, QStringLiteral("CARS HAS ERROR - GAME WILL CRASH!: ") + kTypeOne + "\n" + kTypeTwo +
                       "\nFix this for you? (Highly recommended)\n")
      << "what was fixed is the command's report";
  // One car is enough for type I, so its cars 3, 6 and so on stay out of play. Type II stays out
  // as well, because the campaign type is lowered instead.
  Bytes expected = broken;
  SetCarInPlay(expected, 0, true);       // car 0: bit 0 of 1029 cleared
  SetCampaignTypeCounter(expected, 0);   // bits 4..5 of 1025
  EXPECT_TRUE(ToVector(Read("fixed.bin")) == expected) << "only car 0 and the campaign type change";

  // Good data is written unchanged.
  Write("good.bin", Cars({}, 1));
  ASSERT_EQ(Run({"cars", "good.bin", "--fix", "-o", "same.bin"}).exitCode, 0);
  EXPECT_EQ(Read("same.bin"), Read("good.bin"));
}

TEST_F(ToolCars, LoadFailure) {
  // An options block has a size of its own, 5888 bytes, which is why the message can tell what the
  // file holds.
  Write("opts.bin", PatternBlock(kOptionsSize, 32));
  const ToolResult r = Run({"cars", "opts.bin", "--fix", "-o", "out.bin"});
  EXPECT_EQ(r.exitCode, 1) << r;
  EXPECT_EQ(r.err, "opts.bin: ERROR: Wrong file size!\n(is 5888, should be 8724 or 8740 or 8736 bytes)\n"
                   "This file holds Vt2 options data.\n");
  EXPECT_EQ(r.out, "");
  EXPECT_FALSE(Exists("out.bin"));
}

}  // namespace
}  // namespace vt2::test
