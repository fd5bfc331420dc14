// Files named on the window's command line (as the desktop's "Open With" passes them): each opens
// at start-up exactly as Load with that file chosen in the Open dialog does (same block, same
// messages, car check, Auto Mix); the first save game on Save Game 1, the second on Save Game 2,
// an options file on Game Options. Arguments that are neither options nor files are passed over.
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <memory>
#include <optional>
#include <vector>

#include "../../app/FakeDialogPort.h"
#include "../../support/NotOnWindows.h"
#include "LoadedFiles.h"
#include "app/CommandLine.h"
#include "app/DialogFolders.h"
#include "app/LoadCommand.h"
#include "options/OptionsLayout.h"
#include "records/SaveGameLayout.h"
#include "ui/shell/MainWindow.h"

using namespace vt2;
using vt2::test::FakeDialogPort;
using vt2::test::Bytes;
using vt2::test::Pattern;
using vt2::test::Write;

namespace {

struct Rig {
  explicit Rig(const QString& commandLine = QString(), std::optional<QStringList> arguments = std::nullopt) {
    MainWindowSetup setup;
    setup.commandLine = commandLine;
    setup.arguments = std::move(arguments);
    setup.dialogs = &port;
    setup.openUrl = [](const QUrl&) {};
    window = std::make_unique<frmVt2SaveMixer>(setup);
    window->show();
  }
  QTabWidget* SlotTabs() const { return window->findChild<QTabWidget*>(QStringLiteral("SSTabSave")); }
  // The Load command on `slot` with the file source and `file` chosen with "All supported".
  void LoadWithDialog(int slot, const QString& file) {
    SlotTabs()->setCurrentIndex(slot);
    window->findChild<QRadioButton*>(QStringLiteral("optSourceFile"))->click();
    port.QueueOpen(file, kLoadFilterAllSupported);
    window->findChild<QPushButton*>(QStringLiteral("cmdLoadData"))->click();
  }
  const AppState& State() const { return window->State(); }
  FakeDialogPort port;
  std::unique_ptr<frmVt2SaveMixer> window;
};

QString Quoted(const QString& path) { return u'"' + path + u'"'; }

}  // namespace

class TestCommandLineFiles : public QObject {
  Q_OBJECT

 private slots:
  void eachKindOpensAsLoadOpensIt();
  void twoSaveGamesAreMixed();
  void pathsWithBlanksAndArgumentsThatAreNoFiles();
  void argumentsAsTheSystemGaveThem();
  void dialogsStartInTheFolderOfTheFilesOpened();
};

// Each file is named on one window's command line and loaded through the Open dialog on another:
// the slot, its loaded flag, the source and every message must be the same.
void TestCommandLineFiles::eachKindOpensAsLoadOpensIt() {
  QTemporaryDir dir;
  for (const vt2::test::FileOfAKind& c : vt2::test::FilesOfEachKind(dir)) {
    if (!c.onCommandLine) continue;
    Rig opened(Quoted(c.file));
    Rig loaded;
    loaded.LoadWithDialog(c.slot, c.file);
    vt2::test::VerifyOpenedAsLoaded(opened.port.Messages(), opened.State(), loaded.port.Messages(), loaded.State(),
                                    c.slot, c.why);
    if (QTest::currentTestFailed()) return;
    QCOMPARE(opened.State().currentSlot, c.slot);
    QCOMPARE(opened.SlotTabs()->currentIndex(), c.slot);
    QCOMPARE(opened.port.busyWhileShown, 0);
  }
}

void TestCommandLineFiles::twoSaveGamesAreMixed() {
  QTemporaryDir dir;
  const auto one = Pattern(kSaveGameSize, 3);
  const auto two = Pattern(kSaveGameSize, 4);
  const QString first = Write(dir, "one.bin", Bytes(one));
  const QString second = Write(dir, "two.bin", Bytes(two));
  {
    Rig rig(Quoted(first) + u' ' + Quoted(second));
    const AppState& state = rig.State();
    QVERIFY(std::equal(one.begin(), one.end(), state.Block(kSaveGame1).begin()));
    QVERIFY(std::equal(two.begin(), two.end(), state.Block(kSaveGame2).begin()));
    QVERIFY2(state.SlotLoaded(kMixedSaveGame), "Auto Mix ran after the second file");
    QVERIFY(rig.SlotTabs()->isTabEnabled(kMixedSaveGame));
  }
  {
    Rig rig(QStringLiteral("/-automix ") + Quoted(first) + u' ' + Quoted(second));
    QVERIFY(rig.State().SlotLoaded(kSaveGame1));
    QVERIFY(rig.State().SlotLoaded(kSaveGame2));
    QVERIFY2(!rig.State().SlotLoaded(kMixedSaveGame), "no mix with Auto Mix turned off");
  }
}

