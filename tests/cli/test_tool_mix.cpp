// vt2-save-tool mix: the best five entries of several save games in one.
#include "ToolTestSupport.h"
#include "records/Mixing.h"

namespace vt2::test {
namespace {

// Builds small save games with known times on track 20, mixes them with the tool and checks which
// five entries come out and which input supplied the rest of the block. SaveWith turns a list of
// Entry rows into a block and marks it in byte 1024; Track20Names reads the names back in table
// order, so one list of names shows how the times were merged. Inputs that cannot be loaded must
// give status 1, a message naming the file, and no output.
struct Entry {
  int seconds;
  const char* name;
};

// A save game whose track 20 table holds the given entries (best first) and whose progress byte
// 1024 tells the saves apart; every other table is empty in all saves.
Bytes SaveWith(std::initializer_list<Entry> entries, std::uint8_t progress) {
  Bytes block(kSaveGameSize, 0);
  block[1024] = progress;
  int row = 0;
  // Rows follow the order of the list and are not sorted here, so callers must give the best time
  // first. A shorter list leaves the remaining rows zero.
  for (const Entry& e : entries) PutRecord(block, 20, row++, 0, e.seconds, 0, e.name);
  return block;
}

std::vector<std::string> Track20Names(const QByteArray& file) {
  const Bytes block = ToVector(file);
  std::vector<std::string> names;
  // A wrong size gives an empty list, which fails the caller's comparison instead of reading
  // outside the block.
  if (block.size() != kSaveGameSize) return names;
  for (int e = 0; e < 5; ++e) names.push_back(ReadRecordEntry(block, 20, e).name);
  return names;
}

class ToolMix : public ToolTest {};

TEST_F(ToolMix, ThreeFriendsGiveOneTableOfTheBestFive) {
  Write("anna.bin", SaveWith({{10, "Anna"}, {20, "Anna"}, {30, "Anna"}, {40, "Anna"}, {50, "Anna"}}, 1));
  // One input is registry text, so the mix also covers inputs of different forms in one call.
  WriteReg("bob.reg", SaveWith({{15, "Bob"}, {25, "Bob"}, {35, "Bob"}, {45, "Bob"}, {55, "Bob"}}, 2), false);
  Write("cy.bin", SaveWith({{5, "Cy"}, {12, "Cy"}, {59, "Cy"}, {59, "Cy"}, {59, "Cy"}}, 3));
  const ToolResult r = Run({"mix", "anna.bin", "bob.reg", "cy.bin", "-o", "mixed.bin"});
  ASSERT_EQ(r.exitCode, 0) << r;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, "");
  const QByteArray mixed = Read("mixed.bin");
  ASSERT_EQ(mixed.size(), static_cast<qsizetype>(kSaveGameSize)) << "\".bin\" is the raw block";
  // The best five of the fifteen times are 5 Cy, 10 Anna, 12 Cy, 15 Bob and 20 Anna, so each save
  // contributes.
  EXPECT_EQ(Track20Names(mixed), (std::vector<std::string>{"Cy", "Anna", "Cy", "Bob", "Anna"}));
  EXPECT_EQ(static_cast<std::uint8_t>(mixed[1024]), 1) << "everything but the records is SAVE1's";

  // The same as merging in order with the mixing code itself.
  Bytes expected(kSaveGameSize);
  // The first two saves fill expected, and the third is then merged into it in place. The
  // comparison covers the whole block, not just track 20.
  MixSaveGames(ToVector(Read("anna.bin")), SaveWith({{15, "Bob"}, {25, "Bob"}, {35, "Bob"}, {45, "Bob"}, {55, "Bob"}}, 2),
               expected, false);
  MergeRecordTables(ToVector(Read("cy.bin")), expected);
  EXPECT_TRUE(ToVector(mixed) == expected);
}

TEST_F(ToolMix, BaseIsTheStartOfTheMix) {
  Write("kept.bin", SaveWith({{11, "Kept"}, {21, "Kept"}, {31, "Kept"}, {41, "Kept"}, {51, "Kept"}}, 7));
  Write("anna.bin", SaveWith({{10, "Anna"}, {20, "Anna"}, {30, "Anna"}, {40, "Anna"}, {50, "Anna"}}, 1));
  Write("bob.bin", SaveWith({{5, "Bob"}, {59, "Bob"}, {59, "Bob"}, {59, "Bob"}, {59, "Bob"}}, 2));
  const ToolResult r = Run({"mix", "anna.bin", "bob.bin", "--base", "kept.bin", "-o", "out.reg"});
  ASSERT_EQ(r.exitCode, 0) << r;
  EXPECT_EQ(r.err, "");
  // "out.reg" is REGEDIT4 text; read it back through the tool.
  ASSERT_EQ(Run({"convert", "out.reg", "-o", "out.bin"}).exitCode, 0);
  const QByteArray mixed = Read("out.bin");
  // In order the times are 5 Bob, 10 Anna, 11 Kept, 20 Anna and 21 Kept.
  EXPECT_EQ(Track20Names(mixed), (std::vector<std::string>{"Bob", "Anna", "Kept", "Anna", "Kept"}))
      << "SAVE1 is merged into the base like every other save";
  EXPECT_EQ(static_cast<std::uint8_t>(mixed[1024]), 7) << "the base's progress stays";
}

TEST_F(ToolMix, AFailedInputLeavesNoOutput) {
  Write("anna.bin", SaveWith({{10, "Anna"}}, 1));
  Write("short.bin", Bytes(8000, 0));
  struct Case {
    QStringList args;
    const char* message;
  };
  // The bad file comes second, third and as the base. In the second case two good saves precede
  // it, enough for a mix, and still nothing may be written. The last case gives a single save,
  // which suffices when --base is present.
  const Case cases[] = {
      {{"mix", "anna.bin", "missing.bin", "-o", "out.bin"}, "missing.bin: ERROR: File not found!\n"},
      {{"mix", "anna.bin", "anna.bin", "short.bin", "-o", "out.bin"},
       "short.bin: ERROR: Wrong file size!\n(is 8000, should be 8724 or 8740 or 8736 bytes)\n"},
      {{"mix", "anna.bin", "--base", "short.bin", "-o", "out.bin"},
       "short.bin: ERROR: Wrong file size!\n(is 8000, should be 8724 or 8740 or 8736 bytes)\n"},
  };
  for (const Case& c : cases) {
    const ToolResult r = Run(c.args);
    // Status 1 and not 2: the command line is in order, the file is not.
    EXPECT_EQ(r.exitCode, 1) << c.args.join(' ').toStdString() << r;
    EXPECT_EQ(r.err, c.message) << c.args.join(' ').toStdString();
    EXPECT_FALSE(Exists("out.bin")) << c.args.join(' ').toStdString();
  }
}

}  // namespace
}  // namespace vt2::test
