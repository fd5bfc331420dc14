// The demo edition's look on the pages: blue marks, starred captions, renamed scramble tracks.
#include "ui/pages/EditionPresentation.h"

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QStyleOptionGroupBox>
#include <QStylePainter>
#include <QTabWidget>
#include <QWidget>
#include <algorithm>

#include "app/AppState.h"
#include "app/Edition.h"
#include "records/Medals.h"
#include "records/TrackCatalogue.h"
#include "ui/common/ReadableText.h"
#include "ui/pages/TracksTab.h"

namespace vt2 {

namespace {

constexpr int kFirstScrambleTrack = 20;
constexpr int kLastScrambleTrack = 44;
constexpr int kBlueMainTrack = 10;
constexpr int kDemoScrambleTabHeight = 297;  // 4455 twips; more where the fonts need it

QString Indexed(const char* name, int index) { return QString::fromLatin1(name) + u'_' + QString::number(index); }

template <typename T>
T* Find(QWidget* root, const QString& name) {
  return root->findChild<T*>(name);
}

void MarkTabs(QWidget* root, const char* name, std::initializer_list<int> tabs) {
  auto* strip = Find<QTabWidget>(root, QString::fromLatin1(name));
  if (strip == nullptr) return;
  for (const int tab : tabs) {
    if (tab < strip->count()) strip->setTabText(tab, strip->tabText(tab) + u'*');
  }
}

void Blue(QWidget* root, const QString& name) {
  if (auto* control = Find<QWidget>(root, name)) SetDemoBlueText(control);
}

void BlueRange(QWidget* root, const char* name, int first, int last) {
  for (int i = first; i <= last; ++i) Blue(root, Indexed(name, i));
}

void BlueList(QWidget* root, const char* name, std::initializer_list<int> indices) {
  for (const int i : indices) Blue(root, Indexed(name, i));
}

QString Caption(int track) {
  const std::string_view caption = TrackCaption(track);
  return QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size()));
}

// The demo's look of a track frame, from its designed caption (so that giving it twice changes
// nothing more). The demo's scramble tables 21..44 hold the records of other tracks than their
// captions say; each frame names, in brackets, the full game's track whose medal limits apply.
// Those frames and the frame of track 10 have blue titles.
void DemoTrackFrame(int t, QGroupBox* frame) {
  const bool scramble = t >= kFirstScrambleTrack && t <= kLastScrambleTrack;
  if (scramble || t == kBlueMainTrack) SetDemoBlueText(frame);
  if (!scramble) return;
  const int source = MapDemoTrack(t);
  // The first scramble track is the same in both games.
  if (t != kFirstScrambleTrack && source >= kFirstScrambleTrack && source <= kLastScrambleTrack)
    frame->setTitle(Caption(t) + QStringLiteral(" (") + Caption(source) + u')');
  // The two longest names are the widest titles (the frames' lists, in the desktop's font, are
  // wider still); their tool tips show them whole as well.
  if (t == 39 || t == 40) frame->setToolTip(frame->title());
}

// Paints a frame's title in a colour of its own. The frame's palette would pass the colour on to
// every control inside, and a style sheet would put the frame and everything in it under Qt's
// style-sheet machinery; this paints the frame as QGroupBox does, its title in the colour.
class TitleColour : public QObject {
 public:
  TitleColour(QGroupBox* frame, const QColor& colour) : QObject(frame), m_colour(colour) {
    frame->installEventFilter(this);
  }
  void SetColour(const QColor& colour) { m_colour = colour; }

