// Restoring a copy of a registry value: written back into the prefix, key and value it came from,
// exactly as it was, after the question and with a copy of what it overwrites; no slot changes.
#include "app/DoneReports.h"
#include "app/RegistryBackup.h"
#include "app/RestoreBackupCommand.h"
#include "app/SaveCommand.h"
#include "records/RecordEntry.h"
#include "storage/RegText.h"
#include "test_load_support.h"

namespace vt2::test {
namespace {

// This is a different key from kRetailKey, so a restore that went by the running edition and not
// by the copy would land in the wrong folder and be seen.
const QString kExtremeKey = QStringLiteral("HKEY_CURRENT_USER\\Software\\Orvex\\Veltrane\\BootSys");

class RestoreCopyTest : public LoadSaveTest {
 protected:
  void SetUp() override { VT2_GTEST_SKIP_ON_WINDOWS("the stand-in wine is a shell script; Windows runs reg.exe, which test_save_windows_registry checks"); }
  // A value that is not there reads as empty bytes, which is how the tests check that nothing was
  // written under a key.
  QByteArray Stored(const QString& key, const char* name) const { return ReadAll(wine.KeyFolder(key) + "/" + name + ".val"); }
  // The lines are the whole text of the value as a .reg file has it, name and line end included,
  // so text that no save would produce can be planted too.
  void Store(const QString& key, const char* name, const QByteArray& lines) {
    QDir().mkpath(wine.KeyFolder(key));
    WriteFile(wine.KeyFolder(key) + "/" + name + ".val", lines);
  }
  QStringList Copies() const { return QDir(Path("data/backups")).entryList({"*.reg"}, QDir::Files, QDir::Name); }
  RegistryTool tool;
};

TEST_F(RestoreCopyTest, TheCopyGoesBackWhereItCameFromExactly) {
  // The game of the extreme edition lives in a prefix of its own; the copy was taken there.
  const QString gamePrefix = FakeWineEnv::MadePrefix(Path("game"));
  // Three bytes are far too few for a save game block, so this value survives only if the copy and
  // the restore pass the text on without decoding it.
  const QByteArray damaged = "\"DataPSX\"=hex:01,02,\\\r\n  03\r\n";  // a value the copy keeps as it was
  Store(kExtremeKey, "DataPSX", damaged);
  state.gameEdition = "extreme";
  state.registryKey = kExtremeKey;
  tool.SetWinePrefix(gamePrefix);
  // The copy goes into "copies" and not "data/backups", so Copies() later counts only what the
  // restore itself puts aside.
  const BackupOutcome taken = TakeRegistryCopy(state, tool, Path("copies"), kSaveGame1, QDateTime::currentDateTimeUtc());
  ASSERT_TRUE(taken.Written());
  ASSERT_FALSE(taken.fileName.isEmpty());

  // Later the key holds another value; the program runs for the retail edition in ~/.wine.
  const QByteArray later = "\"DataPSX\"=hex:ff\r\n";
  Store(kExtremeKey, "DataPSX", later);
  Reset();
  FillSlot(kSaveGame1, 5, true);
  const auto slotBefore = ToVector(state.Block(kSaveGame1));
  RegistryTool windowTool;  // WINEPREFIX: another prefix
  const int callsBefore = static_cast<int>(wine.Calls().size());
  // Storing the copy above already ran wine. With the log removed, the loop below sees only the
  // runs the restore makes.
  QFile::remove(Path("registry/prefixes.log"));

  port.QueueAnswer(MsgAnswer::Ok);
  const RestoreOutcome restored = RestoreRegistryCopy(state, port, windowTool, taken.fileName, Path("data/backups"));
  EXPECT_TRUE(restored.restored);
  EXPECT_EQ(port.Messages(), QList<Message>{RegistryOverwriteQuestion(kSaveGame1)});
  EXPECT_EQ(Stored(kExtremeKey, "DataPSX"), damaged) << "the value as it was, into the key it came from";
  EXPECT_EQ(Stored(kRetailKey, "DataPSX"), QByteArray()) << "not into the edition the program runs for";
  // An empty log would pass this loop without a single check, so the call count after it proves
  // that wine did run.
  for (const QString& prefix : QString::fromLocal8Bit(ReadAll(Path("registry/prefixes.log"))).split('\n', Qt::SkipEmptyParts))
    EXPECT_EQ(prefix, gamePrefix) << "every run of wine in the copy's prefix";
  EXPECT_GT(wine.Calls().size(), callsBefore);
  // What it overwrote was copied first.
  ASSERT_EQ(Copies().size(), 1);
  // The overwritten value ended in hex:ff, so its copy ends in "ff" and two line ends: six
  // characters, twelve bytes in UTF-16. The length is given because the zero bytes would otherwise
  // end the string at its first character.
  EXPECT_TRUE(ReadAll(Path("data/backups/" + Copies()[0])).endsWith(
      QByteArray("f\0f\0\r\0\n\0\r\0\n\0", 12)));
  EXPECT_EQ(restored.backupFile, Path("data/backups/" + Copies()[0]));
  EXPECT_EQ(port.reports, QList<QString>{QString("Save Game restored to the registry (" + kExtremeKey + ", Wine prefix " +
                                         HomeShortened(gamePrefix, QDir::homePath()) + ") from " +
                                         HomeShortened(taken.fileName, QDir::homePath()) +
                                         " (copy of the earlier value: " +
                                         HomeShortened(restored.backupFile, QDir::homePath()) + ")")});
  EXPECT_TRUE(ToVector(state.Block(kSaveGame1)) == slotBefore) << "the slots stay as they were";
  EXPECT_FALSE(state.SlotLoaded(kSaveGame2));
  EXPECT_FALSE(QFileInfo::exists(state.tempFilePath));
}

TEST_F(RestoreCopyTest, CancelAndBrokenCopiesWriteNothing) {
  const QByteArray value = "\"DataPC\"=hex:0a,0b\r\n";
  Store(kRetailKey, "DataPC", value);
  state.gameEdition = "retail";
  const BackupOutcome taken = TakeRegistryCopy(state, tool, Path("copies"), kGameOptions, QDateTime::currentDateTimeUtc());
  ASSERT_TRUE(taken.Written());
  // The stored value now differs from the one in the copy, so a restore that should not have
  // happened would show.
  Store(kRetailKey, "DataPC", "\"DataPC\"=hex:ee\r\n");

  port.QueueAnswer(MsgAnswer::Cancel);
  EXPECT_FALSE(RestoreRegistryCopy(state, port, tool, taken.fileName, Path("data/backups")).restored);
  EXPECT_EQ(port.Messages(), QList<Message>{RegistryOverwriteQuestion(kGameOptions)});
  EXPECT_EQ(Stored(kRetailKey, "DataPC"), "\"DataPC\"=hex:ee\r\n");
  // The earlier value is put aside only after OK, so Cancel leaves no copy behind either.
  EXPECT_TRUE(Copies().isEmpty());

  // A copy cut short, and a file that is no copy.
  const QByteArray whole = ReadAll(taken.fileName);
  // Eight bytes are four UTF-16 characters: the value's own line end and the empty line that
  // closes a copy. The hex digits are all still there, only the ending is gone.
  WriteFile(Path("cut.reg"), whole.chopped(8));
  // This is well-formed registry text but lacks the remark lines that a copy starts with.
  WriteFile(Path("plain.reg"), "REGEDIT4\r\n\r\n[X]\r\n\"DataPC\"=hex:00\r\n\r\n");
  for (const QString& name : {QStringLiteral("cut.reg"), QStringLiteral("plain.reg")}) {
    port.Clear();
    EXPECT_FALSE(RestoreRegistryCopy(state, port, tool, Path(name), Path("data/backups")).restored);
    ASSERT_EQ(port.Messages().size(), 1);
    EXPECT_EQ(port.Messages()[0].icon, MsgIcon::Critical);
    EXPECT_TRUE(port.Messages()[0].text.contains(Path(name))) << port.Messages()[0].text.toStdString();
  }
  // The port is cleared in each turn, so the message left here is the one for plain.reg, the last
  // name in the list.
  EXPECT_TRUE(port.Messages()[0].text.startsWith("This is no copy of a registry value - nothing restored!"));
  EXPECT_EQ(Stored(kRetailKey, "DataPC"), "\"DataPC\"=hex:ee\r\n");
}

// The list the restore window shows: when, prefix, edition, value and the drivers in it.
TEST_F(RestoreCopyTest, TheListSaysWhatEachCopyHolds) {
  // Only two entries of table 3 get a driver; the rest of the block is zero and must add no names
  // to the list.
  std::vector<std::uint8_t> block(kSaveGameSize, 0);
  WriteRecordEntry(block, 3, 0, WorkingRecord{"ANNA", RecordTime{1, 10, 0}});
  WriteRecordEntry(block, 3, 1, WorkingRecord{"BEN", RecordTime{1, 12, 0}});
  // Fixed times keep the expected order free of the clock: the extreme copy is dated 2 May, the
  // retail one 1 May.
  const QDateTime older(QDate(2026, 5, 1), QTime(10, 0), Qt::UTC);
  ASSERT_TRUE(WriteRegistryBackup(Path("copies"), "extreme", kExtremeKey, kSaveGame1, block, older.addDays(1), "/p/game").Written());
  ASSERT_TRUE(WriteRegistryBackup(Path("copies"), "retail", kRetailKey, kGameOptions,
                                  std::vector<std::uint8_t>(kOptionsSize, 1), older, "/p/other").Written());
  const QList<CopySummary> list = SummariseCopies(Path("copies"));
  ASSERT_EQ(list.size(), 2);
  EXPECT_EQ(list[0].when, older.addDays(1)) << "newest first";
  EXPECT_EQ(list[0].prefix, "/p/game");
  EXPECT_EQ(list[0].edition, "extreme");
  EXPECT_EQ(list[0].value, "DataPSX");
  EXPECT_EQ(list[0].names, (QStringList{"ANNA", "BEN"}));
  EXPECT_TRUE(list[0].whole);
  EXPECT_EQ(list[1].value, "DataPC");
  EXPECT_EQ(list[1].prefix, "/p/other");
  // The options copy is filled with ones, not zeros, and still must yield no driver names.
  EXPECT_TRUE(list[1].names.isEmpty());
}

}  // namespace
}  // namespace vt2::test
