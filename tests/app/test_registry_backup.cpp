// The copies of registry values: their names, what is recorded inside them, and which are kept.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <ctime>

#include "app/AppState.h"
#include "app/RegistryBackup.h"
#include "storage/RegText.h"
#include "storage/RegistryCopy.h"

namespace vt2 {
namespace {

const QString kKey = QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Orvex\\Veltrane\\BootSys");

// The process's time zone for the life of the object.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone) : m_had(qEnvironmentVariableIsSet("TZ")), m_old(qgetenv("TZ")) {
    qputenv("TZ", zone);
    tzset();
  }
  ~ScopedTimeZone() {
    if (m_had) qputenv("TZ", m_old);
    else qunsetenv("TZ");
    tzset();
  }

 private:
  bool m_had;
  QByteArray m_old;
};

std::vector<std::uint8_t> Block(std::uint8_t value) { return std::vector<std::uint8_t>(kSaveGameSize, value); }

class RegistryBackupFolder : public ::testing::Test {
 protected:
  QString Folder() const { return m_dir.filePath("backups"); }
  // A copy of a save game block filled with `value`, taken at `when`, in the prefix `prefix`.
  BackupOutcome Take(std::uint8_t value, const QDateTime& when, const QString& prefix = QStringLiteral("/p")) {
    return WriteRegistryBackup(Folder(), "retail", kKey, kSaveGame1, Block(value), when, prefix);
  }
  // The values of the copies kept, newest first by the time inside.
  std::vector<int> KeptValues(const QString& prefix = QStringLiteral("/p")) const {
    std::vector<int> values;
    for (const CopyListing& listing : ListRegistryCopies(Folder())) {
      if (QString::fromStdString(listing.copy.header.prefix) != prefix || listing.copy.header.value != "DataPSX") continue;
      std::vector<std::uint8_t> block(kSaveGameSize);
      const std::string text = ValueTextBytes(listing.copy.value);
      EXPECT_EQ(ReadRegValue(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), "DataPSX", block).status,
                RegReadStatus::Found);
      values.push_back(block[0]);
    }
    return values;
  }
  QTemporaryDir m_dir;
  const QDateTime start = QDateTime(QDate(2026, 1, 31), QTime(23, 59, 50), Qt::UTC);
};

TEST_F(RegistryBackupFolder, NamesAndTimesAreInUtcWhateverTheTimeZone) {
  const QDateTime when(QDate(2026, 12, 16), QTime(19, 5, 2), Qt::UTC);
  ScopedTimeZone tokyo("Asia/Tokyo");
  EXPECT_EQ(BackupFileName("retail", "DataPSX", when.toLocalTime()), "retail-DataPSX-20261216-190502Z.reg");
  EXPECT_EQ(CopyTimeText(when.toLocalTime()), "2026-12-16T19:05:02.000Z");
  const BackupOutcome copy = Take(1, when.toLocalTime());
  ASSERT_TRUE(copy.Written());
  const auto read = ReadRegistryCopy(copy.fileName);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->header.when, "2026-12-16T19:05:02.000Z");
  EXPECT_EQ(read->header.prefix, "/p");
  EXPECT_EQ(read->header.key, kKey.toStdString());
  EXPECT_EQ(read->header.value, "DataPSX");
  EXPECT_EQ(read->header.edition, "retail");
  EXPECT_EQ(CopyTime(read->header), when);
}

TEST_F(RegistryBackupFolder, CopiesAreOrderedByTheTimeInsideNotByName) {
  // Three copies taken one hour apart while the time zone changes: their local times (and so any
  // name made from them) would run backwards.
  const char* zones[] = {"America/New_York", "UTC", "Asia/Tokyo"};
  for (int i = 0; i < 3; ++i) {
    ScopedTimeZone zone(zones[i]);
    ASSERT_TRUE(Take(static_cast<std::uint8_t>(i + 1), start.addSecs(3600 * i).toLocalTime()).Written());
  }
  EXPECT_EQ(KeptValues(), (std::vector<int>{3, 2, 1}));
  // A copy whose name would sort first but that is the newest inside.
  QFile::rename(ListRegistryCopies(Folder())[0].fileName, Folder() + "/aaa.reg");
  EXPECT_EQ(KeptValues(), (std::vector<int>{3, 2, 1}));
}

