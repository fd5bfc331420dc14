// The Wine prefix in the window: "Where" > "Wine Prefix..." lists the prefixes found, checks the
// one in use, takes another folder, remembers the choice for the next start (WINEPREFIX given at
// start wins for that run), and the registry road runs Wine there. Also "Restore from Backup...".
// HOME, the settings and the data folder are temporary folders of the test; Wine is the stand-in.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtTest>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <memory>

#include "../../app/FakeDialogPort.h"
#include "../../support/NotOnWindows.h"
#include "ModalAction.h"
#include "app/RegistryBackup.h"
#include "storage/RegText.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/WinePrefixMenu.h"
#include "ui/windows/RestoreBackupWindow.h"

namespace vt2::test {
namespace {

const QByteArray kGameKey =
    "[Software\\\\Wow6432Node\\\\Orvex\\\\Veltrane\\\\BootSys] 1700000000\n\"DataPSX\"=hex:00\n";

struct Window {
  Window() {
    MainWindowSetup setup;
    setup.dialogs = &port;
    window = std::make_unique<frmVt2SaveMixer>(setup);
  }
  WinePrefixMenu* Menu() const { return window->findChild<WinePrefixMenu*>(QStringLiteral("mnuWinePrefix")); }
  // The entries as opening the menu shows them once the search ended, with the checked one marked
  // "*" and a disabled one "-".
  QStringList Entries() const {
    Menu()->Refill();
    if (!QTest::qWaitFor([this] { return !Menu()->Searching(); }, 10000)) return {"(still searching)"};
    return Shown();
  }
  QStringList Shown() const {
    QStringList entries;
    for (QAction* action : Menu()->actions())
      if (!action->isSeparator())
        entries << QString(action->isChecked() ? "*" : "") + (action->isEnabled() ? "" : "-") + action->text();
    return entries;
  }
  QAction* Entry(int index) const {
    return window->findChild<QAction*>(QStringLiteral("mnuWinePrefix_%1").arg(index));
  }
  FakeDialogPort port;
  std::unique_ptr<frmVt2SaveMixer> window;
};

}  // namespace

// Why the menu's own tests do not run on Windows.
#define VT2_NO_PREFIXES "Wine prefixes are Linux's; the program uses Windows' own registry and has no Wine Prefix menu"

class TestWinePrefixMenu : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir m_dir;
  QString Home(const QString& relative = QString()) const { return QDir(m_dir.filePath("home")).filePath(relative); }
  QString MakePrefix(const QString& relative, const QByteArray& systemReg) {
    QDir().mkpath(Home(relative));
    QFile file(Home(relative + "/system.reg"));
    if (file.open(QIODevice::WriteOnly)) file.write("WINE REGISTRY Version 2\n\n#arch=win64\n\n" + systemReg);
    return Home(relative);
  }

 private slots:
  void initTestCase() {
    qputenv("HOME", Home().toLocal8Bit());
    qputenv("XDG_DATA_HOME", Home(".local/share").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", Home(".config").toLocal8Bit());
    qunsetenv("WINEPREFIX");
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, Home(".config"));
    qputenv("PATH", QByteArray(VT2_TEST_DATA_DIR "/fake-wine:/usr/bin:/bin"));
    qputenv("VT2_FAKE_REGISTRY", m_dir.filePath("registry").toLocal8Bit());
    qputenv("TMP", m_dir.filePath("temp").toLocal8Bit());
    QDir().mkpath(m_dir.filePath("temp"));
    MakePrefix(".wine", "");
    MakePrefix(".wine-veltrane", kGameKey);
    MakePrefix("Games/vt2-other", kGameKey);
    MakePrefix("elsewhere/pfx", "");
  }

  void menuOnlyWhereTheGameLivesInAPrefix() {
    QVERIFY(WinePrefixMenuWanted(Platform::Wine));
    QVERIFY(!WinePrefixMenuWanted(Platform::Windows));  // Windows' own registry: no prefix to choose
  }

