// The demo edition's look of the main window: starred tabs, renamed scramble frames, blue text,
// the demo notes. Runs on the real main window, and on a small tree of the controls of tabs that
// the main window does not have yet.
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>
#include <map>
#include <vector>

#include "PinnedFonts.h"
#include "app/AppState.h"
#include "app/Edition.h"
#include "ui/pages/EditionPresentation.h"
#include "ui/pages/TracksTab.h"
#include "ui/shell/MainWindow.h"

using namespace vt2;

namespace {

// True when the control, drawn as it is, shows pixels of clearly blue text in `area` (the whole
// control when empty). Black text, grey frames and white backgrounds are not blue.
bool ShowsBlue(QWidget* control, QRect area = {}) {
  control->ensurePolished();
  if (control->size().isEmpty()) control->resize(control->sizeHint());
  const QImage image = control->grab().toImage();
  if (area.isNull()) area = image.rect();
  area = area.intersected(image.rect());
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.blue() > 150 && c.red() < 110 && c.green() < 110) return true;
    }
  }
  return false;
}

// The title strip of a frame.
bool TitleShowsBlue(QGroupBox* frame) {
  frame->ensurePolished();
  return ShowsBlue(frame, QRect(0, 0, frame->width(), frame->fontMetrics().height() + 2));
}

QString Frame(int t) { return QStringLiteral("frmeTrack_%1").arg(t); }

// The track frames are built as their pages are first needed; these tests look at all of them.
void BuildTrackFrames(QWidget& window) { window.findChild<TracksTab*>()->BuildAllLists(); }

}  // namespace

class TestDemoPresentation : public QObject {
  Q_OBJECT

 private slots:
  void demoRenamesScrambleFramesFromDesignedCaptions();
  void demoMarksTabsAndShowsTheScrambleNote();
  void demoColoursOnlyTheTitlesOfFrames();
  void framesBuiltAfterTheDemoLookGetItAndKeepTheirPagesSize();
  void otherEditionsLeaveTheWindowAlone();
  void controlsOfLaterTabsAreColouredWhenPresent();
};

void TestDemoPresentation::demoRenamesScrambleFramesFromDesignedCaptions() {
  frmVt2SaveMixer window;
  BuildTrackFrames(window);
  std::map<int, QString> designed;
  for (int t = 0; t <= 66; ++t) {
    auto* frame = window.findChild<QGroupBox*>(Frame(t));
    QVERIFY2(frame, qPrintable(Frame(t)));
    designed[t] = frame->title();
  }
  AppState state;
  state.gameEdition = kEditionDemo;
  ApplyEditionPresentation(&window, state);

  auto title = [&](int t) { return window.findChild<QGroupBox*>(Frame(t))->title(); };
  // frame, frame whose designed caption goes into the brackets
  const std::pair<int, int> named[] = {{21, 32}, {22, 44}, {23, 21}, {33, 31}, {34, 33}, {44, 43}};
  for (const auto& [t, source] : named) {
    QCOMPARE(title(t), designed[t] + QStringLiteral(" (") + designed[source] + QStringLiteral(")"));
  }
  QCOMPARE(title(20), designed[20]);  // blue, but keeps its caption
  for (int t = 21; t <= 44; ++t) {
    const QString prefix = designed[t] + QStringLiteral(" (");
    QVERIFY2(title(t).startsWith(prefix) && title(t).endsWith(u')'), qPrintable(title(t)));
    const QString inBrackets = title(t).mid(prefix.size()).chopped(1);
    QVERIFY2(!inBrackets.contains(u'('), qPrintable(QStringLiteral("frame %1 read a renamed caption: %2").arg(t).arg(title(t))));
  }
  for (int t : {0, 10, 19, 45, 66}) QCOMPARE(title(t), designed[t]);
  // The two longest names are also the tool tips of their frames.
  for (int t : {39, 40}) QCOMPARE(window.findChild<QGroupBox*>(Frame(t))->toolTip(), title(t));
  QVERIFY(window.findChild<QGroupBox*>(Frame(38))->toolTip() != title(38));
}

