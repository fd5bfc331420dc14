// The "Tracks" page: the record tables track by track, and the open/closed boxes.
#include "ui/pages/TracksTab.h"

#include "app/GameText.h"
#include "ui/common/EventsGuard.h"
#include "ui/common/FitToFonts.h"
#include "ui/pages/MixedRowOrigins.h"
#include "ui/pages/NarrowGroupTabs.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/Version.h"
#include "options/ProgressTable.h"
#include "records/RecordsView.h"
#include "records/TrackCatalogue.h"
#include "ui/port/CommandGuard.h"
#include "ui/windows/EditEntryWindow.h"

namespace vt2 {

namespace {

constexpr int kListRows = 5;         // a record table has five entries; the lists show all of them
constexpr int kGridColumns = 4;      // track frames per row on a page of the designed width
constexpr int kPageMargin = 1;
constexpr int kFrameSpacing = 2;

// The lists: the system's fixed-pitch font (the times line up) at the desktop's size.
QFont ListFont() { return FixedPitchFont(); }

// Where the counter of a group of openable tracks lives, by the group's tab.
struct OpenableGroup {
  int tab;
  int first;
  int last;
  BitField counter;
};
constexpr OpenableGroup kOpenableGroups[] = {
    {1, 20, 44, kScrambleCounter},
    {2, 45, 54, kTrainingCounter},
};

const OpenableGroup* OpenableGroupOfTab(int tab) {
  for (const auto& group : kOpenableGroups)
    if (group.tab == tab) return &group;
  return nullptr;
}

}  // namespace

// A name or time list: exactly five rows high, sized for its widest text, no scroll bars. It
// reports every mouse touch, so that its twin can follow the selected row, and a double click or
// Enter as the cue to edit the entry.
class RecordList : public QListWidget {
 public:
  RecordList(const QSize& size, QWidget* parent) : QListWidget(parent) {
    Configure();
    setFixedSize(size);
  }

  // The sizes of lists that show five rows of each of `widestTexts` whole, measured with the font
  // and style in use, so that they follow any scaling. All lists of a kind share their size.
  static std::vector<QSize> SizesFor(const QStringList& widestTexts) {
    RecordList probe;
    probe.addItems(widestTexts);
    const int rowHeight = probe.sizeHintForRow(0);
    const int frame = 2 * probe.frameWidth();
    std::vector<QSize> sizes;
    for (int row = 0; row < probe.count(); ++row) {
      const int width = probe.sizeHintForIndex(probe.model()->index(row, 0)).width();
      sizes.emplace_back(width + frame, kListRows * rowHeight + frame);
    }
    return sizes;
  }

  std::function<void()> touched;
  std::function<void()> editRequested;

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    QListWidget::mousePressEvent(event);
    Touched();
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    QListWidget::mouseMoveEvent(event);
    Touched();
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    QListWidget::mouseReleaseEvent(event);
    Touched();
  }
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    QListWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton && editRequested) editRequested();
  }
  void keyPressEvent(QKeyEvent* event) override {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
      event->accept();
      if (editRequested) editRequested();
      return;
    }
    QListWidget::keyPressEvent(event);
  }

 private:
  RecordList() { Configure(); }
  void Configure() {
    setFont(ListFont());
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextElideMode(Qt::ElideNone);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Plain);  // the window marks the focused list by this frame's colour
    setLineWidth(1);
  }
  void Touched() {
    if (touched) touched();
  }
};

namespace {

// A track's frame. Its availability box sits at the right end of the title line, which keeps the
// frame as small as the two lists.
class TrackFrameBox : public QGroupBox {
 public:
  TrackFrameBox(const QString& title, QWidget* parent) : QGroupBox(title, parent) {}
  // The box is placed whenever the frame gets its size.
  void SetCornerBox(QCheckBox* box) { m_box = box; }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QGroupBox::resizeEvent(event);
    PlaceBox();
  }

