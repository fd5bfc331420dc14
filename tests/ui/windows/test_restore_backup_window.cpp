// "Restore from Backup...": the window lists the copies in the backups folder with when, prefix,
// edition, value and drivers; Restore writes the chosen one back into the prefix and key it came
// from, after the overwrite question and with a copy of the value it overwrites; Cancel at the
// question writes nothing and keeps the window open; a copy that is not whole cannot be chosen.
// HOME, the backups folder and the registry are the test's own folders; Wine is the stand-in, and
// the time zone is UTC.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include "../../app/FakeDialogPort.h"
#include "../../support/NotOnWindows.h"
#include "app/RegistryBackup.h"
#include "storage/Platform.h"
#include "app/SlotFiles.h"
#include "records/RecordEntry.h"
#include "ui/windows/RestoreBackupWindow.h"

namespace vt2::test {

namespace {

const QString kExtremeKey = QStringLiteral("HKEY_CURRENT_USER\\Software\\Orvex\\Veltrane\\BootSys");
const QString kRetailKey = QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Orvex\\Veltrane\\BootSys");
const QDateTime kMay1(QDate(2026, 5, 1), QTime(10, 0), Qt::UTC);

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
void WriteAll(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) qFatal("cannot write %s", qPrintable(path));
}

// The rows of the list, each as its five columns joined by " | ", disabled rows marked "-".
QStringList Rows(const QTreeWidget* list) {
  QStringList rows;
  for (int i = 0; i < list->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = list->topLevelItem(i);
    QStringList cells;
    for (int c = 0; c < frmRestoreBackup::kColumns; ++c) cells << item->text(c);
    rows << QString(item->flags() & Qt::ItemIsEnabled ? "" : "-") + cells.join(" | ");
  }
  return rows;
}

}  // namespace

