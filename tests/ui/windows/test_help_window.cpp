// The help window: F1 everywhere, "Help [F1]" and "/htmhelp" show the help document inside the
// program (never through an outside program); its links, Back and Forward, find, Escape; a missing
// document; colours that read in light and dark themes; the log line that names the document; and
// the home page, shown only where the program has one.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLoggingCategory>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyleFactory>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextTable>
#include <QTreeWidget>
#include <QtTest>
#include <functional>
#include <memory>

#include "ModalAction.h"
#include "TabTestRig.h"
#include "records/RecordEntry.h"
#include "texts/TextLines.h"
#include "ui/common/ReadableText.h"
#include "ui/fields/KeyPadWindow.h"
#include "ui/fields/PendingKeyField.h"
#include "ui/pages/TextsTab.h"
#include "ui/windows/AboutWindow.h"
#include "ui/windows/CmdLnHelpWindow.h"
#include "ui/windows/EditEntryWindow.h"
#include "ui/windows/EditTextWindow.h"
#include "ui/windows/HelpWindow.h"
#include "ui/windows/RestoreBackupWindow.h"
#include "ui/windows/StandingsWindow.h"

using namespace vt2;
using vt2::test::Block;

namespace {

const QString kTitle = QStringLiteral("Fixture Help - Contents");
const QString kAbout = QStringLiteral("About Vt2 Save Mixer v0.0.291");
const QString kRealDocument = QStringLiteral(VT2_TEST_DATA_DIR "/../../HELP/Vt2Mixer.htm");

void Write(const QString& path, const QByteArray& text) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) qFatal("cannot write %s", qPrintable(path));
}

// A small help: a contents page with a link down the page, a link to a second page of the folder
// and a link to an outside address; "mixing" three times on the first page.
struct HelpFolder {
  HelpFolder() {
    QDir(dir.path()).mkpath(QStringLiteral("HELP"));
    Write(Contents(), QByteArrayLiteral(
        "<html><head><title>Fixture Help - Contents</title>"
        "<style>body { color: #222; background: #fff; }</style></head><body>"
        "<h1>Contents</h1>"
        "<p><a href=\"#keys\">Keys</a> <a href=\"two.htm\">Page two</a> "
        "<a href=\"https://example.org/elsewhere\">Elsewhere</a></p>"
        "<p>First mixing here.</p><p>Second mixing here.</p>"
        "<p><img src=\"https://example.org/pixel.png\"></p>"
        "<h2><a name=\"keys\"></a>Keys</h2><p>Third mixing here.</p></body></html>"));
    Write(dir.filePath(QStringLiteral("HELP/two.htm")),
          QByteArrayLiteral("<html><head><title>Fixture Help - Page Two</title></head><body>"
                            "<p>The second page. <a href=\"Vt2Mixer.htm\">Contents</a></p></body></html>"));
  }
  QString Contents() const { return dir.filePath(QStringLiteral("HELP/Vt2Mixer.htm")); }
  QTemporaryDir dir;
};

// The fixture's folder as the start folder while the main window is built: the window finds its
// help there, also for the windows the command line opens while it is built.
struct StartInHelpFolder {
  StartInHelpFolder() : previous(QDir::currentPath()) { QDir::setCurrent(help.dir.path()); }
  ~StartInHelpFolder() { QDir::setCurrent(previous); }
  HelpFolder help;
  QString previous;
};

// The main window with a scripted dialogs port and a recording outside opener, its help document
// the fixture's.
struct HelpRig : StartInHelpFolder, test::TabRig {
  explicit HelpRig(const QString& commandLine = QString(), std::optional<QString> homePage = std::nullopt)
      : TabRig(commandLine, std::move(homePage)) {
    QDir::setCurrent(previous);  // the window keeps its own start folder
    window->show();
    if (!QTest::qWaitForWindowActive(window.get())) qFatal("window not active");
  }

  frmHelp* Help() const { return window->findChild<frmHelp*>(QStringLiteral("frmHelp")); }
  QTextBrowser* Browser() const { return Help()->findChild<QTextBrowser*>(QStringLiteral("txtHelp")); }
  template <class T>
  T* InHelp(const char* name) const {
    T* found = Help()->findChild<T*>(QLatin1String(name));
    if (found == nullptr) qFatal("no control %s in the help window", name);
    return found;
  }
};