TEST_F(RegistryBackupFolder, PruningKeepsEveryDistinctValueAndNeverTheCopyJustTaken) {
  struct Case {
    const char* what;
    std::vector<int> values;   // the values saved, oldest first (each copy one minute after the last)
    int clockBack = 0;         // the last copy's time is this many hours before the first
    std::vector<int> kept;     // newest first by recorded time
  } cases[] = {
      {"repeats of B never push out the only copy of A", {1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2},
       0, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1}},
      {"twenty-one distinct values: the oldest goes",
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21}, 0,
       {21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2}},
      {"repeats go before unique values, oldest repeat first",
       {1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 1}, 0,
       {1, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}},
      {"a clock set back: the new copy sorts oldest and stays",
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21}, 5,
       {20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 21}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QDir(Folder()).removeRecursively();
    BackupOutcome last;
    for (std::size_t i = 0; i < c.values.size(); ++i) {
      QDateTime when = start.addSecs(60 * static_cast<int>(i));
      if (c.clockBack && i + 1 == c.values.size()) when = start.addSecs(-3600 * c.clockBack);
      last = Take(static_cast<std::uint8_t>(c.values[i]), when);
      ASSERT_TRUE(last.Written()) << i;
    }
    EXPECT_TRUE(QFileInfo::exists(last.fileName)) << "the copy just taken is there";
    EXPECT_EQ(KeptValues(), c.kept);
  }
}

TEST_F(RegistryBackupFolder, OtherPrefixesKeysAndFilesAreLeftAlone) {
  ASSERT_TRUE(Take(99, start, "/other").Written());
  const std::vector<std::uint8_t> options(kOptionsSize, 98);
  ASSERT_TRUE(WriteRegistryBackup(Folder(), "retail", kKey, kGameOptions, options, start, "/p").Written());
  QDir().mkpath(Folder());
  QFile notACopy(Folder() + "/retail-DataPSX-20200101-000000.reg");
  ASSERT_TRUE(notACopy.open(QIODevice::WriteOnly));
  notACopy.write("REGEDIT4\r\n\r\n[X]\r\n\"DataPSX\"=hex:00\r\n\r\n");
  notACopy.close();
  for (int i = 0; i < 25; ++i) ASSERT_TRUE(Take(static_cast<std::uint8_t>(i), start.addSecs(i)).Written());
  EXPECT_EQ(KeptValues("/p").size(), 20u);
  EXPECT_EQ(QDir(Folder()).entryList({"retail-DataPC-*"}, QDir::Files).size(), 1) << "the options copy stays";
  EXPECT_EQ(KeptValues("/other"), std::vector<int>{99});
  EXPECT_TRUE(notACopy.exists()) << "a file that is no copy is never removed";
}

// The registry compares key and value names without regard to case: copies of "DATAPSX" under
// the key in capitals are copies of the game's value as well, and are pruned with them.
TEST_F(RegistryBackupFolder, KeyAndValueNamesInAnotherCaseAreTheSameValue) {
  for (int i = 0; i < 22; ++i) {
    const bool upper = i % 2 != 0;
    const std::string name = upper ? "DATAPSX" : "DataPSX";
    const std::string text = WriteRegText(Block(static_cast<std::uint8_t>(i)), kKey.toStdString(), name);
    const ExportedValue value = *FindExportedValue(
        std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), name);
    const RegistryCopyHeader header{CopyTimeText(start.addSecs(i)), "/p",
                                    (upper ? kKey.toUpper() : kKey).toStdString(), name, "retail"};
    ASSERT_TRUE(WriteRegistryBackup(Folder(), value, header).Written()) << i;
  }
  EXPECT_EQ(ListRegistryCopies(Folder()).size(), 20) << "one value's copies, whatever the case of its names";
}

}  // namespace
}  // namespace vt2
