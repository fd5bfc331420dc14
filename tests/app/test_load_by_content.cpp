// The program reads what it writes: a file is read by what it holds, whatever its name ends in;
// the name and the dialog's filter only decide between readers the content fits alike.
#include <gtest/gtest.h>

#include "app/SaveCommand.h"
#include "storage/RegText.h"
#include "test_load_support.h"

namespace vt2::test {
namespace {

const char* const kNames[] = {"mixed.reg", "mixed.bin", "mixed.txt", "Configuration Data", "MIXED.REG", "mixed.dat",
                              "mixed"};

// Every form the Save command writes (each Save filter under each name) loads back byte for byte
// with each Load filter, through the window's Load command. The text lines file of the options
// slot is no block form: it is imported, not loaded.
TEST_F(LoadSaveTest, EverySavedFormLoadsBackUnderEveryName) {
  for (int slot : {kSaveGame1, kGameOptions}) {
    const auto written = PatternBlock(BlockSizeOf(slot), 40 + static_cast<unsigned>(slot));
    const int saveFilters = slot == kGameOptions ? 4 : 3;
    const int loadFilters = 5;
    for (const char* name : kNames) {
      for (int saveFilter = 1; saveFilter <= saveFilters; ++saveFilter) {
        const std::string row = std::string(name) + ", slot " + std::to_string(slot) + ", save filter " +
                                std::to_string(saveFilter);
        Reset();
        std::copy(written.begin(), written.end(), state.Block(slot).begin());
        const QString path = Path(name);
        QFile::remove(path);
        const SaveOutcome saved = SaveSlotToFile(state, slot, path, saveFilter);
        ASSERT_TRUE(saved.Succeeded()) << row;
        if (saved.form == SaveForm::TextLines) continue;
        for (int loadFilter = 1; loadFilter <= loadFilters; ++loadFilter) {
          Reset();
          FillSlot(slot, 0, false);
          state.currentSlot = slot;
          state.memory[slot].source = DataSource::File;
          port.QueueOpen(path, loadFilter);
          RegistryTool unusedTool;  // a file load never runs it
          RunLoadCommand(state, port, hooks, unusedTool);
          EXPECT_TRUE(state.SlotLoaded(slot)) << row << ", load filter " << loadFilter;
          EXPECT_EQ(ToVector(state.Block(slot)), written) << row << ", load filter " << loadFilter;
        }
      }
    }
  }
}

// Where the content fits both readers or neither, the name and filter decide as they always did.
TEST_F(LoadSaveTest, NameDecidesWhereTheContentFitsBothOrNeither) {
  auto block = PatternBlock(kSaveGameSize, 7);
  const QByteArray header = "REGEDIT4\r\n";
  std::copy(header.begin(), header.end(), block.begin());  // a block that begins as registry text does
  const QByteArray headless = "\"DataPSX\"=hex:01,02\r\n";  // registry text without its first line
  QByteArray diary;  // plain text of a save game's size
  while (diary.size() < static_cast<qsizetype>(kSaveGameSize)) diary += "Dear diary, today I raced on track 12.\r\n";
  diary.truncate(static_cast<qsizetype>(kSaveGameSize));
  struct Case {
    const char* why;
    const char* name;
    QByteArray bytes;
    int filter;
    bool loads;
  } cases[] = {
      {"fits both, a .bin name: the block", "both.bin", ToBytes(block), 4, true},
      {"fits both, the binary filter: the block", "both.reg", ToBytes(block), 2, true},
      {"fits both, a .reg name: registry text, which holds no value", "both.reg", ToBytes(block), 4, false},
      {"fits neither, a .bin name: the binary reader refuses its size", "headless.bin", headless, 4, false},
      {"fits neither, a .reg name: registry text, too short", "headless.reg", headless, 4, false},
      {"plain text of a block's size, a .bin name: no block", "diary.bin", diary, 4, false},
      {"plain text of a block's size, the binary filter: no block", "diary.txt", diary, 2, false},
  };
  for (const Case& c : cases) {
    Reset();
    WriteFile(Path(c.name), c.bytes);
    const LoadOutcome outcome = LoadFileIntoSlot(state, kSaveGame1, Path(c.name), c.filter);
    EXPECT_EQ(outcome.Succeeded(), c.loads) << c.why;
    if (c.loads) {
      EXPECT_EQ(ToVector(state.Block(kSaveGame1)), block) << c.why;
    }
  }
}

// Registry text in UTF-16 (as Wine's export writes it) under a binary name is still text.
TEST_F(LoadSaveTest, Utf16RegistryTextUnderABinaryName) {
  const auto block = PatternBlock(kOptionsSize, 9);
  const std::string text8 = "Windows Registry Editor Version 5.00\r\n\r\n" +
                            WriteRegText(block, kRetailKey.toStdString(), kOptionsValueName).substr(10);
  QByteArray text16("\xFF\xFE", 2);
  for (char c : text8) text16.append(c).append('\0');
  WriteFile(Path("wine-export.bin"), text16);
  const LoadOutcome outcome = LoadFileIntoSlot(state, kGameOptions, Path("wine-export.bin"), 2);
  ASSERT_TRUE(outcome.Succeeded());
  EXPECT_EQ(ToVector(state.Block(kGameOptions)), block);
}

}  // namespace
}  // namespace vt2::test