  void choiceIsRememberedForTheNextWindow() {
    VT2_QSKIP_ON_WINDOWS(VT2_NO_PREFIXES);
    {
      Window first;
      QVERIFY(first.Menu() != nullptr);
      QCOMPARE(first.window->findChild<QLabel*>(QStringLiteral("lblPlace"))->toolTip(),
               "Wine prefix: " + Home(".wine"));
      QCOMPARE(first.Entries(), (QStringList{"*" + Home(".wine"), Home(".wine-veltrane"), Home("Games/vt2-other"),
                                             "&Other Folder..."}));
      first.Entry(1)->trigger();
      QCOMPARE(first.port.reports, QList<QString>{"Wine prefix: " + Home(".wine-veltrane")});
      // The status line keeps showing where the registry road goes.
      QCOMPARE(first.window->findChild<QLabel*>(QStringLiteral("lblPlace"))->toolTip(),
               "Wine prefix: " + Home(".wine-veltrane"));
      // ~/.wine, without the key and no longer in use, leaves the list.
      QCOMPARE(first.Entries(),
               (QStringList{"*" + Home(".wine-veltrane"), Home("Games/vt2-other"), "&Other Folder..."}));
      QVERIFY(first.port.Messages().isEmpty());

      // The registry road runs Wine in the chosen prefix: the load finds nothing there and says where.
      first.window->mnuLoadData_Click();
      QCOMPARE(first.port.Messages().size(), 1);
      QVERIFY2(first.port.Messages()[0].text.contains("(searched in the Wine prefix " + Home(".wine-veltrane") + ")"),
               qPrintable(first.port.Messages()[0].text));
      QVERIFY2(first.port.Messages()[0].text.endsWith("The game's key is in the Wine prefix " + Home("Games/vt2-other") +
                                                      "\r\nChoose it in Where > Wine Prefix."),
               qPrintable(first.port.Messages()[0].text));
      QFile log(m_dir.filePath("registry/prefixes.log"));
      QVERIFY(log.open(QIODevice::ReadOnly));
      QCOMPARE(QString::fromLocal8Bit(log.readAll()).trimmed(), Home(".wine-veltrane"));
    }
    Window second;
    QCOMPARE(second.Entries().value(0), "*" + Home(".wine-veltrane"));
    QVERIFY(QFile::exists(Home(".config/Vt2 Save Mixer/Vt2 Save Mixer.conf")));

    // WINEPREFIX given at start wins for that run, and the choice stays remembered.
    qputenv("WINEPREFIX", Home(".wine").toLocal8Bit());
    {
      Window third;
      QCOMPARE(third.Entries().value(0), "*" + Home(".wine"));
    }
    qunsetenv("WINEPREFIX");
    Window fourth;
    QCOMPARE(fourth.Entries().value(0), "*" + Home(".wine-veltrane"));
  }

  void otherFolder() {
    VT2_QSKIP_ON_WINDOWS(VT2_NO_PREFIXES);
    Window window;
    QStringList asked;
    QString answer = m_dir.filePath("no-prefix");
    window.Menu()->SetFolderChooser([&](const QString& title, const QString& start) {
      asked << title + " in " + start;
      return answer;
    });
    const QStringList before = window.Entries();
    window.window->findChild<QAction*>(QStringLiteral("mnuWinePrefixOther"))->trigger();
    QCOMPARE(window.port.Messages().size(), 1);
    QCOMPARE(window.port.Messages()[0].text,
             "Not a Wine prefix!\r\n(" + answer + ")\r\nThe folder holds no Wine registry (system.reg).");
    QCOMPARE(window.Entries(), before);

    // A prefix in no usual place: in use, it is listed first.
    answer = Home("elsewhere/pfx");
    window.window->findChild<QAction*>(QStringLiteral("mnuWinePrefixOther"))->trigger();
    QCOMPARE(window.Entries().value(0), "*" + Home("elsewhere/pfx"));
    QCOMPARE(asked.size(), 2);
    // Cancelled: nothing changes.
    answer.clear();
    window.window->findChild<QAction*>(QStringLiteral("mnuWinePrefixOther"))->trigger();
    QCOMPARE(window.Entries().value(0), "*" + Home("elsewhere/pfx"));
    // Back to the prefix holding the key for the next test.
    window.Entry(2)->trigger();
  }