// A key pressed on `on`, as a step a row can hand to its check.
std::function<void()> Press(QWidget* on, Qt::Key key) {
  return [on, key] { QTest::keyClick(on, key); };
}

// Presses the mouse on the link to `href` in `browser`, as a reader clicks it.
bool ClickLink(QTextBrowser* browser, const QString& href) {
  for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (fragment.charFormat().anchorHref() != href) continue;
      QTextCursor cursor(browser->document());
      cursor.setPosition(fragment.position() + 1);
      const QPoint at = browser->cursorRect(cursor).center();
      QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, at);
      return true;
    }
  }
  return false;
}

// Waits until `window` is the active window itself. (Qt's qWaitForWindowActive also counts the
// window a window belongs to, so it holds for the help window while its main window is active.)
bool Active(QWidget* window) {
  return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

QString FileOf(const QUrl& url) { return QFileInfo(url.toLocalFile()).fileName(); }

// A track with a record in it, for the record editor.
Block SaveWithRecord() {
  Block block = test::PlainSaveGame();
  WriteRecordEntry(block, 20, 0, WorkingRecord{"ANNA", RecordTime{0, 17, 50}});
  return block;
}

void CloseDialog(QWidget* window) {
  if (auto* dialog = qobject_cast<QDialog*>(window)) dialog->reject();
}

}  // namespace

class TestHelpWindow : public QObject {
  Q_OBJECT

 private slots:
  void init() { PendingKey() = kNoPendingKey; }
  void helpAndCharacterTableKeysEverywhere_data();
  void helpAndCharacterTableKeysEverywhere();
  void linksBackAndForwardStayInsideTheHelp();
  void findGoesRoundAndSaysWhatIsNotThere();
  void f1OpensAtTheSectionOfTheTypeTabShown();
  void oneWindowRaisedWhenAskedAgain();
  void missingDocumentNamesThePath();
  void readsInLightAndDarkThemes_data();
  void readsInLightAndDarkThemes();
  void logsTheDocumentShownWhenAsked();
  void homePageOnlyWhereTheProgramHasOne_data();
  void homePageOnlyWhereTheProgramHasOne();
};

// Where the help is asked for. `run` opens the window the row is about and, while it is up, calls
// `check` with the way the user asks for help there and the control that takes F2 (none: F2 is
// not tried there). `f2` is the caption of the window F2 opens there; empty: none opens.
// `section` is the part of the help it opens at (empty: the top).
using Check = std::function<void(const std::function<void()>& askForHelp, QWidget* keys)>;
struct HelpPlace {
  QString commandLine;
  std::function<void(HelpRig&, const Check&)> run;
  QString f2;
  QString section;
};
Q_DECLARE_METATYPE(HelpPlace)
Q_DECLARE_METATYPE(std::optional<QString>)