 private:
  void PlaceBox() {
    if (!m_box) return;
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    const QRect label = style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this);
    const QSize size = m_box->sizeHint();
    const int y = std::max(0, label.center().y() - size.height() / 2);
    m_box->setGeometry(width() - size.width() - 6, y, size.width(), size.height());
  }

  QCheckBox* m_box = nullptr;
};

// A page of track frames in rows of equal cells, in catalogue order. Four frames fit in a row at
// the page's designed width; a narrower page moves frames to further rows instead of squeezing
// them, so that every list keeps its five rows and its width.
class TrackPage : public QWidget {
 public:
  void AddFrame(QGroupBox* frame) { m_frames.push_back(frame); }
  // The cell and count of the page's frames; the page's size until its frames exist.
  void SetCellHint(const QSize& cell, int count) {
    m_cellHint = cell;
    m_frameCount = count;
  }
  // After frames were added: a new size, and the frames placed if the page shows.
  void FramesAdded() {
    updateGeometry();
    if (isVisible()) Place();
  }
  QSize sizeHint() const override { return SizeFor(kGridColumns); }
  QSize minimumSizeHint() const override { return SizeFor(1, 1); }

 protected:
  bool event(QEvent* event) override {
    // A frame's size changes with its title (the demo edition renames frames).
    if (event->type() == QEvent::LayoutRequest) {
      updateGeometry();
      if (isVisible()) Place();  // a hidden page is placed when it shows
    }
    return QWidget::event(event);
  }
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    Place();
  }
  void showEvent(QShowEvent* event) override {
    QWidget::showEvent(event);
    Place();
  }

 private:
  QSize Cell() const {
    if (m_frames.empty()) return m_cellHint;
    QSize cell;
    for (const QGroupBox* frame : m_frames) cell = cell.expandedTo(frame->sizeHint());
    return cell;
  }
  QSize SizeFor(int columns, int rows = 0) const {
    const QSize cell = Cell();
    const int count = std::max(static_cast<int>(m_frames.size()), m_frameCount);
    columns = std::max(1, std::min(columns, count));
    if (rows == 0) rows = (count + columns - 1) / columns;
    return {2 * kPageMargin + columns * cell.width() + (columns - 1) * kFrameSpacing,
            2 * kPageMargin + rows * cell.height() + (rows - 1) * kFrameSpacing};
  }
  void Place() {
    const QSize cell = Cell();
    const int fit = (width() - 2 * kPageMargin + kFrameSpacing) / (cell.width() + kFrameSpacing);
    const int columns = std::clamp(fit, 1, kGridColumns);
    for (int i = 0; i < static_cast<int>(m_frames.size()); ++i) {
      const int x = kPageMargin + (i % columns) * (cell.width() + kFrameSpacing);
      const int y = kPageMargin + (i / columns) * (cell.height() + kFrameSpacing);
      m_frames[i]->setGeometry(QRect(QPoint(x, y), cell));
    }
  }

  std::vector<QGroupBox*> m_frames;
  QSize m_cellHint;
  int m_frameCount = 0;
};

}  // namespace

TracksTab::TracksTab(AppState& state, DialogPort& port, QWidget* parent)
    : QWidget(parent), m_state(state), m_port(port) {
  const std::vector<QSize> sizes = RecordList::SizesFor({QStringLiteral("MMMMMMMMMM"), QStringLiteral("00:00:00  G")});
  m_nameListSize = sizes[0];
  m_timeListSize = sizes[1];
  BuildPages();
  delete m_probeFrame;
  m_probeFrame = nullptr;
  BuildShownPages();
  m_blockNotice = m_state.blockNotice.Listen([this](int slot, const void* changedBy) {
    if (changedBy != this && slot == m_state.currentSlot && IsSaveGameSlot(slot)) RefreshFromBlock();
  });
}

