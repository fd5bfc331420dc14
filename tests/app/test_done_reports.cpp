// The words after every command that writes (the window's status line, the tool's port): a
// registry save names the key and the Wine prefix, a file save the file, a texts export the file,
// and a Cancel says that nothing was saved. A failed save says nothing here (its message box does).
#include <QDir>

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
  for (const Case& c : cases) EXPECT_EQ(HomeShortened(c.path, "/home/anna"), c.shown) << c.why;
  EXPECT_EQ(HomeShortened("/x/y", "/"), "/x/y") << "a home of / shortens nothing";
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

TEST_F(ReportsTest, RegistrySaveNamesKeyAndWinePrefix) {
  Prepare(kMixedSaveGame, DataSource::Registry);
  port.QueueAnswer(MsgAnswer::Ok);
  RegistryTool tool;
  RunSaveCommand(state, port, tool);
  ASSERT_EQ(port.Messages().size(), 1) << "only the question before the save";
  EXPECT_EQ(port.reports, QStringList{"Mixed Save Game saved to the registry (" + kRetailKey + ", Wine prefix " +
                                      HomeShortened(wine.Prefix(), QDir::homePath()) + ")"});
}

TEST_F(ReportsTest, CancelledQuestionSavesNothing) {
  Prepare(kSaveGame2, DataSource::Registry);
  port.QueueAnswer(MsgAnswer::Cancel);
  RegistryTool tool;
  RunSaveCommand(state, port, tool);
  EXPECT_EQ(port.reports, QStringList{"Nothing saved"});
}

TEST_F(ReportsTest, FileSaveNamesTheFile) {
  Prepare(kSaveGame1, DataSource::File);
  port.QueueSave(Path("mix.bin"), 2);
  RegistryTool tool;
  RunSaveCommand(state, port, tool);
  EXPECT_EQ(port.reports, QStringList{"Saved to " + QDir::toNativeSeparators(Path("mix.bin"))});
}

TEST_F(ReportsTest, CancelledFileDialogSavesNothing) {
  Prepare(kGameOptions, DataSource::File);
  port.QueueCancelFile();
  RegistryTool tool;
  RunSaveCommand(state, port, tool);
  EXPECT_EQ(port.reports, QStringList{"Nothing saved"});
}

TEST_F(ReportsTest, FailedSaveReportsNothing) {
  Prepare(kSaveGame1, DataSource::File);
  port.QueueSave(Path("no such folder/mix.bin"), 2);
  RegistryTool tool;
  RunSaveCommand(state, port, tool);
  EXPECT_EQ(port.Messages().size(), 1) << "the error box";
  EXPECT_TRUE(port.reports.isEmpty());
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