void TestHelpWindow::helpAndCharacterTableKeysEverywhere_data() {
  QTest::addColumn<HelpPlace>("place");
  const QString table = QString::fromUtf8(kAsciiHelpCaption.data(), qsizetype(kAsciiHelpCaption.size()));

  QTest::newRow("main window: F1 on a record list")
      << HelpPlace{{}, [](HelpRig& rig, const Check& check) {
                     QListWidget* list = rig.Find<QListWidget>("lstName", 14);
                     check(Press(list, Qt::Key_F1), list);
                   }, kAbout, QStringLiteral("tracks")};
  QTest::newRow("main window: Help [F1]")
      << HelpPlace{{}, [](HelpRig& rig, const Check& check) {
                     check([&] { rig.Find<QAction>(QStringLiteral("mnuHlp"))->trigger(); }, nullptr);
                   }, {}, QStringLiteral("tracks")};
  QTest::newRow("command line: /htmhelp")
      << HelpPlace{QStringLiteral("/htmhelp"), [](HelpRig& rig, const Check& check) {
                     // Opened while the window was built, before it showed: the reader turns to it.
                     check([&] { rig.Help()->activateWindow(); }, nullptr);
                   }, {}, QStringLiteral("")};
  QTest::newRow("record editor")
      << HelpPlace{{}, [](HelpRig& rig, const Check& check) {
                     rig.Put(kSaveGame1, SaveWithRecord());
                     QListWidget* names = rig.Find<QListWidget>("lstName", 20);
                     names->setCurrentRow(0);
                     test::RunModal<frmEditEntry>([&] { QTest::keyClick(names, Qt::Key_Return); }, [&](frmEditEntry* w) {
                       auto* name = w->findChild<QLineEdit*>(QStringLiteral("txtName"));
                       check(Press(name, Qt::Key_F1), name);
                       w->reject();
                     });
                   }, table, QStringLiteral("edit-entry")};
  QTest::newRow("one-line text editor")
      << HelpPlace{{}, [](HelpRig& rig, const Check& check) {
                     rig.Put(kGameOptions, Block(kOptionsSize, 0));
                     test::RunModal<frmEditText>([&] { rig.window->findChild<TextsTab*>()->OpenTextEditor(3, kKeyNothing); },
                                                 [&](frmEditText* w) {
                                                   auto* edit = w->findChild<QLineEdit*>(QStringLiteral("txtEdit_2"));
                                                   check(Press(edit, Qt::Key_F1), edit);
                                                   w->reject();
                                                 });
                   }, table, QStringLiteral("one-line-editor")};
  QTest::newRow("key pad")
      << HelpPlace{{}, [](HelpRig& rig, const Check& check) {
                     test::RunModal<frmKeyPad>([&] { ShowKeyPad(rig.window.get(), rig.port); }, [&](frmKeyPad* pad) {
                       check(Press(pad, Qt::Key_F1), pad);
                       pad->reject();
                     });
                   }, table, QStringLiteral("key-pad")};
  QTest::newRow("standings")
      << HelpPlace{{}, [](HelpRig& rig, const Check& check) {
                     rig.Put(kSaveGame1, SaveWithRecord());
                     rig.Find<QAction>(QStringLiteral("mnuStandings"))->trigger();
                     auto* standings = rig.Find<frmStandings>(QStringLiteral("frmStandings"));
                     if (!QTest::qWaitForWindowActive(standings)) qWarning("standings not active");
                     auto* tableWidget = standings->findChild<QTableWidget*>(QStringLiteral("tblStandings"));
                     check(Press(tableWidget, Qt::Key_F1), tableWidget);
                     standings->close();
                   }, table, QStringLiteral("standings")};
  QTest::newRow("About")
      << HelpPlace{{}, [](HelpRig& rig, const Check& check) {
                     test::RunModal<frmAbout>([&] { rig.Find<QPushButton>(QStringLiteral("cmdAbout"))->click(); },
                                              [&](frmAbout* w) {
                                                auto* text = w->findChild<QPlainTextEdit*>(QStringLiteral("txtAbout"));
                                                check(Press(text, Qt::Key_F1), text);
                                                w->reject();
                                              });
                   }, {}, QStringLiteral("about")};
  QTest::newRow("restore from backup")
      << HelpPlace{{}, [](HelpRig& rig, const Check& check) {
                     test::RunModal<frmRestoreBackup>([&] { rig.Find<QAction>(QStringLiteral("mnuRestoreBackup"))->trigger(); },
                                                      [&](frmRestoreBackup* w) {
                                                        auto* list = w->findChild<QTreeWidget*>(QStringLiteral("lstCopies"));
                                                        check(Press(list, Qt::Key_F1), list);
                                                        w->reject();
                                                      });
                   }, {}, QStringLiteral("restore")};
  for (const auto& [entry, section] : {std::pair{"mnuCmdLnHlp", "cmdline"}, std::pair{"mnuAsciiHlp", "texts"}}) {
    QTest::newRow(entry) << HelpPlace{{}, [entry](HelpRig& rig, const Check& check) {
                                        test::RunModal<frmCmdLnHlp>([&] { rig.Find<QAction>(QLatin1String(entry))->trigger(); },
                                                                    [&](frmCmdLnHlp* w) {
                                                                      auto* text = w->findChild<QPlainTextEdit*>(
                                                                          QStringLiteral("txtCmdLnHlp"));
                                                                      check(Press(text, Qt::Key_F1), text);
                                                                      w->reject();
                                                                    });
                                      }, {}, QLatin1String(section)};
  }
}