void TracksTab::BuildPages() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  m_trackTabs = new QTabWidget(this);
  m_trackTabs->setObjectName(QStringLiteral("SSTabTrack"));
  layout->addWidget(m_trackTabs);

  for (int g = 0; g < static_cast<int>(kTrackGroups.size()); ++g) {
    const TrackGroup& group = kTrackGroups[g];
    const QString caption = QString::fromUtf8(group.caption.data(), static_cast<qsizetype>(group.caption.size()));
    QWidget* page = nullptr;
    if (g == 0) {
      page = new QWidget;
      auto* pageLayout = new QVBoxLayout(page);
      pageLayout->setContentsMargins(0, 0, 0, 0);
      m_mainTrackTabs = new QTabWidget(page);
      m_mainTrackTabs->setObjectName(QStringLiteral("SSTabMainTrck"));
      m_mainTrackTabs->setDocumentMode(true);
      for (const TrackGroup& world : kWorldTabs)
        m_mainTrackTabs->addTab(BuildTrackPage(world.tracks, m_mainTrackTabs),
                                QString::fromUtf8(world.caption.data(), static_cast<qsizetype>(world.caption.size())));
      pageLayout->addWidget(m_mainTrackTabs);
    } else if (g == 1) {
      page = new QWidget;
      auto* pageLayout = new QVBoxLayout(page);
      pageLayout->setContentsMargins(0, 0, 0, 0);
      pageLayout->setSpacing(2);
      m_scrambleTabs = new QTabWidget(page);
      m_scrambleTabs->setObjectName(QStringLiteral("SSTabScramble"));
      m_scrambleTabs->setDocumentMode(true);
      for (const TrackGroup& part : kScrambleParts)
        m_scrambleTabs->addTab(BuildTrackPage(part.tracks, m_scrambleTabs),
                               QString::fromUtf8(part.caption.data(), static_cast<qsizetype>(part.caption.size())));
      pageLayout->addWidget(m_scrambleTabs);
      // Explains the demo's scramble tracks; shown only for that edition.
      m_demoScramble = new QLabel(page);
      m_demoScramble->setObjectName(QStringLiteral("lblDemoScramble"));
      m_demoScramble->setWordWrap(true);
      m_demoScramble->setVisible(false);
      pageLayout->addWidget(m_demoScramble);
    } else {
      page = BuildTrackPage(group.tracks, m_trackTabs);
    }
    m_trackTabs->addTab(page, caption);
  }

  FitGroupTabs();

  // A page gets its lists before it is first painted.
  for (QTabWidget* tabs : {m_trackTabs, m_mainTrackTabs, m_scrambleTabs})
    connect(tabs, &QTabWidget::currentChanged, this, Guarded(m_port, [this] { BuildShownPages(); }));
  connect(m_trackTabs, &QTabWidget::currentChanged, this, Guarded(m_port, [this] {
            if (IsSaveGameSlot(m_state.currentSlot) && m_state.SlotLoaded(m_state.currentSlot)) FillTrackChecks();
          }));
}

void TracksTab::FitGroupTabs() {
  // All eight group tabs stay in view, in the desktop's font: narrower tabs than the style's own
  // where the style then still draws every caption whole, and a wider page where the row is wider
  // than the frames.
  QTabBar* bar = m_trackTabs->tabBar();
  NarrowTabsWhereCaptionsStayWhole(bar, this);  // this outlives the bar, destroyed with the tab widget
  int pagesWidth = 0;
  for (const FramePage& page : m_pages) pagesWidth = std::max(pagesWidth, page.widget->sizeHint().width());
  const int frame = 2 * m_trackTabs->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
  if (bar->sizeHint().width() > pagesWidth + frame) KeepTabsInView(m_trackTabs);
}

QWidget* TracksTab::BuildTrackPage(std::span<const int> tracks, QTabWidget* tabs) {
  auto* page = new TrackPage;
  const int index = static_cast<int>(m_pages.size());
  for (const int t : tracks) m_tracks[t].page = index;
  page->SetCellHint(FrameCellFor(tracks), static_cast<int>(tracks.size()));
  m_pages.push_back(FramePage{page, tabs, tracks, false});
  return page;
}