  void searchRunsOffTheWindowsThread() {
    VT2_QSKIP_ON_WINDOWS(VT2_NO_PREFIXES);
    Window window;
    WinePrefixMenu* menu = window.Menu();
    // A slow search: it ends when the test lets it (or, run where it must not, after 3 s).
    std::mutex mutex;
    std::condition_variable released;
    bool go = false;
    std::atomic<int> searches{0};
    std::atomic<QThread*> searchThread{nullptr};
    menu->SetSearch([&](const QString& home, const QString& key, const QString& inUse) {
      ++searches;
      searchThread = QThread::currentThread();
      std::unique_lock lock(mutex);
      released.wait_for(lock, std::chrono::seconds(3), [&] { return go; });
      return WinePrefixMenuEntries(home, key, inUse);
    });
    QSignalSpy filled(menu, &WinePrefixMenu::filled);

    menu->Refill();
    QCOMPARE(window.Shown(), (QStringList{"-Searching...", "&Other Folder..."}));
    // The window goes on meanwhile: its timers run, and opening the menu again starts no second search.
    bool ticked = false;
    QTimer::singleShot(10, [&] { ticked = true; });
    QTRY_VERIFY_WITH_TIMEOUT(ticked, 2000);
    menu->Refill();
    QVERIFY(menu->Searching());
    QTRY_COMPARE(searches.load(), 1);
    QVERIFY(searchThread.load() != QCoreApplication::instance()->thread());
    QCOMPARE(filled.count(), 0);

    {
      std::lock_guard lock(mutex);
      go = true;
    }
    released.notify_all();
    QVERIFY(filled.wait(5000));
    QVERIFY(!menu->Searching());
    QCOMPARE(window.Shown(), (QStringList{Home(".wine-veltrane"), "*" + Home("Games/vt2-other"), "&Other Folder..."}));
    for (QAction* action : menu->actions()) QCOMPARE(action->thread(), QCoreApplication::instance()->thread());
    QCOMPARE(searches.load(), 1);
  }

  void menuGoesWhileItSearches() {
    VT2_QSKIP_ON_WINDOWS(VT2_NO_PREFIXES);
    // The window closes with a search under way: the search ends first, and what it found goes nowhere.
    std::atomic<bool> ended{false};
    {
      Window window;
      window.Menu()->SetSearch([&](const QString&, const QString&, const QString&) {
        QThread::msleep(100);
        ended = true;
        return QList<WinePrefixFound>{};
      });
      window.Menu()->Refill();
    }
    QVERIFY(ended);
    QTest::qWait(20);  // nothing arrives for the menu that went
  }