void TestHelpWindow::helpAndCharacterTableKeysEverywhere() {
  QFETCH(HelpPlace, place);
  HelpRig rig(place.commandLine);
  bool checked = false;
  place.run(rig, [&](const std::function<void()>& askForHelp, QWidget* keys) {
    QPointer<QWidget> asking = QApplication::activeModalWidget();
    askForHelp();
    frmHelp* help = rig.Help();
    QVERIFY2(help != nullptr && help->isVisible(), "the help window shows");
    QCOMPARE(help->windowTitle(), kTitle);
    QCOMPARE(FileOf(rig.Browser()->source()), QStringLiteral("Vt2Mixer.htm"));
    QCOMPARE(rig.Browser()->source().fragment(), place.section);
    QVERIFY2(rig.Browser()->toPlainText().contains(QStringLiteral("First mixing here.")), "the document's text");
    // Over a modal window the help is modal too, so that it can be read and closed.
    QCOMPARE(QApplication::activeModalWidget() == help, !asking.isNull());
    QVERIFY(Active(help));
    QTest::keyClick(rig.Browser(), Qt::Key_Escape);
    QVERIFY2(!help->isVisible(), "Escape closes the help");
    if (asking) QVERIFY2(asking->isVisible(), "the window that asked stays open");
    QCOMPARE(QApplication::activeModalWidget(), asking.data());
    if (keys != nullptr) {
      if (place.f2.isEmpty()) {
        QCOMPARE(test::ModalWindowsOpenedBy([&] { QTest::keyClick(keys, Qt::Key_F2); }), QStringList());
      } else {
        QCOMPARE(test::RunModal([&] { QTest::keyClick(keys, Qt::Key_F2); }, CloseDialog).title, place.f2);
      }
    }
    checked = true;
  });
  QVERIFY2(checked, "the row reached its window");
  QVERIFY2(rig.opened.isEmpty(), "no outside program is asked to open anything");
}

void TestHelpWindow::linksBackAndForwardStayInsideTheHelp() {
  HelpRig rig;
  rig.window->mnuHlp_Click();
  QTextBrowser* browser = rig.Browser();
  auto* back = rig.InHelp<QPushButton>("cmdBack");
  auto* forward = rig.InHelp<QPushButton>("cmdForward");
  QVERIFY(Active(rig.Help()));
  QVERIFY2(!back->isEnabled() && !forward->isEnabled(), "nowhere to go yet");

  // A link to an outside address goes to the outside opener; nothing is loaded here.
  QVERIFY(ClickLink(browser, QStringLiteral("https://example.org/elsewhere")));
  QCOMPARE(rig.opened, QList<QUrl>{QUrl(QStringLiteral("https://example.org/elsewhere"))});
  QCOMPARE(FileOf(browser->source()), QStringLiteral("Vt2Mixer.htm"));
  QVERIFY2(!back->isEnabled(), "an outside link is no step in the help");
  QVERIFY2(browser->document()->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("https://example.org/pixel.png")))
               .isNull(),
           "an outside picture is not loaded");

  // A page of the help's folder opens here.
  QVERIFY(ClickLink(browser, QStringLiteral("two.htm")));
  QCOMPARE(FileOf(browser->source()), QStringLiteral("two.htm"));
  QCOMPARE(rig.Help()->windowTitle(), QStringLiteral("Fixture Help - Page Two"));
  QVERIFY(back->isEnabled() && !forward->isEnabled());

  // Alt+Left and Alt+Right, wherever the focus is; then the buttons.
  QTest::keyClick(rig.InHelp<QLineEdit>("txtFind"), Qt::Key_Left, Qt::AltModifier);
  QCOMPARE(FileOf(browser->source()), QStringLiteral("Vt2Mixer.htm"));
  QCOMPARE(rig.Help()->windowTitle(), kTitle);
  QVERIFY(!back->isEnabled() && forward->isEnabled());
  QTest::keyClick(browser, Qt::Key_Right, Qt::AltModifier);
  QCOMPARE(FileOf(browser->source()), QStringLiteral("two.htm"));
  back->click();
  QCOMPARE(FileOf(browser->source()), QStringLiteral("Vt2Mixer.htm"));
  forward->click();
  QCOMPARE(FileOf(browser->source()), QStringLiteral("two.htm"));
  QVERIFY(back->isEnabled() && !forward->isEnabled());

  // A link down the page stays on the page and is a step of its own.
  back->click();
  QVERIFY(ClickLink(browser, QStringLiteral("#keys")));
  QCOMPARE(browser->source().fragment(), QStringLiteral("keys"));
  QVERIFY(back->isEnabled() && !forward->isEnabled());
  QCOMPARE(rig.opened.size(), 1);
}