void TestCommandLineFiles::pathsWithBlanksAndArgumentsThatAreNoFiles() {
  QTemporaryDir dir;
  QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Anna's saves")));
  const auto save = Pattern(kSaveGameSize, 5);
  const auto options = Pattern(kOptionsSize, 6);
  const QString spaced = Write(dir, QStringLiteral("Anna's saves/race day 1.bin"), Bytes(save));
  const QString optionsFile = Write(dir, QStringLiteral("Anna's saves/my options.bin"), Bytes(options));
#ifdef _WIN32
  // As Windows passes files: the command line's text, a path with blanks in quotes.
  const QString commandLine = QStringList{QStringLiteral("/tab:cars"), Quoted(dir.filePath("missing.bin")), Quoted(spaced),
                                          QStringLiteral("no-such-file"), Quoted(optionsFile), Quoted(dir.path())}
                                  .join(u' ');
#else
  // As the desktop passes files: each its own argument, joined again by the program.
  const QString commandLine =
      JoinArguments({QStringLiteral("vt2-save-mixer"), QStringLiteral("/tab:cars"), dir.filePath("missing.bin"),
                     spaced, QStringLiteral("no-such-file"), optionsFile, dir.path()});
#endif
  Rig rig(commandLine);
  QVERIFY2(rig.port.Messages().isEmpty(), "a missing path, a folder and a plain word are passed over silently");
  const AppState& state = rig.State();
  QVERIFY(state.SlotLoaded(kSaveGame1));
  QVERIFY(std::equal(save.begin(), save.end(), state.Block(kSaveGame1).begin()));
  QVERIFY(state.SlotLoaded(kGameOptions));
  QVERIFY(std::equal(options.begin(), options.end(), state.Block(kGameOptions).begin()));
  QVERIFY(!state.SlotLoaded(kSaveGame2));
  QCOMPARE(state.memory[kSaveGame1].loadFileName, spaced);
}

// The arguments as the system passed them: names with a double quote or blanks stay whole.
void TestCommandLineFiles::argumentsAsTheSystemGaveThem() {
  VT2_QSKIP_ON_WINDOWS("its files' names hold a double quote, which a Windows file name cannot");
  QTemporaryDir dir;
  const auto first = Pattern(kSaveGameSize, 5);
  const auto second = Pattern(kSaveGameSize, 9);
  const QString quoted = Write(dir, QStringLiteral("say\"hi\".bin"), Bytes(first));
  const QString spaced = Write(dir, QStringLiteral("race \" day.bin"), Bytes(second));
  Rig rig(QString(), QStringList{QStringLiteral("/-automix"), quoted, spaced});
  QVERIFY2(rig.port.Messages().isEmpty(), qPrintable(rig.port.Messages().value(0).text));
  const AppState& state = rig.State();
  QVERIFY(state.SlotLoaded(kSaveGame1));
  QVERIFY(std::equal(first.begin(), first.end(), state.Block(kSaveGame1).begin()));
  QCOMPARE(state.memory[kSaveGame1].loadFileName, quoted);
  QVERIFY(state.SlotLoaded(kSaveGame2));
  QVERIFY(std::equal(second.begin(), second.end(), state.Block(kSaveGame2).begin()));
  QCOMPARE(state.memory[kSaveGame2].loadFileName, spaced);
}

// The Load dialog of a slot without a file of its own starts where the files came from.
void TestCommandLineFiles::dialogsStartInTheFolderOfTheFilesOpened() {
  QTemporaryDir dir;
  const QString file = Write(dir, QStringLiteral("anna.bin"), Bytes(Pattern(kSaveGameSize, 7)));
  {
    Rig fresh;
    QCOMPARE(ProposedFolder(fresh.State()), QCoreApplication::applicationDirPath());
  }
  Rig rig(Quoted(file));
  rig.port.Clear();
  rig.SlotTabs()->setCurrentIndex(kSaveGame2);
  rig.window->findChild<QRadioButton*>(QStringLiteral("optSourceFile"))->click();
  rig.port.QueueCancelFile();
  rig.window->findChild<QPushButton*>(QStringLiteral("cmdLoadData"))->click();
  QCOMPARE(rig.port.FileRequests().size(), 1);
  QCOMPARE(rig.port.FileRequests()[0].fileName, dir.path() + QStringLiteral("/*.reg;*.bin;Configuration Data"));
}

QTEST_MAIN(TestCommandLineFiles)
#include "test_command_line_files.moc"