  // The first start on a machine with no ~/.wine and nothing chosen: the one prefix that holds the
  // game's key is taken and the status line says so; with several, the load names them all and
  // the menu to choose in.
  void firstStartTakesTheOnePrefixHoldingTheKey() {
    VT2_QSKIP_ON_WINDOWS(VT2_NO_PREFIXES);
    QTemporaryDir first;
    const QString home = first.filePath("home");
    qputenv("HOME", home.toLocal8Bit());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home + "/.config");
    struct Back {  // the test's own home again, however this ends
      ~Back() {
        qputenv("HOME", home.toLocal8Bit());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config);
      }
      QString home, config;
    } back{Home(), Home(".config")};
    auto prefix = [&](const QString& relative) {
      QDir().mkpath(home + "/" + relative);
      QFile file(home + "/" + relative + "/system.reg");
      if (file.open(QIODevice::WriteOnly)) file.write("WINE REGISTRY Version 2\n\n#arch=win64\n\n" + kGameKey);
      return home + "/" + relative;
    };
    const QString lutris = prefix("Games/veltrane");
    {
      Window window;
      QCOMPARE(window.window->findChild<QLabel*>(QStringLiteral("lblPlace"))->toolTip(), "Wine prefix: " + lutris);
      QCOMPARE(window.window->findChild<QLabel*>(QStringLiteral("lblStatus"))->toolTip(),
               "Wine prefix: " + lutris + " (found: it holds the game's key)");
      QCOMPARE(window.Entries().value(0), "*" + lutris);
      QVERIFY(window.port.Messages().isEmpty());
      QVERIFY2(!QFile::exists(home + "/.config/Vt2 Save Mixer/Vt2 Save Mixer.conf"), "taken, not remembered");
    }
    const QString proton = prefix(".local/share/Steam/steamapps/compatdata/4711/pfx");
    {
      Window window;
      QCOMPARE(window.window->findChild<QLabel*>(QStringLiteral("lblPlace"))->toolTip(), "Wine prefix: " + home + "/.wine");
      QCOMPARE(window.window->findChild<QLabel*>(QStringLiteral("lblStatus"))->toolTip(), QString());
      window.window->mnuLoadData_Click();
      QCOMPARE(window.port.Messages().size(), 1);
      const QString text = window.port.Messages()[0].text;
      QVERIFY2(text.contains("The game's key is in these Wine prefixes:\r\n"), qPrintable(text));
      QVERIFY2(text.contains("  " + lutris + "\r\n") && text.contains("  " + proton + "\r\n"), qPrintable(text));
      QVERIFY2(text.endsWith("Choose one in Where > Wine Prefix."), qPrintable(text));
    }
  }

  void restoreFromBackupListsTheCopiesOnAnySlot() {
    VT2_QSKIP_ON_WINDOWS(VT2_NO_PREFIXES);
    Window window;
    AppState& state = window.window->State();
    QVERIFY(DefaultBackupFolder().startsWith(Home(".local/share/")));
    std::vector<std::uint8_t> block(kSaveGameSize);
    const BackupOutcome copy = WriteRegistryBackup(DefaultBackupFolder(), "retail", state.registryKey, kSaveGame1, block,
                                                   QDateTime(QDate(2026, 12, 16), QTime(19, 0), Qt::UTC),
                                                   Home(".wine-veltrane"));
    QVERIFY(copy.Written());

    QAction* restore = window.window->findChild<QAction*>(QStringLiteral("mnuRestoreBackup"));
    QVERIFY(restore != nullptr);
    QCOMPARE(restore->text(), "Restore from &Backup...");
    // On the Mixed slot too: it writes into the registry and leaves every slot as it was.
    state.slotData[kSaveGame1].loaded = true;
    state.slotData[kSaveGame2].loaded = true;
    auto* slotTabs = window.window->findChild<QTabWidget*>(QStringLiteral("SSTabSave"));
    slotTabs->setTabEnabled(kMixedSaveGame, true);
    slotTabs->setCurrentIndex(kMixedSaveGame);
    QVERIFY(restore->isEnabled());
    window.port.Clear();
    const ModalOutcome shown = RunModal<frmRestoreBackup>([&] { restore->trigger(); }, [&](frmRestoreBackup* w) {
      auto* list = w->findChild<QTreeWidget*>(QStringLiteral("lstCopies"));
      QCOMPARE(list->topLevelItemCount(), 1);
      QCOMPARE(list->topLevelItem(0)->text(frmRestoreBackup::kColPrefix), "~/.wine-veltrane");
      QCOMPARE(list->topLevelItem(0)->toolTip(frmRestoreBackup::kColWhen), copy.fileName);
      w->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
    });
    QVERIFY(shown.closedByAct);
    QCOMPARE(shown.title, "Restore from Backup");
    QVERIFY(window.port.events.empty());
    QCOMPARE(slotTabs->currentIndex(), int(kMixedSaveGame));
  }
};

}  // namespace vt2::test

QTEST_MAIN(vt2::test::TestWinePrefixMenu)
#include "test_wine_prefix_menu.moc"