void TestHelpWindow::f1OpensAtTheSectionOfTheTypeTabShown() {
  HelpRig rig(QStringLiteral("/expert"));
  auto* typeTabs = rig.Find<QTabWidget>(QStringLiteral("SSTabType"));
  rig.Put(kSaveGame1, SaveWithRecord());
  auto helpAt = [&](QWidget* on) {
    QTest::keyClick(on, Qt::Key_F1);
    const QString section = rig.Browser()->source().fragment();
    rig.Help()->close();
    return section;
  };
  const struct {
    int tab;
    const char* section;
  } tabs[] = {{1, "cars"}, {2, "bonus"}, {4, "expert"}, {0, "tracks"}};
  for (const auto& t : tabs) {
    typeTabs->setCurrentIndex(t.tab);
    QCOMPARE(typeTabs->currentIndex(), t.tab);
    QCOMPARE(helpAt(typeTabs->tabBar()), QLatin1String(t.section));
  }
  rig.Put(kGameOptions, Block(kOptionsSize, 0));
  QCOMPARE(typeTabs->currentIndex(), 3);
  QCOMPARE(helpAt(typeTabs->tabBar()), QStringLiteral("texts"));

  // A find that failed, the reader turned to another page: F1 starts anew at its section.
  rig.window->mnuHlp_Click();
  auto* find = rig.InHelp<QLineEdit>("txtFind");
  find->setText(QStringLiteral("nowhere in the help"));
  QVERIFY(!rig.Help()->FindNext());
  QCOMPARE(rig.InHelp<QLabel>("lblFindResult")->text(), QStringLiteral("\"nowhere in the help\" was not found in the help."));
  QVERIFY(ClickLink(rig.Browser(), QStringLiteral("#keys")));
  rig.Help()->close();
  QCOMPARE(helpAt(typeTabs->tabBar()), QStringLiteral("texts"));
  QCOMPARE(rig.InHelp<QLabel>("lblFindResult")->text(), QString());
}

void TestHelpWindow::findGoesRoundAndSaysWhatIsNotThere() {
  HelpRig rig;
  rig.window->mnuHlp_Click();
  QVERIFY(Active(rig.Help()));
  QTextBrowser* browser = rig.Browser();
  auto* find = rig.InHelp<QLineEdit>("txtFind");
  auto* said = rig.InHelp<QLabel>("lblFindResult");
  auto paragraphOfSelection = [&] { return browser->textCursor().block().text(); };

  QTest::keyClick(browser, Qt::Key_F, Qt::ControlModifier);
  QCOMPARE(QApplication::focusWidget(), find);
  QTest::keyClicks(find, QStringLiteral("mixing"));
  QTest::keyClick(find, Qt::Key_Return);
  QCOMPARE(browser->textCursor().selectedText(), QStringLiteral("mixing"));
  QCOMPARE(paragraphOfSelection(), QStringLiteral("First mixing here."));
  QTest::keyClick(find, Qt::Key_F3);
  QCOMPARE(paragraphOfSelection(), QStringLiteral("Second mixing here."));
  rig.InHelp<QPushButton>("cmdFindNext")->click();
  QCOMPARE(paragraphOfSelection(), QStringLiteral("Third mixing here."));
  QVERIFY(said->text().isEmpty());
  // Past the last one: round to the first, and the window says so.
  QTest::keyClick(browser, Qt::Key_F3);
  QCOMPARE(paragraphOfSelection(), QStringLiteral("First mixing here."));
  QCOMPARE(said->text(), QStringLiteral("Went on from the top of the page."));
  // Backwards from the first: round to the last.
  QTest::keyClick(find, Qt::Key_F3, Qt::ShiftModifier);
  QCOMPARE(paragraphOfSelection(), QStringLiteral("Third mixing here."));
  QCOMPARE(said->text(), QStringLiteral("Went on from the end of the page."));

  // A word that is not there: said plainly, and the place found before stays.
  QTest::keyClick(browser, Qt::Key_F, Qt::ControlModifier);
  QCOMPARE(find->selectedText(), QStringLiteral("mixing"));
  QTest::keyClicks(find, QStringLiteral("zeppelin"));
  QTest::keyClick(find, Qt::Key_Return);
  QCOMPARE(said->text(), QStringLiteral("\"zeppelin\" was not found in the help."));
  QCOMPARE(paragraphOfSelection(), QStringLiteral("Third mixing here."));
  QCOMPARE(browser->textCursor().selectedText(), QStringLiteral("mixing"));
  QVERIFY2(rig.Help()->isVisible(), "Enter in the find field does not close the window");
}

