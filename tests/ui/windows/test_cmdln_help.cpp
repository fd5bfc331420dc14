// The command-line help window: its look, its keys, its resizing rules, and both uses (command
// line help and ASCII table help) opened modally.
#include <QApplication>
#include <QFontInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextCursor>
#include <QtTest>
#include <functional>

#include "ModalAction.h"
#include "app/CommandLine.h"
#include "texts/TextLines.h"
#include "ui/windows/CmdLnHelpWindow.h"

using namespace vt2;

namespace {

QPlainTextEdit* Text(QWidget* w) { return w->findChild<QPlainTextEdit*>(QStringLiteral("txtCmdLnHlp")); }
QPushButton* OK(QWidget* w) { return w->findChild<QPushButton*>(QStringLiteral("cmdOK")); }

// characterCount() includes the block separator that ends every document, so the last cursor
// position is one less: "a\nb" counts 4 characters and is fully selected from 0 to 3. An empty
// document counts 1 and passes with no selection at all.
bool AllSelected(QPlainTextEdit* text) {
  const QTextCursor cursor = text->textCursor();
  return cursor.selectionStart() == 0 && cursor.selectionEnd() == text->document()->characterCount() - 1;
}

// Runs `inspect` on the modal window that `open` shows, then presses Escape on its OK button;
// tells whether Escape closed it.
bool EscapeCloses(const std::function<void()>& open, const std::function<void(QWidget*)>& inspect) {
  // A failed check inside `inspect` returns from that function only, so the Escape press still
  // follows and the modal window is not left waiting. If there is no OK button, the key goes to
  // the window itself.
  return test::RunModal(open, [&](QWidget* modal) {
           inspect(modal);
           QTest::keyClick(OK(modal) ? static_cast<QWidget*>(OK(modal)) : modal, Qt::Key_Escape);
         }).closedByAct;
}

}  // namespace

class TestCmdLnHelp : public QObject {
  Q_OBJECT

 private slots:
  void showsTheHelpTextInAFixedFont();
  void escClosesAsOkFromAnyControl();
  void ctrlASelectsAllTextFromAnyControl();
  void resizingFollowsTheWindowWithMinimumSizes();
  void opensModallyForBothHelps();
  void defaultSizeShowsTheLongestLineWhole();
};

void TestCmdLnHelp::showsTheHelpTextInAFixedFont() {
  frmCmdLnHlp window;
  QCOMPARE(window.objectName(), QStringLiteral("frmCmdLnHlp"));
  QCOMPARE(window.windowTitle(), QStringLiteral("Vt2 Save Mixer Command Line Parameters"));
  QVERIFY(window.windowFlags() & Qt::WindowMaximizeButtonHint);
  QVERIFY(!(window.windowFlags() & Qt::WindowMinimizeButtonHint));
  // 9135 x 6765 twips, wider only where the font needs it for the longest line.
  QCOMPARE(window.height(), 451);
  // At 15 twips to the pixel, 9135 x 6765 twips are 609 x 451 pixels. The height is exact, the
  // width only a lower bound.
  QVERIFY(window.width() >= 609);

  QPlainTextEdit* text = Text(&window);
  QVERIFY(text);
  QVERIFY(text->isReadOnly());
  QVERIFY(QFontInfo(text->font()).fixedPitch());
  const QString shown = text->toPlainText();
  QVERIFY(!shown.contains(u'\r'));
  // The source text ends its lines with CR LF and the text box gives back plain LF, so both are
  // split into lists of lines before they are compared.
  QCOMPARE(shown.split(u'\n'), CommandLineHelpText().split(QStringLiteral("\r\n")));
  QCOMPARE(OK(&window)->text(), QStringLiteral("&OK"));

  // A second text on the same window must replace both the caption and the old text, and its CR LF
  // must again show as a single line break.
  window.SetHelp(QStringLiteral("Caption"), QStringLiteral("a\r\nb"));
  QCOMPARE(window.windowTitle(), QStringLiteral("Caption"));
  QCOMPARE(text->toPlainText(), QStringLiteral("a\nb"));
}

void TestCmdLnHelp::escClosesAsOkFromAnyControl() {
  // Each control gets a window of its own, because Escape closes the window it is tried on.
  for (const char* focus : {"txtCmdLnHlp", "cmdOK"}) {
    frmCmdLnHlp window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QWidget* control = window.findChild<QWidget*>(QString::fromLatin1(focus));
    control->setFocus();
    QTest::keyClick(control, Qt::Key_Escape);
    QVERIFY2(!window.isVisible(), focus);
    // QDialog by itself answers Escape with Rejected, so the result, and not just the closing,
    // shows that the window handles the key on its own.
    QVERIFY2(window.result() == QDialog::Accepted, focus);  // as the OK button, not a cancel
  }
}

void TestCmdLnHelp::ctrlASelectsAllTextFromAnyControl() {
  for (const char* focus : {"cmdOK", "txtCmdLnHlp"}) {
    frmCmdLnHlp window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QPlainTextEdit* text = Text(&window);
    QWidget* control = window.findChild<QWidget*>(QString::fromLatin1(focus));
    control->setFocus();
    // Moving the cursor to the end clears any selection, so whatever is selected afterwards comes
    // from Ctrl+A.
    text->moveCursor(QTextCursor::End);
    QTest::keyClick(control, Qt::Key_A, Qt::ControlModifier);
    // Ctrl+A must also move the focus into the text box. This matters for the round that starts on
    // the OK button.
    QVERIFY2(text->hasFocus(), focus);
    QVERIFY2(AllSelected(text), focus);
    QVERIFY2(window.isVisible(), focus);
  }
  // A plain "a" is not the key: nothing happens to the selection.
  frmCmdLnHlp window;
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  // The plain key is sent to the button, where a handler that overlooked the Ctrl modifier would
  // show itself by moving the focus or selecting text.
  OK(&window)->setFocus();
  QTest::keyClick(OK(&window), Qt::Key_A);
  QVERIFY(OK(&window)->hasFocus());
  QVERIFY(!Text(&window)->textCursor().hasSelection());
}

