// The window's dialogs port on Qt's real dialogs, and the About window.
#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "ModalAction.h"
#include "app/Version.h"
#include "ui/port/QtDialogPort.h"
#include "ui/windows/AboutWindow.h"

using vt2::FileDialogRequest;
using vt2::FileFilter;
using vt2::Message;
using vt2::MsgAnswer;
using vt2::MsgButtons;
using vt2::MsgIcon;
using vt2::QtDialogPort;
using vt2::test::ClickCloseBox;
using vt2::test::ModalOutcome;
using vt2::test::RunModal;

namespace {

// The Open dialog's filters of a save game slot, in the program's order.
const QList<FileFilter> kLoadFilters = {
    {"Registry files (*.reg)", "*.reg"},
    {"Binary files (*.bin)", "*.bin"},
    {"Save Game Cache (Configuration Data)", "Configuration Data"},
    {"All supported (*.reg;*.bin;Configuration Data)", "*.reg;*.bin;Configuration Data"},
    {"All files (*.*)", "*.*"},
};

// The converted pattern is anchored at both ends, so the whole name has to fit: "*.bin" takes
// "save.bin" but not "save.bin.txt". A "?" stands for exactly one character, which is how
// "Configuration?Data" accepts the blank in "Configuration Data".
bool QtPatternMatches(const QString& pattern, const QString& name) {
  return QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern)).match(name).hasMatch();
}

}  // namespace

// Qt Test runs the private slots one by one in the order declared here. The class has no fields,
// and each test that needs a port builds its own, so nothing set on one port reaches the next
// test. The override cursor belongs to the whole application, though, and a test that changes it
// has to leave it cleared.
class TestMainDialogs : public QObject {
  Q_OBJECT

 private slots:
  void displayTextUsesLineFeeds();
  void nameFiltersKeepOrderAndMatchTheProgramsPatterns();
  void proposalsSplitIntoFolderAndName();
  void messageBoxes();
  void openDialogShowsFiltersAndRemembersTheChoice();
  void saveDialogProposesFolderAndCancels();
  void colourChooserConvertsBgr();
  void busyPointerNestsAndPausesForDialogs();
  void aboutWindow();
};

// Each CR LF becomes one LF, including the one at the very end, and text without line breaks comes
// back unchanged.
void TestMainDialogs::displayTextUsesLineFeeds() {
  QCOMPARE(vt2::ToDisplayText("Are you sure?\r\nThis will erase current Mixed data!\r\n"),
           QStringLiteral("Are you sure?\nThis will erase current Mixed data!\n"));
  QCOMPARE(vt2::ToDisplayText("one line"), QStringLiteral("one line"));
}

// Checks the filter strings twice: first as exact text, then by taking them apart the way Qt does
// and trying file names on them. The label stays whole, and a second pair of brackets carries the
// patterns for Qt: semicolons become blanks, a blank inside a pattern becomes "?", and "*.*"
// becomes "*" so that names without a dot, such as README, are listed too.
void TestMainDialogs::nameFiltersKeepOrderAndMatchTheProgramsPatterns() {
  const QStringList filters = vt2::QtNameFilters(kLoadFilters);
  QCOMPARE(filters, QStringList({
                        "Registry files (*.reg) (*.reg)",
                        "Binary files (*.bin) (*.bin)",
                        "Save Game Cache (Configuration Data) (Configuration?Data)",
                        "All supported (*.reg;*.bin;Configuration Data) (*.reg *.bin Configuration?Data)",
                        "All files (*.*) (*)",
                    }));
  // Qt takes the patterns from the last brackets and splits them at blanks.
  struct Case {
    int filter;  // 1-based
    const char* name;
    bool shown;
  };
  const Case cases[] = {
      {3, "Configuration Data", true}, {3, "Configuration", false}, {4, "Configuration Data", true},
      {4, "save.bin", true},           {4, "save.txt", false},      {5, "README", true},
      {5, "save.bin", true},           {1, "save.reg", true},       {1, "save.bin", false},
  };
  for (const Case& c : cases) {
    const QString filter = filters.at(c.filter - 1);
    // The search starts from the end because the label can hold brackets of its own. For filter 4
    // this leaves "*.reg *.bin Configuration?Data"; chopped(1) drops the closing bracket.
    const QString inBrackets = filter.mid(filter.lastIndexOf('(') + 1).chopped(1);
    bool shown = false;
    // One fitting pattern is enough. The split shows why the blank had to go: "Configuration Data"
    // would fall apart into two patterns, and filter 3 would then list a file called
    // "Configuration", which the table rules out.
    for (const QString& pattern : inBrackets.split(' ', Qt::SkipEmptyParts)) shown |= QtPatternMatches(pattern, c.name);
    QVERIFY2(shown == c.shown, qPrintable(QStringLiteral("filter %1, file %2").arg(c.filter).arg(c.name)));
  }
}