void TestDemoPresentation::demoMarksTabsAndShowsTheScrambleNote() {
  // The scramble tab's designed height holds its frames at a desktop font of 7.5 points; larger
  // fonts make it higher (the layout tests check that its frames show whole).
  test::ScopedFontSize fontSize(7.5);
  frmVt2SaveMixer window;
  AppState state;
  state.gameEdition = kEditionDemo;
  ApplyEditionPresentation(&window, state);

  const struct {
    const char* strip;
    std::vector<QString> texts;  // expected captions from tab 0 on
  } strips[] = {
      {"SSTabType", {"Tracks*", "Cars*", "Bonus*", "Cheats && Text*", "Expert"}},
      {"SSTabTrack", {"Main Tracks*", "Scramble Tracks*", "Training Tracks", "Demolition Tracks"}},
      {"SSTabScramble", {"Part 1*", "Part 2*", "Part 3*"}},
  };
  for (const auto& s : strips) {
    auto* strip = window.findChild<QTabWidget*>(QString::fromLatin1(s.strip));
    QVERIFY2(strip, s.strip);
    for (int i = 0; i < static_cast<int>(s.texts.size()); ++i) {
      QVERIFY2(strip->tabText(i) == s.texts[i], qPrintable(QStringLiteral("%1 tab %2: %3").arg(s.strip).arg(i).arg(strip->tabText(i))));
    }
  }
  auto* worlds = window.findChild<QTabWidget*>(QStringLiteral("SSTabMainTrck"));
  QVERIFY(worlds && worlds->count() > 5);
  QVERIFY(worlds->tabText(4).endsWith(u'*'));
  QVERIFY(!worlds->tabText(3).endsWith(u'*'));
  QVERIFY(!worlds->tabText(5).endsWith(u'*'));
  QCOMPARE(worlds->currentIndex(), 4);

  QCOMPARE(window.findChild<QTabWidget*>(QStringLiteral("SSTabScramble"))->height(), 297);
  auto* note = window.findChild<QLabel*>(QStringLiteral("lblDemoScramble"));
  QVERIFY(note);
  QVERIFY(!note->isHidden());
  QCOMPARE(note->text(), DemoScrambleText().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void TestDemoPresentation::demoColoursOnlyTheTitlesOfFrames() {
  frmVt2SaveMixer window;
  BuildTrackFrames(window);
  // Blue is judged against the same frames before the change.
  for (int t : {10, 20, 44}) {
    QVERIFY2(!TitleShowsBlue(window.findChild<QGroupBox*>(Frame(t))), qPrintable(Frame(t)));
  }
  AppState state;
  state.gameEdition = kEditionDemo;
  ApplyEditionPresentation(&window, state);

  for (int t : {10, 20, 21, 33, 44}) {
    QVERIFY2(TitleShowsBlue(window.findChild<QGroupBox*>(Frame(t))), qPrintable(Frame(t) + " should be blue"));
  }
  for (int t : {9, 11, 19, 45}) {
    QVERIFY2(!TitleShowsBlue(window.findChild<QGroupBox*>(Frame(t))), qPrintable(Frame(t) + " should not be blue"));
  }
  // Controls inside a blue frame keep their own colours.
  auto* box = window.findChild<QCheckBox*>(QStringLiteral("chkTrack_21"));
  QVERIFY(box);
  box->setText(QStringLiteral("MMMM"));
  QVERIFY(!ShowsBlue(box));
  // No style sheet anywhere: the controls stay under the plain style.
  for (QWidget* widget : window.findChildren<QWidget*>())
    QVERIFY2(widget->styleSheet().isEmpty(), qPrintable(widget->objectName()));
  // Applied twice, the titles are as blue and the controls inside as plain as before.
  ApplyEditionPresentation(&window, state);
  QVERIFY(TitleShowsBlue(window.findChild<QGroupBox*>(Frame(21))));
  QVERIFY(!TitleShowsBlue(window.findChild<QGroupBox*>(Frame(19))));
  QVERIFY(!ShowsBlue(box));
}

void TestDemoPresentation::framesBuiltAfterTheDemoLookGetItAndKeepTheirPagesSize() {
  AppState state;
  state.gameEdition = kEditionDemo;
  // Every frame built before the demo look, as a reference.
  frmVt2SaveMixer built;
  BuildTrackFrames(built);
  ApplyEditionPresentation(&built, state);
  // The demo look first; the hidden pages' frames come later.
  frmVt2SaveMixer later;
  auto* tracks = later.findChild<TracksTab*>();
  ApplyEditionPresentation(&later, state);
  QVERIFY2(tracks->PagesWithoutLists() >= 10, "the demo look builds no hidden page");
  QTabWidget* parts = tracks->ScrambleTabs();
  std::vector<QSize> before;
  for (int i = 0; i < parts->count(); ++i) before.push_back(parts->widget(i)->sizeHint());
  const int scrambleHeight = parts->height();
  for (int i = 0; i < parts->count(); ++i) {
    QCOMPARE(before[i], built.findChild<TracksTab*>()->ScrambleTabs()->widget(i)->sizeHint());
  }
  BuildTrackFrames(later);
  for (int i = 0; i < parts->count(); ++i) QCOMPARE(parts->widget(i)->sizeHint(), before[i]);
  QCOMPARE(parts->height(), scrambleHeight);
  for (int t = 0; t <= 66; ++t) {
    auto* reference = built.findChild<QGroupBox*>(Frame(t));
    auto* frame = later.findChild<QGroupBox*>(Frame(t));
    QCOMPARE(frame->title(), reference->title());
    QCOMPARE(frame->toolTip(), reference->toolTip());
    QCOMPARE(frame->sizeHint(), reference->sizeHint());
  }
  QCOMPARE(later.findChild<QGroupBox*>(Frame(23))->title(), QStringLiteral("%1 (%2)").arg(
               built.findChild<QGroupBox*>(Frame(23))->title().section(QStringLiteral(" ("), 0, 0),
               later.findChild<QGroupBox*>(Frame(21))->title().section(QStringLiteral(" ("), 0, 0)));
  for (int t : {10, 20, 33}) QVERIFY2(TitleShowsBlue(later.findChild<QGroupBox*>(Frame(t))), qPrintable(Frame(t)));
  for (int t : {9, 45}) QVERIFY2(!TitleShowsBlue(later.findChild<QGroupBox*>(Frame(t))), qPrintable(Frame(t)));
}

void TestDemoPresentation::otherEditionsLeaveTheWindowAlone() {
  for (const QString& edition : {kEditionRetail, kEditionExtreme, kEditionMini, QStringLiteral("Demo")}) {
    frmVt2SaveMixer window;
    BuildTrackFrames(window);
    auto* types = window.findChild<QTabWidget*>(QStringLiteral("SSTabType"));
    const QString tracksCaption = types->tabText(0);
    const QString frameCaption = window.findChild<QGroupBox*>(Frame(22))->title();
    AppState state;
    state.gameEdition = edition;
    ApplyEditionPresentation(&window, state);
    QCOMPARE(types->tabText(0), tracksCaption);
    QCOMPARE(window.findChild<QGroupBox*>(Frame(22))->title(), frameCaption);
    QVERIFY(window.findChild<QLabel*>(QStringLiteral("lblDemoScramble"))->isHidden());
    QVERIFY2(!TitleShowsBlue(window.findChild<QGroupBox*>(Frame(20))), qPrintable(edition));
  }
}

void TestDemoPresentation::controlsOfLaterTabsAreColouredWhenPresent() {
  // The controls of the Cars, Bonus and Cheats && Text tabs, by their names; the plain ones are
  // neighbours that the demo does not honour.
  QWidget root;
  auto frame = [&](const char* name) {
    auto* f = new QGroupBox(QStringLiteral("MMMMMM"), &root);
    f->setObjectName(QString::fromLatin1(name));
    f->resize(120, 60);
    return f;
  };
  auto check = [&](const char* name) {
    auto* c = new QCheckBox(QStringLiteral("MMMMMM"), &root);
    c->setObjectName(QString::fromLatin1(name));
    return c;
  };
  auto label = [&](const char* name) {
    auto* l = new QLabel(QStringLiteral("MMMMMM"), &root);
    l->setObjectName(QString::fromLatin1(name));
    return l;
  };
  QList<QGroupBox*> blueFrames{frame("frmeCarGroup_4"), frame("frmeCarType_19"), frame("fraBonus_2"),
                              frame("fraBonus_8"), frame("fraOptCheats"), frame("fraOptTxt")};
  QList<QWidget*> blueControls{check("chkCarType_0"), check("chkCarType_59"), check("chkBonusItem_20"),
                               check("chkCheat_1"), label("lblNumOfLaps"), label("lblDifficulty"),
                               label("lblSMS_1")};
  auto* difficulty = new QRadioButton(QStringLiteral("MMMMMM"), &root);
  difficulty->setObjectName(QStringLiteral("optDifficulty_2"));
  blueControls.append(difficulty);
  QList<QGroupBox*> plainFrames{frame("fraBonus_4")};
  QList<QWidget*> plainControls{check("chkBonusItem_8"), check("chkCheat_2"), label("lblSMS_0")};
  QLabel* player = label("lblDemoPlayer");
  player->setText(kDemoPlayerText);
  player->hide();

  AppState state;
  state.gameEdition = kEditionDemo;
  ApplyEditionPresentation(&root, state);  // the tree has no tab strips or track frames: passed over

  for (QGroupBox* f : blueFrames) QVERIFY2(TitleShowsBlue(f), qPrintable(f->objectName()));
  for (QWidget* w : blueControls) QVERIFY2(ShowsBlue(w), qPrintable(w->objectName()));
  for (QGroupBox* f : plainFrames) QVERIFY2(!TitleShowsBlue(f), qPrintable(f->objectName()));
  for (QWidget* w : plainControls) QVERIFY2(!ShowsBlue(w), qPrintable(w->objectName()));
  QVERIFY(!player->isHidden());
  QCOMPARE(player->text(), kDemoPlayerText);
}

QTEST_MAIN(TestDemoPresentation)
#include "test_demo_presentation.moc"