void TestHelpWindow::oneWindowRaisedWhenAskedAgain() {
  HelpRig rig;
  rig.window->mnuHlp_Click();
  frmHelp* first = rig.Help();
  QVERIFY(Active(first));
  QVERIFY(ClickLink(rig.Browser(), QStringLiteral("two.htm")));
  // Asked again from the main window while open: the same window, turned to the section of the
  // place where F1 was pressed.
  rig.window->activateWindow();
  QVERIFY(Active(rig.window.get()));
  QTest::keyClick(rig.Find<QListWidget>("lstName", 14), Qt::Key_F1);
  QCOMPARE(rig.window->findChildren<frmHelp*>().size(), 1);
  QCOMPARE(rig.Help(), first);
  QVERIFY(Active(first));
  QCOMPARE(FileOf(rig.Browser()->source()), QStringLiteral("Vt2Mixer.htm"));
  QCOMPARE(rig.Browser()->source().fragment(), QStringLiteral("tracks"));
  // Closed and asked for again: the same window comes back.
  first->close();
  rig.Find<QAction>(QStringLiteral("mnuHlp"))->trigger();
  QCOMPARE(rig.window->findChildren<frmHelp*>().size(), 1);
  QVERIFY(first->isVisible());
}

void TestHelpWindow::missingDocumentNamesThePath() {
  HelpRig rig;
  const QString missing = rig.help.dir.filePath(QStringLiteral("nowhere/HELP/Vt2Mixer.htm"));
  rig.window->State().helpFilePath = missing;
  QTest::keyClick(rig.Find<QListWidget>("lstName", 14), Qt::Key_F1);
  frmHelp* help = rig.Help();
  QVERIFY(help != nullptr && help->isVisible());
  const QString text = rig.Browser()->toPlainText();
  QVERIFY2(text.contains(QStringLiteral("The help document was not found.")), qPrintable(text));
  QVERIFY2(text.contains(missing), qPrintable(text));
  QCOMPARE(help->windowTitle(), QStringLiteral("Help not found"));
  QVERIFY(!rig.InHelp<QPushButton>("cmdBack")->isEnabled() && !rig.InHelp<QPushButton>("cmdForward")->isEnabled());
  QVERIFY(rig.opened.isEmpty());

  // The document put in place: asked again, the window shows it.
  QDir().mkpath(QFileInfo(missing).path());
  QVERIFY(QFile::copy(rig.help.Contents(), missing));
  rig.window->mnuHlp_Click();
  QCOMPARE(help->windowTitle(), kTitle);
  QVERIFY(!rig.Browser()->toPlainText().contains(missing));
}

void TestHelpWindow::readsInLightAndDarkThemes_data() {
  QTest::addColumn<QPalette>("palette");
  QPalette dark;
  dark.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
  dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
  dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
  dark.setColor(QPalette::AlternateBase, QColor(0x33, 0x33, 0x33));
  dark.setColor(QPalette::Text, QColor(0xe8, 0xe8, 0xe8));
  dark.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
  dark.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xee));
  dark.setColor(QPalette::Mid, QColor(0x60, 0x60, 0x60));
  dark.setColor(QPalette::Link, QColor(0x00, 0x00, 0xff));  // as many dark palettes leave it: unreadable there
  const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
  QTest::newRow("light (Fusion)") << fusion->standardPalette();
  QTest::newRow("dark") << dark;
}