// A last part with wildcards is a filter and not a name, so it is dropped and only the folder
// stays. Backslashes come out as forward slashes, a file directly under the root keeps "/" as its
// folder, and a bare name or an empty proposal gives an empty folder.
void TestMainDialogs::proposalsSplitIntoFolderAndName() {
  struct Case {
    const char* proposal;
    const char* folder;
    const char* name;
  };
  const Case cases[] = {
      {"C:\\Games\\Vt2\\*.reg;*.bin;Configuration Data", "C:/Games/Vt2", ""},
      {"/opt/vt2/*.bin", "/opt/vt2", ""},
      {"/home/me/saves/friend.bin", "/home/me/saves", "friend.bin"},
      {"/Configuration Data", "/", "Configuration Data"},
      {"friend.reg", "", "friend.reg"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    const vt2::FileProposal split = vt2::SplitFileProposal(QString::fromLatin1(c.proposal));
    QVERIFY2(split.folder == c.folder, c.proposal);
    QVERIFY2(split.name == c.name, c.proposal);
  }
}

// Each row gives a message, the look the box must have, a way to answer it and the answer the port
// must return.
void TestMainDialogs::messageBoxes() {
  struct Case {
    const char* what;
    Message message;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton;
    std::function<void(QMessageBox*)> answer;
    MsgAnswer expected;
  };
  // The key is captured by value because the returned function runs long after this call has
  // ended.
  const auto press = [](int key) { return [key](QMessageBox* box) { QTest::keyClick(box, Qt::Key(key)); }; };
  const auto click = [](QMessageBox::StandardButton which) {
    return [which](QMessageBox* box) { box->button(which)->click(); };
  };
  // The rows pair defaults and keys so that the answers differ: Enter gives Cancel where Cancel is
  // the default, and Escape gives Cancel although OK is the default. With OK as the only button,
  // Escape counts as OK.
  const Case cases[] = {
      {"question, Enter takes the Cancel default",
       {"CLEAR RECORDS", "Are you sure?\r\nSecond line", MsgIcon::Question, MsgButtons::OkCancel, MsgAnswer::Cancel},
       QMessageBox::Question, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel, press(Qt::Key_Return),
       MsgAnswer::Cancel},
      {"warning, Escape cancels",
       {"WARNING", "Text", MsgIcon::Exclamation, MsgButtons::OkCancel, MsgAnswer::Ok}, QMessageBox::Warning,
       QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok, press(Qt::Key_Escape), MsgAnswer::Cancel},
      {"information, OK clicked",
       {"Auto Mix WARNING", "Text", MsgIcon::Information, MsgButtons::OkCancel, MsgAnswer::Ok},
       QMessageBox::Information, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok, click(QMessageBox::Ok),
       MsgAnswer::Ok},
      {"error with OK only, Escape is OK",
       {"ERROR", "ERROR no. 53", MsgIcon::Critical, MsgButtons::Ok, MsgAnswer::Ok}, QMessageBox::Critical,
       QMessageBox::Ok, QMessageBox::Ok, press(Qt::Key_Escape), MsgAnswer::Ok},
      {"no title: the program's",
       {"", "Range from: 1 to: 13", MsgIcon::None, MsgButtons::Ok, MsgAnswer::Ok}, QMessageBox::NoIcon,
       QMessageBox::Ok, QMessageBox::Ok, press(Qt::Key_Return), MsgAnswer::Ok},
  };
  QWidget parent;
  QtDialogPort port(&parent);
  for (const Case& c : cases) {
    // Starts as Ok, so the rows that expect Cancel pass only if Show() really returned it.
    MsgAnswer answer = MsgAnswer::Ok;
    // Show() does not return until the box is closed, so the checks and the answer run from the
    // second function while the box is open. A failed QVERIFY2 there leaves only that function,
    // before c.answer is reached.
    const ModalOutcome shown = RunModal<QMessageBox>([&] { answer = port.Show(c.message); }, [&](QMessageBox* box) {
      const QString title = c.message.title.isEmpty() ? QStringLiteral("Vt2 Save Mixer") : c.message.title;
      QVERIFY2(box->windowTitle() == title, c.what);
      QVERIFY2(box->text() == vt2::ToDisplayText(c.message.text), c.what);
      QVERIFY2(!box->text().contains('\r'), c.what);
      QVERIFY2(box->icon() == c.icon, c.what);
      QVERIFY2(box->standardButtons() == c.buttons, c.what);
      QVERIFY2(box->defaultButton() == box->button(c.defaultButton), c.what);
      c.answer(box);
    });
    QVERIFY2(answer == c.expected, c.what);
    QVERIFY2(shown.closedByAct, c.what);  // the key or click itself ended the box
  }
}

void TestMainDialogs::openDialogShowsFiltersAndRemembersTheChoice() {
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  // The file must exist on disk: canonicalFilePath() gives an empty string for a missing file, and
  // the comparison at the end relies on it.
  const QString cache = dir.filePath("Configuration Data");
  QFile file(cache);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.close();

  QtDialogPort port;
  // Filter 4 is preselected, counted from 1. The proposal ends in wildcards, so it supplies only
  // the starting folder.
  const FileDialogRequest request{"Select Veltrane \"save game data\" file to LOAD", kLoadFilters, 4,
                                  dir.path() + "/*.reg;*.bin;Configuration Data"};
  vt2::FileDialogResult result;
  RunModal<QFileDialog>([&] { result = port.ChooseOpenFile(request); }, [&](QFileDialog* dialog) {
    QCOMPARE(dialog->windowTitle(), request.title);
    QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptOpen);
    QCOMPARE(dialog->nameFilters(), vt2::QtNameFilters(kLoadFilters));
    // The user sees the filters as the program words them.
    QCOMPARE(dialog->selectedNameFilter(), QStringLiteral("All supported (*.reg;*.bin;Configuration Data)"));
    // This option hides the last pair of brackets, so the selected filter reads as its label alone
    // while nameFilters() still returns the full strings.
    QVERIFY(dialog->testOption(QFileDialog::HideNameFilterDetails));
    // Both sides are made canonical because the temporary folder may be reached through a symbolic
    // link.
    QCOMPARE(QFileInfo(dialog->directory().path()).canonicalFilePath(), QFileInfo(dir.path()).canonicalFilePath());
    // The user takes the cache file under "Save Game Cache". The dialog puts the focus into its
    // name box once its window is active, and QFileDialog::selectFile() leaves a focused name box
    // alone; so wait for the window, as a user would, and enter the name into the box itself.
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(name != nullptr);
    QVERIFY(name->hasFocus());
    dialog->selectNameFilter(vt2::QtNameFilters(kLoadFilters).at(2));
    name->setText(QFileInfo(cache).fileName());
    // accept() is virtual, so the call through QDialog still runs QFileDialog's own handling of
    // the entered name.
    static_cast<QDialog*>(dialog)->accept();  // QFileDialog's own accept() is protected
  });
  QVERIFY(result.accepted);
  QCOMPARE(QFileInfo(result.fileName).canonicalFilePath(), QFileInfo(cache).canonicalFilePath());
  // The list's at(2) is filter 3 when counted from 1. It differs from the 4 in the request, so the
  // index must come from the dialog's state at closing.
  QCOMPARE(result.filterIndex, 3);
}