void TestCmdLnHelp::resizingFollowsTheWindowWithMinimumSizes() {
  frmCmdLnHlp window;
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QPlainTextEdit* text = Text(&window);
  QPushButton* ok = OK(&window);

  // Large: the text box fills the window but for a margin, the button sits centred below it.
  window.resize(1000, 700);
  QCOMPARE(window.size(), QSize(1000, 700));
  // For 1000 x 700 the text box is 984 x 667 pixels, and the button starts at 672, which leaves it
  // 28 pixels up to the lower edge.
  QCOMPARE(text->width(), 1000 - 16);
  QCOMPARE(text->height(), 700 - 33);
  // QRect::center() works in whole pixels, so a centred button may come out one pixel to either
  // side of 500.
  QVERIFY(qAbs(ok->geometry().center().x() - 500) <= 1);
  QCOMPARE(ok->y(), 700 - 28);
  QVERIFY(text->geometry().bottom() < ok->y());
  QVERIFY(ok->geometry().bottom() < 700);

  // Tiny: the window stops at its minimum, and the controls at theirs.
  window.resize(10, 10);
  // 1515 / 15 - 30 is 71 pixels, a lower bound and not the exact minimum height, unlike the sizes
  // of the controls below.
  QVERIFY(window.height() >= 1515 / 15 - 30);
  // The smallest text box is 92 x 38 pixels. It keeps that size however little room the window was
  // asked to have.
  QCOMPARE(text->width(), 1380 / 15);
  QCOMPARE(text->height(), 570 / 15);
  // 85 / 15 is 5.67, so the position is rounded to 6 and not cut to 5; 705 / 15 is exactly 47.
  QCOMPARE(ok->x(), 6);   // 85 twips
  QCOMPARE(ok->y(), 47);  // 705 twips
}

void TestCmdLnHelp::opensModallyForBothHelps() {
  QWidget owner;
  // The icon's pixels don't matter. It only has to exist, so that the check for a non-null icon on
  // the help window has an owner's icon behind it.
  owner.setWindowIcon(QIcon(QPixmap(16, 16)));
  owner.show();
  QVERIFY(EscapeCloses([&] { frmCmdLnHlp::ShowCommandLineHelp(&owner); },
                  [](QWidget* modal) {
                    QCOMPARE(modal->objectName(), QStringLiteral("frmCmdLnHlp"));
                    QVERIFY(modal->isModal());
                    QCOMPARE(modal->windowTitle(), kCommandLineHelpCaption);
                    QVERIFY(Text(modal)->toPlainText().startsWith(
                        QStringLiteral("Command line parameters: (parameters marked with #")));
                    QVERIFY(!modal->windowIcon().isNull());
                  }));

  QVERIFY(EscapeCloses([&] { frmCmdLnHlp::ShowAsciiHelp(&owner); },
                  [](QWidget* modal) {
                    QCOMPARE(modal->windowTitle(),
                             QStringLiteral("ASCII Table for Vt2  (When entering text or name - Press F2 to bring this help)"));
                    const QString shown = Text(modal)->toPlainText();
                    QVERIFY(!shown.contains(u'\r'));
                    const QStringList lines = shown.split(u'\n');
                    // A line break at the very end of the text would count as one more, empty
                    // line, so this also pins down how the table ends.
                    QCOMPARE(lines.size(), 100);
                    QCOMPARE(lines.first(), QStringLiteral("ASCII non displayed as characters (code from 0 to 31)"));
                  }));
}

void TestCmdLnHelp::defaultSizeShowsTheLongestLineWhole() {
  // Run at 100% and, by ctest, on screens at 200% (scaled, and with fonts of 192 dots per inch).
  const std::string_view ascii = AsciiTableHelpText();
  // A string_view need not end in a zero byte, so the length is passed along with the pointer.
  // Both texts are tried because the window has to fit the longest line of whichever one it is
  // given.
  for (const QString& help : {CommandLineHelpText(), QString::fromUtf8(ascii.data(), qsizetype(ascii.size()))}) {
    frmCmdLnHlp window;
    window.SetHelp(QStringLiteral("Help"), help);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QPlainTextEdit* text = Text(&window);
    // A maximum of 0 means there is nothing to scroll to, which holds even if the bar were hidden
    // for some other reason. The visibility is checked separately.
    QCOMPARE(text->horizontalScrollBar()->maximum(), 0);
    QVERIFY2(!text->horizontalScrollBar()->isVisible(),
             qPrintable(QStringLiteral("window %1 px wide, text box %2 px").arg(window.width()).arg(text->width())));
    // The frame is measured, borders included, because a window widened for its text must still
    // fit on the screen.
    QVERIFY(window.frameGeometry().width() <= window.screen()->availableGeometry().width());
  }
}

QTEST_MAIN(TestCmdLnHelp)
#include "test_cmdln_help.moc"