class TestRestoreBackupWindow : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir m_dir;
  AppState m_state;
  FakeDialogPort m_port;

  QString Path(const QString& relative) const { return m_dir.filePath(relative); }
  QString Backups() const { return Path("home/backups"); }
  QString Prefix(const QString& name) const {
    const QString prefix = Path("home/" + name);
    WriteAll(prefix + "/system.reg", "WINE REGISTRY Version 2\n");
    return prefix;
  }
  // The stand-in registry's value file of `key` (the REGEDIT4 lines it exports).
  QString ValueFile(const QString& key, const QString& value) const {
    QString folder = key;
    folder.replace('\\', '#').replace(' ', '_');
    return Path("registry/keys/" + folder + "/" + value + ".val");
  }
  QStringList BackupFiles() const { return QDir(Backups()).entryList({"*.reg"}, QDir::Files, QDir::Name); }
  // A save game block whose track 3 holds `names` in this order.
  static std::vector<std::uint8_t> SaveWith(const QStringList& names) {
    std::vector<std::uint8_t> block(kSaveGameSize, 0);
    for (int i = 0; i < names.size(); ++i)
      WriteRecordEntry(block, 3, i, WorkingRecord{names[i].toStdString(), RecordTime{1, 10 + i, 0}});
    return block;
  }

 private slots:
  void initTestCase() {
    qputenv("TZ", "UTC");
    qputenv("HOME", Path("home").toLocal8Bit());
    qputenv("PATH", QByteArray(VT2_TEST_DATA_DIR "/fake-wine:/usr/bin:/bin"));
    qputenv("VT2_FAKE_REGISTRY", Path("registry").toLocal8Bit());
    qputenv("WINEPREFIX", Prefix(".wine").toLocal8Bit());
    QDir().mkpath(Path("temp"));
  }

  void init() {
    QDir(Backups()).removeRecursively();
    QDir(Path("registry")).removeRecursively();
    m_port.Clear();
    m_state = AppState();
    m_state.startDirectory = QDir::currentPath();
    m_state.tempFilePath = TempFilePathIn(Path("temp"));
    m_state.registryKey = kRetailKey;
    m_state.gameEdition = "retail";
  }

  void listsWhatEachCopyHolds() {
    VT2_QSKIP_ON_WINDOWS("its copies come from Wine prefixes below the HOME the test sets; Windows has no prefixes, "
                         "and the list no Wine prefix column");
    const QString gamePrefix = Prefix("Games/veltrane");
    QVERIFY(WriteRegistryBackup(Backups(), "extreme", kExtremeKey, kSaveGame1,
                                SaveWith({"ANNA", "BEN", "CARLA", "DAN", "EVA"}), kMay1.addDays(1), gamePrefix)
                .Written());
    QVERIFY(WriteRegistryBackup(Backups(), "retail", kRetailKey, kGameOptions, std::vector<std::uint8_t>(kOptionsSize, 1),
                                kMay1, Path("elsewhere/pfx"))
                .Written());
    // A copy cut short: listed, but it cannot be chosen.
    const BackupOutcome cut = WriteRegistryBackup(Backups(), "retail", kRetailKey, kSaveGame1, SaveWith({"ZED"}),
                                                  kMay1.addSecs(3600), gamePrefix);
    QVERIFY(cut.Written());
    WriteAll(cut.fileName, ReadAll(cut.fileName).chopped(9));

    RegistryTool tool;
    frmRestoreBackup window(m_state, m_port, tool, Backups());
    window.show();
    auto* list = window.findChild<QTreeWidget*>("lstCopies");
    QVERIFY(list != nullptr);
    QCOMPARE(list->headerItem()->text(frmRestoreBackup::kColDrivers), "Drivers");
    QCOMPARE(Rows(list), (QStringList{
                             "2026-05-02 10:00:00 | ~/Games/veltrane | extreme | DataPSX | ANNA, BEN, CARLA, DAN, EVA",
                             "-2026-05-01 11:00:00 | ~/Games/veltrane | retail | DataPSX (not whole) | ",
                             "2026-05-01 10:00:00 | " + Path("elsewhere/pfx") + " | retail | DataPC | ",
                         }));
    QCOMPARE(window.findChild<QLabel*>("lblCopies")->text(),
             "Copies of the game's registry values, taken before each overwrite (newest first):");
    QCOMPARE(list->currentItem(), list->topLevelItem(0));
    auto* restore = window.findChild<QPushButton*>("cmdRestore");
    QVERIFY(restore->isEnabled());
    // The copy that is not whole cannot be chosen: a double click on it restores nothing.
    const QPoint row = list->visualItemRect(list->topLevelItem(1)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row);
    QCOMPARE(list->currentItem(), list->topLevelItem(0));
    QVERIFY(m_port.events.empty());
    QVERIFY(window.isVisible());
  }

  void noCopiesNothingToRestore() {
    RegistryTool tool;
    frmRestoreBackup window(m_state, m_port, tool, Backups());
    window.show();
    QCOMPARE(window.findChild<QTreeWidget*>("lstCopies")->topLevelItemCount(), 0);
    QCOMPARE(window.findChild<QLabel*>("lblCopies")->text(),
             "No copies yet: a copy is taken each time a save overwrites the game's registry value.\n(" +
                 QDir::toNativeSeparators(Backups()) + ")");
    QVERIFY(!window.findChild<QPushButton*>("cmdRestore")->isEnabled());
    // Only the Wine road has prefixes to name.
    QCOMPARE(window.findChild<QTreeWidget*>("lstCopies")->isColumnHidden(frmRestoreBackup::kColPrefix),
             kHostPlatform == Platform::Windows);
  }

  void restoreWritesTheCopyBackWhereItCameFrom() {
    VT2_QSKIP_ON_WINDOWS("the stand-in wine is a shell script; Windows runs reg.exe, which test_save_windows_registry checks");
    // The extreme edition's game lives in a prefix of its own; its value was copied there.
    const QString gamePrefix = Prefix("Games/veltrane");
    const QByteArray earlier = "\"DataPSX\"=hex:01,02,\\\r\n  03\r\n";  // kept as it was, damaged or not
    WriteAll(ValueFile(kExtremeKey, "DataPSX"), earlier);
    AppState copied = m_state;
    copied.registryKey = kExtremeKey;
    copied.gameEdition = "extreme";
    RegistryTool gameTool;
    gameTool.SetWinePrefix(gamePrefix);
    const BackupOutcome taken = TakeRegistryCopy(copied, gameTool, Backups(), kSaveGame1, kMay1);
    QVERIFY(taken.Written());
    const QByteArray later = "\"DataPSX\"=hex:ff\r\n";
    WriteAll(ValueFile(kExtremeKey, "DataPSX"), later);
    QFile::remove(Path("registry/prefixes.log"));

    // The window runs for the retail edition in ~/.wine, with a save game on show in Save Game 1.
    std::ranges::fill(m_state.Block(kSaveGame1), std::uint8_t{5});
    m_state.slotData[kSaveGame1].loaded = true;
    const AppState before = m_state;
    RegistryTool windowTool;
    frmRestoreBackup window(m_state, m_port, windowTool, Backups());
    window.show();
    auto* list = window.findChild<QTreeWidget*>("lstCopies");
    QCOMPARE(list->topLevelItemCount(), 1);

    // Cancel at the question: nothing written, no copy taken, the window stays.
    m_port.QueueAnswer(MsgAnswer::Cancel);
    window.findChild<QPushButton*>("cmdRestore")->click();
    QCOMPARE(m_port.Messages().size(), 1);
    QCOMPARE(m_port.Messages()[0].title, "WARNING: Registry Overwrite");
    QCOMPARE(m_port.Messages()[0].text, "Are you sure?\r\nYou want to save \"save game data\" to registry.\r\n"
                                        "This will overwrite your current save game!\r\n(If exist)");
    QCOMPARE(ReadAll(ValueFile(kExtremeKey, "DataPSX")), later);
    QCOMPARE(BackupFiles().size(), 1);
    QVERIFY(window.isVisible());
    QVERIFY(!window.Restored());
    QCOMPARE(list->currentItem(), list->topLevelItem(0));

    // OK: the copy goes back into its key in its prefix, after a copy of the value it overwrites.
    m_port.Clear();
    m_port.QueueAnswer(MsgAnswer::Ok);
    const QPoint row = list->visualItemRect(list->topLevelItem(0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row);
    QCOMPARE(m_port.Messages().size(), 1);
    QCOMPARE(m_port.Messages()[0].title, "WARNING: Registry Overwrite");
    QCOMPARE(ReadAll(ValueFile(kExtremeKey, "DataPSX")), earlier);
    QVERIFY(!QFile::exists(ValueFile(kRetailKey, "DataPSX")));
    for (const QByteArray& prefix : ReadAll(Path("registry/prefixes.log")).split('\n'))
      if (!prefix.isEmpty()) QCOMPARE(QString::fromLocal8Bit(prefix), gamePrefix);
    QVERIFY(window.Restored());
    QVERIFY(!window.isVisible());
    const QStringList files = BackupFiles();
    QCOMPARE(files.size(), 2);
    QString overwritten;
    for (const QString& file : files)
      if (Backups() + "/" + file != taken.fileName) overwritten = Backups() + "/" + file;
    QVERIFY(ReadAll(overwritten).endsWith(QByteArray("f\0f\0\r\0\n\0\r\0\n\0", 12)));
    QCOMPARE(m_port.reports,
             QList<QString>{"Save Game restored to the registry (" + kExtremeKey + ", Wine prefix ~/Games/veltrane) from ~/backups/" +
                            QFileInfo(taken.fileName).fileName() + " (copy of the earlier value: ~/backups/" +
                            QFileInfo(overwritten).fileName() + ")"});
    // The slots, and the window's own prefix, stay as they were.
    QVERIFY(std::ranges::equal(m_state.Block(kSaveGame1), before.Block(kSaveGame1)));
    QVERIFY(m_state.SlotLoaded(kSaveGame1));
    QVERIFY(!m_state.SlotLoaded(kSaveGame2));
    QCOMPARE(m_state.registryKey, kRetailKey);
    QCOMPARE(windowTool.WinePrefix(), Path("home/.wine"));
    QCOMPARE(m_port.busyWhileShown, 0);
  }

  void cancelClosesWithoutWriting() {
    WriteAll(ValueFile(kRetailKey, "DataPC"), "\"DataPC\"=hex:0a\r\n");
    RegistryTool tool;
    QVERIFY(TakeRegistryCopy(m_state, tool, Backups(), kGameOptions, kMay1).Written());
    WriteAll(ValueFile(kRetailKey, "DataPC"), "\"DataPC\"=hex:0b\r\n");
    frmRestoreBackup window(m_state, m_port, tool, Backups());
    window.show();
    window.findChild<QPushButton*>("cmdCancel")->click();
    QVERIFY(!window.isVisible());
    QVERIFY(!window.Restored());
    QVERIFY(m_port.events.empty());
    QCOMPARE(ReadAll(ValueFile(kRetailKey, "DataPC")), "\"DataPC\"=hex:0b\r\n");
  }
};

}  // namespace vt2::test

QTEST_MAIN(vt2::test::TestRestoreBackupWindow)
#include "test_restore_backup_window.moc"