void TestMainDialogs::saveDialogProposesFolderAndCancels() {
  QTemporaryDir dir;
  const QList<FileFilter> filters = {{"Registry files (*.reg)", "*.reg"},
                                     {"Binary files (*.bin)", "*.bin"},
                                     {"All files (*.*)", "*.*"}};
  QtDialogPort port;
  const FileDialogRequest request{"SAVE Veltrane \"save game data\" to file", filters, 2, dir.filePath("mine.bin")};
  // Starts as accepted, so the final check passes only if the cancelled dialog overwrote it.
  vt2::FileDialogResult result{true, {}, 0};
  const ModalOutcome shown = RunModal<QFileDialog>([&] { result = port.ChooseSaveFile(request); }, [&](QFileDialog* dialog) {
    QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
    QVERIFY2(!dialog->testOption(QFileDialog::DontConfirmOverwrite), "Save asks before replacing a file");
    QCOMPARE(dialog->selectedNameFilter(), QStringLiteral("Binary files (*.bin)"));
    QCOMPARE(QFileInfo(dialog->directory().path()).canonicalFilePath(), QFileInfo(dir.path()).canonicalFilePath());
    // Unlike the Open case, the proposal ends in a plain name, which has to appear as the selected
    // file. value(0) gives an empty string if the list is empty, so the comparison fails cleanly.
    QCOMPARE(QFileInfo(dialog->selectedFiles().value(0)).fileName(), QStringLiteral("mine.bin"));
    dialog->reject();
  });
  QVERIFY(shown.closedByAct);
  QVERIFY(!result.accepted);
}