  // The frame's colour keeper, made on first use.
  static TitleColour* Of(QGroupBox* frame, const QColor& colour) {
    for (QObject* child : frame->children()) {
      if (auto* keeper = dynamic_cast<TitleColour*>(child)) {
        keeper->SetColour(colour);
        return keeper;
      }
    }
    return new TitleColour(frame, colour);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint) return false;
    auto* frame = static_cast<QGroupBox*>(watched);
    struct Open : QGroupBox {
      using QGroupBox::initStyleOption;
    };
    QStyleOptionGroupBox option;
    (frame->*(&Open::initStyleOption))(&option);
    // The title's pen comes from the palette's window text (Fusion and the styles over it) or
    // from the option's text colour (the common style).
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
      option.palette.setColor(group, QPalette::WindowText, m_colour);
    if (option.state & QStyle::State_Enabled) option.textColor = m_colour;
    QStylePainter painter(frame);
    painter.drawComplexControl(QStyle::CC_GroupBox, option);
    return true;
  }

 private:
  QColor m_colour;
};

}  // namespace

QColor DemoBlue() { return ReadableShadeOn(QApplication::palette(), kDemoBlue); }

void SetDemoBlueText(QWidget* control) {
  const QColor blue = DemoBlue();
  if (auto* frame = qobject_cast<QGroupBox*>(control)) {
    // Only the title is blue; the controls inside keep their colours.
    TitleColour::Of(frame, blue);
    frame->update();
    return;
  }
  QPalette palette = control->palette();
  for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
    palette.setColor(QPalette::Active, role, blue);
    palette.setColor(QPalette::Inactive, role, blue);
  }
  control->setPalette(palette);
}

void ApplyEditionPresentation(QWidget* mainWindow, const AppState& state) {
  if (mainWindow == nullptr || state.gameEdition != kEditionDemo) return;
  // The track frames are built as their pages are first shown, each then in the demo's look.
  if (auto* tracks = mainWindow->findChild<TracksTab*>()) tracks->SetFrameLook(DemoTrackFrame);

  // Tabs whose content the demo game honours in part.
  MarkTabs(mainWindow, "SSTabType", {0, 1, 2, 3});
  MarkTabs(mainWindow, "SSTabTrack", {0, 1});
  MarkTabs(mainWindow, "SSTabMainTrck", {4});
  MarkTabs(mainWindow, "SSTabScramble", {0, 1, 2});
  if (auto* worlds = Find<QTabWidget>(mainWindow, QStringLiteral("SSTabMainTrck")); worlds && worlds->count() > 4) {
    worlds->setCurrentIndex(4);
  }


  if (auto* scramble = Find<QTabWidget>(mainWindow, QStringLiteral("SSTabScramble"))) {
    scramble->setFixedHeight(std::max(kDemoScrambleTabHeight, scramble->sizeHint().height()));
  }
  if (auto* note = Find<QLabel>(mainWindow, QStringLiteral("lblDemoScramble"))) {
    note->setWordWrap(true);
    note->setText(DemoScrambleText().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    note->setVisible(true);
  }

  // Cars tab.
  BlueRange(mainWindow, "frmeCarGroup", 0, 4);
  BlueRange(mainWindow, "frmeCarType", 0, 19);
  BlueRange(mainWindow, "chkCarType", 0, 59);
  if (auto* note = Find<QLabel>(mainWindow, QStringLiteral("lblDemoPlayer"))) {
    if (note->text().isEmpty()) note->setText(kDemoPlayerText);
    note->setVisible(true);
  }

  // Bonus tab.
  BlueList(mainWindow, "fraBonus", {2, 3, 7, 8});
  BlueList(mainWindow, "chkBonusItem", {6, 7, 14, 15, 16, 17, 20});
  Blue(mainWindow, QStringLiteral("lblNumOfLaps"));
  Blue(mainWindow, QStringLiteral("lblDifficulty"));
  BlueRange(mainWindow, "optDifficulty", 0, 2);

  // Cheats && Text tab.
  Blue(mainWindow, QStringLiteral("fraOptCheats"));
  BlueList(mainWindow, "chkCheat", {0, 1});
  Blue(mainWindow, QStringLiteral("fraOptTxt"));
  Blue(mainWindow, Indexed("lblSMS", 1));
}

}  // namespace vt2