void TestHelpWindow::readsInLightAndDarkThemes() {
  // The program's own help document, whose page style was written for a light page.
  QFETCH(QPalette, palette);
  QVERIFY2(QFileInfo::exists(kRealDocument), qPrintable(kRealDocument));
  HelpRig rig;
  rig.window->State().helpFilePath = kRealDocument;
  rig.window->mnuHlp_Click();
  frmHelp* help = rig.Help();
  help->setPalette(palette);
  QCOMPARE(help->windowTitle(), QStringLiteral("Vt2 Save Mixer - Help"));
  const QColor text = palette.color(QPalette::Text);
  const QColor base = palette.color(QPalette::Base);

  // Every piece of text against what it stands on: the page, or a table cell's or a block's shade.
  int pieces = 0;
  QTextDocument* document = rig.Browser()->document();
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
    QColor ground = base;
    if (block.blockFormat().hasProperty(QTextFormat::BackgroundBrush)) ground = block.blockFormat().background().color();
    QTextCursor at(block);
    if (QTextTable* table = at.currentTable()) {
      const QTextCharFormat cell = table->cellAt(at).format();
      if (cell.hasProperty(QTextFormat::BackgroundBrush)) ground = cell.background().color();
    }
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat format = it.fragment().charFormat();
      if (it.fragment().text().trimmed().isEmpty()) continue;
      const QColor ink = format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color() : text;
      ++pieces;
      QVERIFY2(ContrastRatio(ink, ground) >= 4.5,
               qPrintable(QStringLiteral("\"%1\": %2 on %3").arg(it.fragment().text().left(40), ink.name(), ground.name())));
    }
  }
  QVERIFY2(pieces > 100, qPrintable(QString::number(pieces)));

  // Every link down the page leads to a place that is there.
  const QString html = QString::fromUtf8([] {
    QFile file(kRealDocument);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }());
  static const QRegularExpression link(QStringLiteral("href=\"#([^\"]+)\""));
  int links = 0;
  for (const QRegularExpressionMatch& m : link.globalMatch(html)) {
    ++links;
    QVERIFY2(html.contains(QStringLiteral("id=\"%1\"").arg(m.captured(1))) ||
                 html.contains(QStringLiteral("name=\"%1\"").arg(m.captured(1))),
             qPrintable(m.captured(1)));
  }
  QVERIFY(links > 10);
}

void TestHelpWindow::logsTheDocumentShownWhenAsked() {
  QVERIFY2(!lcHelp().isInfoEnabled(), "quiet unless asked for");
  HelpRig rig;
  QLoggingCategory::setFilterRules(QStringLiteral("vt2.help.info=true"));
  const QString shown = QFileInfo(rig.help.Contents()).absoluteFilePath();
  QTest::ignoreMessage(QtInfoMsg, qPrintable(QStringLiteral("Help document shown: ") + shown));
  rig.window->mnuHlp_Click();
  const QString missing = rig.help.dir.filePath(QStringLiteral("gone.htm"));
  rig.window->State().helpFilePath = missing;
  QTest::ignoreMessage(QtInfoMsg, qPrintable(QStringLiteral("Help document not found: ") + missing));
  rig.window->mnuHlp_Click();
  QLoggingCategory::setFilterRules(QString());
}

void TestHelpWindow::homePageOnlyWhereTheProgramHasOne_data() {
  QTest::addColumn<std::optional<QString>>("homePage");
  QTest::addColumn<QString>("expected");
  QTest::newRow("the build's (none by default)") << std::optional<QString>() << BuiltInHomePage();
  QTest::newRow("none") << std::optional<QString>(QString()) << QString();
  QTest::newRow("an address") << std::optional<QString>(QStringLiteral("https://vt2.example.net/"))
                              << QStringLiteral("https://vt2.example.net/");
}

void TestHelpWindow::homePageOnlyWhereTheProgramHasOne() {
  QFETCH(std::optional<QString>, homePage);
  QFETCH(QString, expected);
  HelpRig rig({}, homePage);
  const bool shown = !expected.isEmpty();
  QAction* entry = rig.Find<QAction>(QStringLiteral("mnuHomePage"));
  QCOMPARE(entry->text(), QStringLiteral("Visit Home..."));
  QCOMPARE(entry->isVisible(), shown);
  QCOMPARE(rig.Find<QAction>(QStringLiteral("mnuSep4"))->isVisible(), shown);
  QVERIFY2(rig.Find<QAction>(QStringLiteral("mnuSep5"))->isVisible(), "the separator above About stays");
  entry->trigger();
  QCOMPARE(rig.opened, shown ? QList<QUrl>{QUrl(expected)} : QList<QUrl>{});

  // The About text ends with the address, set apart by two blank lines; without one it ends
  // after "For more information look included help file."
  QString about;
  test::RunModal<frmAbout>([&] { rig.Find<QPushButton>(QStringLiteral("cmdAbout"))->click(); }, [&](frmAbout* w) {
    about = w->findChild<QPlainTextEdit*>(QStringLiteral("txtAbout"))->toPlainText();
    w->reject();
  });
  const QString ending = QStringLiteral("For more information look included help file.\n");
  QCOMPARE(about.endsWith(ending + (shown ? QStringLiteral("\n\n") + expected + u'\n' : QString())), true);
}

QTEST_MAIN(TestHelpWindow)
#include "test_help_window.moc"