// The port's colours hold red in the lowest byte, so both directions are checked with three
// different bytes; a swapped red and blue would show at once. The choice FF, 80, 01 comes back as
// 0x0180FF.
void TestMainDialogs::colourChooserConvertsBgr() {
  QtDialogPort port;
  std::optional<std::uint32_t> chosen;
  RunModal<QColorDialog>([&] { chosen = port.ChooseColour("Player 1", 0x332211); }, [](QColorDialog* dialog) {
    QCOMPARE(dialog->currentColor(), QColor(0x11, 0x22, 0x33));  // 0x00BBGGRR 0x332211
    dialog->setCurrentColor(QColor(0xFF, 0x80, 0x01));
    dialog->accept();
  });
  QCOMPARE(chosen, std::optional<std::uint32_t>(0x0180FF));
  // chosen still holds the first colour here, so an empty value afterwards can only come from the
  // cancelled call.
  const ModalOutcome cancelled = RunModal<QColorDialog>([&] { chosen = port.ChooseColour("Player 1", 0x332211); },
                                                        [](QColorDialog* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
  QVERIFY(cancelled.closedByAct);
  QCOMPARE(chosen, std::optional<std::uint32_t>());
}

void TestMainDialogs::busyPointerNestsAndPausesForDialogs() {
  auto cursorShape = [] {
    const QCursor* cursor = QApplication::overrideCursor();
    // -1 means that no override is set; 0 would not do, as it is Qt::ArrowCursor.
    return cursor == nullptr ? -1 : int(cursor->shape());
  };
  QCOMPARE(cursorShape(), -1);
  {
    QtDialogPort port;
    port.SetBusy(false);  // a stray "off" does not unbalance anything
    QCOMPARE(cursorShape(), -1);
    port.SetBusy(true);
    QCOMPARE(cursorShape(), int(Qt::WaitCursor));
    // Two calls on and one off leave the pointer busy, so the calls are counted and not just
    // switched.
    port.SetBusy(true);
    port.SetBusy(false);
    QCOMPARE(cursorShape(), int(Qt::WaitCursor));

    // 0 is neither of the values compared below, so the check also fails if the box was never
    // reached.
    int shapeWhileShown = 0;
    RunModal<QMessageBox>(
        [&] { port.Show(Message{"ERROR", "File not found!", MsgIcon::Information, MsgButtons::Ok, MsgAnswer::Ok}); },
        [&](QMessageBox* box) {
          shapeWhileShown = cursorShape();
          box->button(QMessageBox::Ok)->click();
        });
    QCOMPARE(shapeWhileShown, -1);
    QCOMPARE(cursorShape(), int(Qt::WaitCursor));
    // One call is still open after the dialog, so a single "off" must clear the pointer; the pause
    // has to restore the count as it was.
    port.SetBusy(false);
    QCOMPARE(cursorShape(), -1);
    port.SetBusy(true);  // left on: the port gives the pointer back when it goes
  }
  QCOMPARE(cursorShape(), -1);
}

void TestMainDialogs::aboutWindow() {
  // With a home page: 16 lines, each ended by CR LF, the last the address.
  const QString home = QStringLiteral("https://vt2.example.net/");
  // The text ends in CR LF, so the split yields an empty part after the 16 lines, 17 in all.
  const QStringList lines = vt2::AboutText(home).split("\r\n");
  QCOMPARE(lines.size(), 17);
  QCOMPARE(lines.last(), QString());
  QCOMPARE(lines[0], QStringLiteral("This program pretend to be Veltrane save game editor."));
  QCOMPARE(lines[4], QStringLiteral("WARNING: IF YOU ARE NOT SURE WHAT YOU DOING, BETTER LEAVE EXPERT TAB WITHOUT ANY "
                                    "CHANGES. YOU HAS BEEN WARNED!"));
  QCOMPARE(lines[6], QStringLiteral("Why Mixer?"));
  QCOMPARE(lines[12], QStringLiteral("For more information look included help file."));
  // The indexes count from 0, while the failure message gives the line number from 1.
  for (int empty : {3, 5, 8, 11, 13, 14}) QVERIFY2(lines[empty].isEmpty(), qPrintable(QString::number(empty + 1)));
  QCOMPARE(lines[15], home);
  // Without one: the first 13 lines, no address and no blank lines after them.
  const QStringList without = vt2::AboutText(QString()).split("\r\n");
  QCOMPARE(without, lines.mid(0, 13) + QStringList{QString()});
  // The window shows the build's own (none unless the build names one).
  const QString text = vt2::AboutText();

  QWidget owner;
  owner.setWindowIcon(vt2::Vt2Icon());
  vt2::frmAbout about(&owner);
  QCOMPARE(about.windowTitle(), QStringLiteral("About Vt2 Save Mixer v0.0.291"));
  // Equal cache keys mean that the window shows its owner's icon and not another one of the same
  // look.
  QCOMPARE(about.windowIcon().cacheKey(), owner.windowIcon().cacheKey());
  QVERIFY(about.findChild<QLabel*>("lblAbout")->text().startsWith("Vt2 Save Mixer v0.0.291"));
  auto* body = about.findChild<QPlainTextEdit*>("txtAbout");
  // The text box returns its lines with LF only. The replacement works on a copy because replace()
  // changes the string in place.
  QCOMPARE(body->toPlainText(), QString(text).replace("\r\n", "\n"));
  QVERIFY(body->isReadOnly());
  const QPixmap logo = about.findChild<QLabel*>("picVt2SaveMixer")->pixmap();
  QCOMPARE(logo.size(), QSize(250, 210));
  QCOMPARE(about.findChild<QPushButton*>("cmdClose")->text(), QStringLiteral("&Close"));

  // Escape, the Close button and the close box each end the window.
  const struct {
    const char* how;
    std::function<void(QWidget*)> close;
  } ways[] = {
      {"Escape", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); }},
      {"Close", [](QWidget* w) { w->findChild<QPushButton*>("cmdClose")->click(); }},
      {"close box", [](QWidget* w) { ClickCloseBox(w); }},
  };
  // The same window object is run three times, so closing it may only hide it, and it must be able
  // to open again.
  for (const auto& way : ways) {
    const ModalOutcome shown = RunModal<vt2::frmAbout>([&] { about.exec(); }, [&](vt2::frmAbout* w) { way.close(w); });
    QVERIFY2(!about.isVisible(), way.how);
    QVERIFY2(shown.closedByAct, way.how);
  }
}

// Supplies main() with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestMainDialogs)
#include "test_main_dialogs.moc"