QSize TracksTab::FrameCellFor(std::span<const int> tracks) {
  // A frame is as large as its two lists or its title; one stand-in frame with a spacer of the
  // lists' size measures every title, so a page has its final size before its frames exist.
  if (!m_probeFrame) {
    m_probeFrame = new TrackFrameBox(QString(), this);
    m_probeFrame->setVisible(false);
    constexpr int kListSpacing = 2;
    auto* layout = new QHBoxLayout(m_probeFrame);
    layout->setContentsMargins(3, 0, 3, 2);
    layout->setSpacing(kListSpacing);
    layout->addSpacerItem(new QSpacerItem(m_nameListSize.width() + kListSpacing + m_timeListSize.width(),
                                          std::max(m_nameListSize.height(), m_timeListSize.height()),
                                          QSizePolicy::Fixed, QSizePolicy::Fixed));
  }
  QSize cell;
  for (const int t : tracks) {
    const std::string_view title = TrackCaption(t);
    m_probeFrame->setTitle(QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())));
    if (m_frameLook) m_frameLook(t, m_probeFrame);
    cell = cell.expandedTo(m_probeFrame->sizeHint());
  }
  return cell;
}

QGroupBox* TracksTab::BuildTrackFrame(int track, QWidget* page) {
  const std::string_view title = TrackCaption(track);
  auto* frame = new TrackFrameBox(QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())), page);
  frame->setObjectName(QStringLiteral("frmeTrack_%1").arg(track));
  frame->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

  auto* check = new QCheckBox(frame);
  check->setObjectName(QStringLiteral("chkTrack_%1").arg(track));
  check->setAccessibleName(tr("%1 open").arg(frame->title()));
  check->setToolTip(tr("Open in the game"));
  check->setAutoFillBackground(true);  // covers the frame line it sits on
  // The boxes of the main, demolition, pursuit, survivor, all-tracks and unknown tables have no
  // counter in the save game; only the scramble and training boxes are ever shown.
  if (track < 20 || track > 54) check->setVisible(false);
  {
    EventsGuard guard(m_eventsEnabled);
    check->setChecked(false);
    check->setEnabled(false);
  }
  frame->SetCornerBox(check);
  connect(check, &QCheckBox::clicked, this,
          Guarded(m_port, [this, track](bool checked) { TrackCheckClicked(track, checked); }));

  auto* names = new RecordList(m_nameListSize, frame);
  names->setObjectName(QStringLiteral("lstName_%1").arg(track));
  names->setAccessibleName(tr("Names of %1").arg(frame->title()));
  names->setItemDelegate(new MixedRowMarkDelegate(names));
  auto* times = new RecordList(m_timeListSize, frame);
  times->setObjectName(QStringLiteral("lstTime_%1").arg(track));
  times->setAccessibleName(tr("Times of %1").arg(frame->title()));
  auto* layout = new QHBoxLayout(frame);
  layout->setContentsMargins(3, 0, 3, 2);
  layout->setSpacing(2);
  layout->addWidget(names);
  layout->addWidget(times);

  names->touched = Guarded(m_port, [this, track] { SyncListSelection(track, true); });
  times->touched = Guarded(m_port, [this, track] { SyncListSelection(track, false); });
  names->editRequested = [this, track] { emit editRecordRequested(track); };
  times->editRequested = [this, track] { emit editRecordRequested(track); };
  connect(names, &QListWidget::currentRowChanged, this, Guarded(m_port, [this, track] { SyncListSelection(track, true); }));
  connect(times, &QListWidget::currentRowChanged, this, Guarded(m_port, [this, track] { SyncListSelection(track, false); }));

  TrackControls& controls = m_tracks[track];
  controls.frame = frame;
  controls.names = names;
  controls.times = times;
  controls.check = check;
  return frame;
}

