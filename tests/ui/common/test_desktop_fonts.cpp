// Lists, text lines and fields follow the desktop's font size (and keep a fixed-pitch family where
// their texts line up in columns), and each is high enough for its font, in every window that has
// them.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QFontMetrics>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QtTest>
#include <functional>
#include <memory>

#include "../../app/FakeDialogPort.h"
#include "PinnedFonts.h"
#include "app/AppState.h"
#include "ui/fields/KeyPadWindow.h"
#include "ui/pages/ExpertTab.h"
#include "ui/pages/TextsTab.h"
#include "ui/pages/TracksTab.h"
#include "ui/windows/CmdLnHelpWindow.h"
#include "ui/windows/EditEntryWindow.h"
#include "ui/windows/EditTextWindow.h"

using namespace vt2;

namespace {

// What the makers hand to a window's constructor. Both tests declare it before the window, so it
// is destroyed after the window and anything the window still refers to here is alive until then.
struct Surroundings {
  AppState state;
  test::FakeDialogPort port;
};

// A window or page made for the test, shown, with the control to look at.
using Maker = std::function<QWidget*(Surroundings&)>;

// The record cases look for `lstName_0` and `lstTime_0` in this tab. It has no parent: the test
// that calls the maker takes ownership.
QWidget* ShownTracksTab(Surroundings& s) {
  auto* tab = new TracksTab(s.state, s.port);
  tab->NameList(0);  // the first page's lists
  return tab;
}

}  // namespace

// Lets a Maker travel through a QVariant, which `addColumn<Maker>` and `QFETCH` need. The macro
// has to stand outside any namespace.
Q_DECLARE_METATYPE(Maker)

class TestDesktopFonts : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs this once before the other slots, and a failure here skips them all: sizes and
  // pitches measured with other fonts would mean nothing.
  void initTestCase();
  void textFollowsTheDesktopSize_data();
  void textFollowsTheDesktopSize();
  void windowsGrowToTheirCaptions_data();
  void windowsGrowToTheirCaptions();
};

void TestDesktopFonts::initTestCase() {
  // Both checks return a description of what differs, so an empty string is the good result and
  // any other becomes the failure message.
  const QString differ = test::PinnedFontsDiffer();
  QVERIFY2(differ.isEmpty(), qPrintable(differ));
  QCoreApplication::processEvents();  // a platform theme's settings arrive with the first events
  const QString theme = test::PinnedThemeDiffers();
  QVERIFY2(theme.isEmpty(), qPrintable(theme));
}

// Crosses 11 controls with 3 sizes, giving 33 rows with names such as "record names, 8 pt".
void TestDesktopFonts::textFollowsTheDesktopSize_data() {
  QTest::addColumn<Maker>("make");
  QTest::addColumn<QString>("control");
  QTest::addColumn<bool>("fixedPitch");
  QTest::addColumn<qreal>("points");
  // Each maker is stored as a Maker first, because a value streamed into a row must have exactly
  // the column's type; a bare lambda would not do.
  const Maker tracks = ShownTracksTab;
  const Maker texts = [](Surroundings& s) -> QWidget* { return new TextsTab(s.state, s.port); };
  const Maker editor = [](Surroundings& s) -> QWidget* { return new frmEditText(s.state, s.port); };
  const Maker keyPad = [](Surroundings& s) -> QWidget* { return new frmKeyPad(s.port); };
  const Maker help = [](Surroundings&) -> QWidget* { return new frmCmdLnHlp; };
  const Maker recordEditor = [](Surroundings& s) -> QWidget* {
    return new frmEditEntry(WorkingRecord{"ABC", {}}, 5, false, false, s.port);
  };
  const Maker expert = [](Surroundings& s) -> QWidget* { return new ExpertTab(s.state, s.port); };
  struct Case {
    const char* where;
    Maker make;
    const char* control;
    bool fixedPitch;
  };
  // The one-line editor appears with both kinds of font, so making all of its fields fixed-pitch,
  // or none, fails a row.
  const Case cases[] = {
      {"record names", tracks, "lstName_0", true},   {"record times", tracks, "lstTime_0", true},
      {"text line", texts, "txtSMS_1", true},        {"long text line", texts, "txtSMS_4", true},
      {"editor Current", editor, "txtEdit_0", false}, {"editor In Edit", editor, "txtEdit_2", true},
      {"editor Output", editor, "txtEdit_1", false},  {"key pad output", keyPad, "txtOut", true},
      {"command-line help", help, "txtCmdLnHlp", true}, {"record editor name", recordEditor, "txtName", true},
      {"binary editor characters", expert, "txtAscii", true},
  };
  for (const qreal points : {8.0, 11.0, 14.0}) {
    for (const Case& c : cases)
      QTest::newRow(QByteArray(c.where) + ", " + QByteArray::number(points) + " pt")
          << c.make << QString::fromLatin1(c.control) << c.fixedPitch << points;
  }
}

