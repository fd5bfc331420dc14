// The copies of registry values: their names, and how many are kept.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "app/AppState.h"
#include "app/RegistryBackup.h"

namespace vt2 {
namespace {

const QString kKey = QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Orvex\\Veltrane\\BootSys");

TEST(RegistryBackup, NamesSayEditionValueAndTime) {
  const QDateTime when(QDate(2026, 12, 16), QTime(19, 5, 2));
  EXPECT_EQ(BackupFileName("retail", kSaveGame2, when), "retail-DataPSX-20261216-190502.reg");
  EXPECT_EQ(BackupFileName("demo", kGameOptions, when), "demo-DataPC-20261216-190502.reg");
}

TEST(RegistryBackup, TheNewestTwentyOfEachEditionAndValueStay) {
  QTemporaryDir dir;
  const QString folder = dir.filePath("backups");
  const std::vector<std::uint8_t> block(kSaveGameSize, 7);
  const QDateTime start(QDate(2026, 1, 31), QTime(23, 59, 50));
  // Copies of other editions and values are not counted with these.
  ASSERT_TRUE(WriteRegistryBackup(folder, "extreme", kKey, kSaveGame1, block, start).Written());
  ASSERT_TRUE(WriteRegistryBackup(folder, "retail", kKey, kGameOptions, std::span(block).first(kOptionsSize), start).Written());
  QStringList written;
  for (int i = 0; i < 25; ++i) {
    // Two saves within one second each, across midnight and the month's end.
    const BackupOutcome outcome = WriteRegistryBackup(folder, "retail", kKey, kSaveGame1, block, start.addSecs(i / 2));
    ASSERT_TRUE(outcome.Written()) << i;
    written.append(QFileInfo(outcome.fileName).fileName());
  }
  EXPECT_EQ(written[0], "retail-DataPSX-20260131-235950.reg");
  EXPECT_EQ(written[1], "retail-DataPSX-20260131-235950_2.reg") << "the same second replaces no copy";
  EXPECT_EQ(written[24], "retail-DataPSX-20260201-000002.reg");
  const QStringList kept = QDir(folder).entryList({"retail-DataPSX-*"}, QDir::Files, QDir::Name);
  EXPECT_EQ(kept, written.mid(5)) << "the oldest five went";
  EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 22);
}

}  // namespace
}  // namespace vt2