void TracksTab::BuildPageLists(int pageIndex) {
  FramePage& page = m_pages.at(pageIndex);
  if (page.listsBuilt) return;
  page.listsBuilt = true;
  auto* widget = static_cast<TrackPage*>(page.widget);
  // Keyboard order: the page's tab strip, then track by track its name list, time list and box.
  QWidget* previous = page.tabs->tabBar();
  for (const int track : page.tracks) {
    QGroupBox* frame = BuildTrackFrame(track, widget);
    if (m_frameLook) m_frameLook(track, frame);
    widget->AddFrame(frame);
    const TrackControls& controls = m_tracks[track];
    for (QWidget* next : std::initializer_list<QWidget*>{controls.names, controls.times, controls.check}) {
      QWidget::setTabOrder(previous, next);
      previous = next;
    }
    if (widget->isVisible()) frame->show();
  }
  widget->FramesAdded();
  // A page built after the slot was shown reads the block now, as a fill would have shown it.
  if (SlotHasRecords()) {
    for (const int track : page.tracks) FillTrackLists(track, true);
  }
  // The boxes of the shown group follow the slot, wherever they are built.
  FillTrackChecks();
}

void TracksTab::BuildShownPages() {
  // The page of frames the group tab shows, itself or through its world or part tabs.
  QWidget* shown = m_trackTabs->currentWidget();
  if (shown != nullptr && shown->isAncestorOf(m_mainTrackTabs)) shown = m_mainTrackTabs->currentWidget();
  if (shown != nullptr && shown->isAncestorOf(m_scrambleTabs)) shown = m_scrambleTabs->currentWidget();
  for (int i = 0; i < static_cast<int>(m_pages.size()); ++i)
    if (m_pages[i].widget == shown) BuildPageLists(i);
}

void TracksTab::BuildAllLists() {
  for (int i = 0; i < static_cast<int>(m_pages.size()); ++i) BuildPageLists(i);
}

void TracksTab::SetFrameLook(FrameLook look) {
  m_frameLook = std::move(look);
  for (int t = 0; t < static_cast<int>(kTrackCount); ++t)
    if (m_tracks[t].frame != nullptr) m_frameLook(t, m_tracks[t].frame);
  // The pages without frames yet take the size of their frames in the new look.
  for (FramePage& page : m_pages) {
    if (page.listsBuilt) continue;
    auto* widget = static_cast<TrackPage*>(page.widget);
    widget->SetCellHint(FrameCellFor(page.tracks), static_cast<int>(page.tracks.size()));
    widget->updateGeometry();
  }
  delete m_probeFrame;
  m_probeFrame = nullptr;
}

int TracksTab::PagesWithoutLists() const {
  int count = 0;
  for (const FramePage& page : m_pages) count += page.listsBuilt ? 0 : 1;
  return count;
}

QGroupBox* TracksTab::TrackFrame(int track) {
  BuildPageLists(m_tracks.at(track).page);
  return m_tracks[track].frame;
}

QCheckBox* TracksTab::TrackCheck(int track) {
  BuildPageLists(m_tracks.at(track).page);
  return m_tracks[track].check;
}

QListWidget* TracksTab::NameList(int track) {
  BuildPageLists(m_tracks.at(track).page);
  return m_tracks[track].names;
}

QListWidget* TracksTab::TimeList(int track) {
  BuildPageLists(m_tracks.at(track).page);
  return m_tracks[track].times;
}

void TracksTab::ShowTrack(int track) {
  const int group = TrackGroupOf(track);
  if (group < 0) return;
  m_trackTabs->setCurrentIndex(group);
  auto showIn = [track](QTabWidget* tabs, std::span<const TrackGroup> parts) {
    for (int i = 0; i < static_cast<int>(parts.size()); ++i)
      if (std::ranges::find(parts[i].tracks, track) != parts[i].tracks.end()) tabs->setCurrentIndex(i);
  };
  if (group == 0) showIn(m_mainTrackTabs, kWorldTabs);
  if (group == 1) showIn(m_scrambleTabs, kScrambleParts);
  NameList(track)->setFocus(Qt::OtherFocusReason);
}

bool TracksTab::DemoEdition() const { return m_state.gameEdition == kEditionDemo; }

