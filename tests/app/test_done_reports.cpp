// The words after every command that writes (the window's status line, the tool's port): a
// registry save names the key and the Wine prefix, a file save the file, a texts export the file,
// and a Cancel says that nothing was saved. A failed save says nothing here (its message box does).
#include <QDir>
#include <functional>

#include "app/DoneReports.h"
#include "app/SaveCommand.h"
#include "app/TextFileCommands.h"
#include "test_load_support.h"

namespace vt2::test {
namespace {

TEST(DoneReports, HomeFolderIsWrittenAsTilde) {
  struct Case {
    const char* why;
    const char* path;
    const char* shown;
  };
  const Case cases[] = {
      {"inside home", "/home/anna/.wine-veltrane", "~/.wine-veltrane"},
      {"home itself", "/home/anna", "~"},
      {"a neighbour whose name starts like home", "/home/annabel/x", "/home/annabel/x"},
      {"outside home", "/srv/games/prefix", "/srv/games/prefix"},
      {"untidy path", "/home/anna/./a//b", "~/a/b"},
  };
  // Shown with the system's own separators (\ on Windows).
  for (const Case& c : cases) EXPECT_EQ(HomeShortened(c.path, "/home/anna"), Shown(c.shown)) << c.why;
  EXPECT_EQ(HomeShortened("/x/y", "/"), Shown("/x/y")) << "a home of / shortens nothing";
}

class ReportsTest : public LoadSaveTest {
 protected:
  void Prepare(int slot, DataSource source) {
    Reset();
    state.currentSlot = slot;
    state.memory[slot].source = source;
    FillSlot(slot, 7, true);
  }
};

// Each save from its slot and source, the port answering as the user would: the words after it,
// and how many message boxes came on the way.
TEST_F(ReportsTest, EachSaveEndsWithItsReport) {
  VT2_GTEST_SKIP_ON_WINDOWS("its registry save runs the stand-in wine, a shell script");
  struct Case {
    const char* why;
    int slot;
    DataSource source;
    std::function<void()> answer;
    QStringList reports;
    int messages;
  };
  const QString prefix = HomeShortened(wine.Prefix(), QDir::homePath());
  const Case cases[] = {
      {"a registry save names the key and the Wine prefix", kMixedSaveGame, DataSource::Registry,
       [this] { port.QueueAnswer(MsgAnswer::Ok); },
       {"Mixed Save Game saved to the registry (" + kRetailKey + ", Wine prefix " + prefix + ")"},
       1},  // only the question before the save
      {"Cancel on the question before a registry save saves nothing", kSaveGame2, DataSource::Registry,
       [this] { port.QueueAnswer(MsgAnswer::Cancel); }, {"Nothing saved"}, 1},
      {"a file save names the file", kSaveGame1, DataSource::File, [this] { port.QueueSave(Path("mix.bin"), 2); },
       {"Saved to " + QDir::toNativeSeparators(Path("mix.bin"))}, 0},
      {"a cancelled Save dialog saves nothing", kGameOptions, DataSource::File, [this] { port.QueueCancelFile(); },
       {"Nothing saved"}, 0},
      {"a failed save says nothing here (its error box does)", kSaveGame1, DataSource::File,
       [this] { port.QueueSave(Path("no such folder/mix.bin"), 2); }, {}, 1},
  };
  for (const Case& c : cases) {
    Prepare(c.slot, c.source);
    c.answer();
    RegistryTool tool;
    RunSaveCommand(state, port, tool);
    EXPECT_EQ(port.reports, c.reports) << c.why;
    EXPECT_EQ(port.Messages().size(), c.messages) << c.why;
  }
}

TEST_F(ReportsTest, TextsExportNamesTheFileAndCancelSavesNothing) {
  Prepare(kGameOptions, DataSource::File);
  const QString path = Path("textout.txt");
  ASSERT_TRUE(ExportTextOut(state, port, path));
  EXPECT_EQ(port.reports, QStringList{"Texts exported to " + HomeShortened(path, QDir::homePath())});
  port.Clear();
  port.QueueAnswer(MsgAnswer::Cancel);  // the file is there now: the overwrite question
  EXPECT_FALSE(ExportTextOut(state, port, path));
  EXPECT_EQ(port.reports, QStringList{"Nothing saved"});
}

}  // namespace
}  // namespace vt2::test