void TestDesktopFonts::textFollowsTheDesktopSize() {
  QFETCH(Maker, make);
  QFETCH(QString, control);
  QFETCH(bool, fixedPitch);
  QFETCH(qreal, points);
  // Set before the window is made, so that whatever the window measures while it is being built is
  // measured at this size.
  test::ScopedFontSize fontSize(points);
  Surroundings surroundings;
  std::unique_ptr<QWidget> window(make(surroundings));
  window->show();
  QVERIFY(QTest::qWaitForWindowExposed(window.get()));
  QWidget* shown = window->findChild<QWidget*>(control);
  QVERIFY2(shown != nullptr, qPrintable(control));

  // A font set in pixels reports -1 here, so a control with a hard-coded pixel size fails at every
  // size.
  QCOMPARE(shown->font().pointSizeF(), points);
  // Fixed pitch as the columns see it: a narrow and a wide letter take the same room.
  const QFontMetrics metrics(shown->font());
  // Works in both directions: a proportional field that turns fixed-pitch fails just as a column
  // field that loses its fixed pitch does.
  QCOMPARE(metrics.horizontalAdvance(QStringLiteral("iiiii")) == metrics.horizontalAdvance(QStringLiteral("WWWWW")),
           fixedPitch);
  // High enough for its font: a field for its text, a list for each row.
  const int fontHeight = shown->fontMetrics().height();
  if (auto* field = qobject_cast<QLineEdit*>(shown)) {
    QVERIFY2(field->height() >= field->sizeHint().height(),
             qPrintable(QStringLiteral("%1 px high, needs %2").arg(field->height()).arg(field->sizeHint().height())));
  } else if (auto* list = qobject_cast<QListWidget*>(shown)) {
    // Two rows of the test's own make sure that `item(1)` exists even in a list that starts empty.
    list->addItems({QStringLiteral("gjpqy"), QStringLiteral("Ag")});
    QVERIFY(list->visualItemRect(list->item(1)).height() >= fontHeight);
  } else {
    // The viewport leaves out the frame, so this is the room the text really has. A case with a
    // control of another class needs its own branch above.
    QVERIFY(qobject_cast<QPlainTextEdit*>(shown)->viewport()->height() >= fontHeight);
  }
}

// Four windows at three sizes, 12 rows. The tab pages are not among them.
void TestDesktopFonts::windowsGrowToTheirCaptions_data() {
  QTest::addColumn<Maker>("make");
  QTest::addColumn<qreal>("points");
  // The pair's declared type turns each lambda into a Maker, as the column requires.
  const std::pair<const char*, Maker> windows[] = {
      {"one-line editor", [](Surroundings& s) -> QWidget* { return new frmEditText(s.state, s.port); }},
      {"key pad", [](Surroundings& s) -> QWidget* { return new frmKeyPad(s.port); }},
      {"command-line help", [](Surroundings&) -> QWidget* { return new frmCmdLnHlp; }},
      {"record editor", [](Surroundings& s) -> QWidget* {
         return new frmEditEntry(WorkingRecord{"ABC", {}}, 5, false, false, s.port);
       }},
  };
  for (const qreal points : {8.0, 11.0, 14.0}) {
    for (const auto& [name, make] : windows)
      QTest::newRow(QByteArray(name) + ", " + QByteArray::number(points) + " pt") << make << points;
  }
}

// Every caption, button and field of the window is as high as its font needs (captions also as
// wide) and lies inside the window.
void TestDesktopFonts::windowsGrowToTheirCaptions() {
  QFETCH(Maker, make);
  QFETCH(qreal, points);
  test::ScopedFontSize fontSize(points);
  Surroundings surroundings;
  std::unique_ptr<QWidget> window(make(surroundings));
  window->show();
  QVERIFY(QTest::qWaitForWindowExposed(window.get()));
  // Counts the controls examined, so that a window where the loop skips everything fails at the
  // end instead of passing unchecked.
  int checked = 0;
  for (QWidget* control : window->findChildren<QWidget*>()) {
    const bool captioned = qobject_cast<QLabel*>(control) || qobject_cast<QCheckBox*>(control) ||
                           qobject_cast<QPushButton*>(control) || qobject_cast<QLineEdit*>(control);
    // A control inside a hidden parent also counts as not visible, and its geometry need not be
    // settled yet.
    if (!control->isVisible() || !captioned) continue;
    ++checked;
    const QString what = control->metaObject()->className() + QStringLiteral(" ") + control->objectName();
    const QSize need = control->sizeHint();
    QVERIFY2(control->height() >= need.height(),
             qPrintable(QStringLiteral("%1 is %2 high, needs %3").arg(what).arg(control->height()).arg(need.height())));
    // A line edit's width hint stands for a general number of characters, not for its present
    // text, so its width proves nothing. Buttons too are held to height only.
    if (!qobject_cast<QLineEdit*>(control) && !qobject_cast<QPushButton*>(control))
      QVERIFY2(control->width() >= need.width(),
               qPrintable(QStringLiteral("%1 is %2 wide, needs %3").arg(what).arg(control->width()).arg(need.width())));
    // Controls may be nested, and their own position is relative to their parent: one at (10, 5)
    // in a panel at (20, 30) lies at (30, 35) in the window.
    const QRect placed(control->mapTo(window.get(), QPoint(0, 0)), control->size());
    // Edges count as inside, and `right()` is left + width - 1: in a window 100 wide, a control at
    // x 10 may be 90 wide (right 99) but not 91.
    QVERIFY2(window->rect().contains(placed),
             qPrintable(QStringLiteral("%1 reaches %2, %3 in a window of %4 x %5").arg(what).arg(placed.right())
                            .arg(placed.bottom()).arg(window->width()).arg(window->height())));
  }
  QVERIFY(checked > 0);
}

QTEST_MAIN(TestDesktopFonts)
#include "test_desktop_fonts.moc"