bool TracksTab::SlotHasRecords() const {
  // The options slot has no record tables (and its block is shorter than the record area).
  return IsSaveGameSlot(m_state.currentSlot) && m_state.SlotLoaded(m_state.currentSlot);
}

void TracksTab::ClearRecordLists() {
  for (auto& track : m_tracks) {
    if (!track.names) continue;  // not built yet: empty
    track.names->clear();
    track.times->clear();
  }
}

void TracksTab::FillRecordLists() { ShowBlock(true); }

void TracksTab::RefreshFromBlock() { ShowBlock(false); }

void TracksTab::ShowBlock(bool firstRows) {
  if (!SlotHasRecords()) {
    ClearRecordLists();
    ResetTrackChecks();
    return;
  }
  // Only the lists built so far; the others read the block when their page is first shown.
  for (int t = 0; t < static_cast<int>(kTrackCount); ++t) FillTrackLists(t, firstRows);
  FillTrackChecks();
}

void TracksTab::FillTrackLists(int t, bool firstRow) {
  auto& track = m_tracks[t];
  if (!track.names) return;  // not built yet: filled when it is
  const auto block = m_state.CurrentBlock();
  const bool demo = DemoEdition();
  const int rows = static_cast<int>(kEntriesPerTrack);
  if (track.names->count() == rows && track.times->count() == rows) {
    // Rewritten in place; a row whose text is already right is left alone (no repaint), so a
    // refill after the block notice has already shown the change costs next to nothing.
    for (int e = 0; e < rows; ++e) {
      track.names->item(e)->setText(FromGameBytes(NameText(block, t, e)));
      track.times->item(e)->setText(QString::fromStdString(TimeRowText(block, t, e, demo)));
    }
  } else {
    track.names->clear();
    track.times->clear();
    for (int e = 0; e < rows; ++e) {
      track.names->addItem(FromGameBytes(NameText(block, t, e)));
      track.times->addItem(QString::fromStdString(TimeRowText(block, t, e, demo)));
    }
    firstRow = true;
  }
  if (firstRow) {
    track.names->setCurrentRow(0);
    track.times->setCurrentRow(0);
  }
  ShowMixedRowOrigins(m_state, t, track.names, track.times);
}

void TracksTab::ShowRecordRow(int track, int entry) {
  if (track < 0 || track >= static_cast<int>(kTrackCount) || entry < 0 || !SlotHasRecords()) return;
  BuildPageLists(m_tracks[track].page);  // the edited track's page is built as it shows it
  auto& controls = m_tracks[track];
  if (entry >= controls.names->count() || entry >= controls.times->count()) return;
  const auto block = m_state.CurrentBlock();
  controls.names->item(entry)->setText(FromGameBytes(NameText(block, track, entry)));
  controls.times->item(entry)->setText(QString::fromStdString(TimeRowText(block, track, entry, DemoEdition())));
  ShowMixedRowOrigins(m_state, track, controls.names, controls.times, entry);
  controls.names->setCurrentRow(entry);
}

void TracksTab::SyncListSelection(int track, bool fromNames) {
  auto& controls = m_tracks[track];
  QListWidget* source = fromNames ? controls.names : controls.times;
  QListWidget* twin = fromNames ? controls.times : controls.names;
  if (!source || !twin) return;
  const int row = source->currentRow();
  if (row < twin->count() && twin->currentRow() != row) twin->setCurrentRow(row);
}

void TracksTab::ResetTrackChecks() {
  EventsGuard guard(m_eventsEnabled);
  for (auto& track : m_tracks) {
    if (!track.check) continue;  // built unchecked and disabled
    track.check->setChecked(false);
    track.check->setEnabled(false);
  }
}

void TracksTab::FillTrackChecks() {
  if (!SlotHasRecords()) return;
  EventsGuard guard(m_eventsEnabled);
  if (const OpenableGroup* group = OpenableGroupOfTab(m_trackTabs->currentIndex()))
    FillTrackRange(group->first, group->last, group->counter.offset, group->counter.from, group->counter.to);
}

void TracksTab::FillTrackRange(int first, int last, int offset, int from, int to) {
  // The game opens these tracks strictly in order and keeps only how many are open.
  const int open = ReadBits(m_state.CurrentBlock(), offset, from, to);
  for (int t = first; t <= last; ++t) {
    if (!m_tracks[t].check) continue;  // set when its page is built
    m_tracks[t].check->setEnabled(true);
    m_tracks[t].check->setChecked(t - first < open);
  }
}

void TracksTab::TrackCheckClicked(int track, bool checked) {
  if (!m_eventsEnabled) return;
  const OpenableGroup* group = OpenableGroupOfTab(m_trackTabs->currentIndex());
  if (!group) return;
  if (track < group->first || track > group->last || !SlotHasRecords()) {
    // Only the boxes of the shown group can be reached; put anything else back as it was.
    EventsGuard guard(m_eventsEnabled);
    m_tracks[track].check->setChecked(!checked);
    return;
  }
  ToggleTrack(track, group->first, group->counter.offset, group->counter.from, group->counter.to, checked);
}

void TracksTab::ToggleTrack(int track, int first, int offset, int from, int to, bool checked) {
  if (!checked && track == first) {
    // Closing the first track switches the whole mode off: ask first.
    const QString caption = m_trackTabs->tabText(m_trackTabs->currentIndex());
    const QString title = QString::fromUtf8(kProgramTitle.data(), static_cast<qsizetype>(kProgramTitle.size()));
    const QString text = QStringLiteral("Are you sure, You want to disable \"") + caption + QStringLiteral("\" mode?");
    if (!m_port.Confirm(title, text, MsgIcon::Question, MsgAnswer::Cancel)) {
      EventsGuard guard(m_eventsEnabled);
      m_tracks[track].check->setChecked(true);
      return;
    }
  }
  // Checking a box opens every track up to it; unchecking closes it and every later one.
  const int open = checked ? track - first + 1 : track - first;
  WriteBits(m_state.CurrentBlock(), offset, from, to, open);
  FillTrackChecks();
  m_state.BlockChanged(m_state.currentSlot, this);
}

bool TracksTab::EditRecord(int track, QWidget* mainWindow) {
  const int slot = m_state.currentSlot;
  if (!IsSaveGameSlot(slot) || !m_state.SlotLoaded(slot)) return false;
  if (track < 0 || track >= static_cast<int>(kTrackCount)) return false;
  const int row = NameList(track)->currentRow();
  if (row != TimeList(track)->currentRow()) {
    const QString title = QString::fromUtf8(kProgramTitle.data(), static_cast<qsizetype>(kProgramTitle.size()));
    m_port.Show(Message{title, QStringLiteral("ERROR! - different field selected!???"), MsgIcon::None, MsgButtons::Ok,
                        MsgAnswer::Ok});
    return false;
  }
  if (row < 0 || row >= static_cast<int>(kEntriesPerTrack)) return false;

  const WorkingRecord entry = ReadRecordEntry(m_state.CurrentBlock(), track, row);
  frmEditEntry window(entry, track, m_state.gameEdition == kEditionDemo, m_state.allowBig, m_port, mainWindow);
  window.setWindowTitle(
      QStringLiteral("%1 on %2 (%3)").arg(row + 1).arg(TrackFrame(track)->title()).arg(track));
  if (mainWindow != nullptr) window.setWindowIcon(mainWindow->windowIcon());
  window.PlaceOver(mainWindow);
  window.exec();
  m_state.allowBig = window.AllowBigChecked();
  const WorkingRecord& result = window.Result();
  if (result.name == kCancelMarker) return false;

  WriteRecordEntryChanges(m_state.CurrentBlock(), track, row, entry, result);
  m_state.BlockChanged(slot);
  ShowRecordRow(track, row);  // the edited row stays selected
  return true;
}

}  // namespace vt2
