// The standings window: track leaders over the slots with data, and two drivers compared.
#include "ui/windows/StandingsWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "app/GameText.h"
#include "records/RecordsView.h"
#include "records/Standings.h"
#include "records/TrackCatalogue.h"
#include "ui/common/EventsGuard.h"
#include "ui/common/WindowPlacement.h"
#include "ui/port/CommandGuard.h"
#include "ui/port/DialogHelpKeys.h"

namespace vt2 {

namespace {

// A box's index is also its slot number: the same value goes to SlotLoaded() and Block().
constexpr int kSlotBoxes = 3;  // Save Game 1, Save Game 2, Mixed Save Game
// The window's first size, in average character widths and lines of its font, so that it grows
// with the font at 125 % to 200 %.
constexpr int kWidthChars = 110;
constexpr int kHeightLines = 50;
// The rows each list shows at the least; the window scrolls rather than show fewer.
constexpr int kMinimumRows = 4;

// A cell that sorts by a number of its own (Qt::UserRole) when it has one, else by its text.
class SortItem : public QTableWidgetItem {
 public:
  using QTableWidgetItem::QTableWidgetItem;
  // Needed where the text does not sort like the value behind it, such as a track caption or a
  // margin. If either cell has no number, the base class compares what the cells show.
  bool operator<(const QTableWidgetItem& other) const override {
    const QVariant mine = data(Qt::UserRole);
    const QVariant theirs = other.data(Qt::UserRole);
    if (mine.isValid() && theirs.isValid()) return mine.toInt() < theirs.toInt();
    return QTableWidgetItem::operator<(other);
  }
};

// The role that holds the TrackIndex values of a cell (one track, or the tracks a driver leads).
constexpr int kTracksRole = Qt::UserRole + 1;

// Every cell's whole text is its tooltip too, for a column too narrow to show it.
QTableWidgetItem* TextCell(const QString& text, int sortKey = -1) {
  // A negative sortKey means no number, so 0 is a valid key. The key goes under Qt::UserRole,
  // where SortItem looks for it.
  auto* item = new SortItem(text);
  if (sortKey >= 0) item->setData(Qt::UserRole, sortKey);
  item->setToolTip(text);
  return item;
}

// The value is stored as an int and not as text, so the column sorts 9 before 10; as text "10"
// would come first.
QTableWidgetItem* NumberCell(int value) {
  auto* item = new SortItem;
  item->setData(Qt::DisplayRole, value);
  item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  item->setToolTip(QString::number(value));
  return item;
}

// A string_view need not end in a zero byte, so its length is passed along.
QString Caption(int track) {
  const std::string_view caption = TrackCaption(track);
  return QString::fromLatin1(caption.data(), static_cast<qsizetype>(caption.size()));
}

// For display only. Drivers are looked up by their raw game bytes, which FillDrivers keeps beside
// the shown text.
QString Shown(const std::string& name) { return FromGameBytes(name); }

QVariantList TrackList(const std::vector<int>& tracks) {
  QVariantList list;
  for (int t : tracks) list.append(t);
  return list;
}

// A list that asks for no more height than its minimum (its rows at the least): the room the window
// has beyond that goes to the lists by their stretch, and where the screen is short the window
// scrolls with every list at its minimum, none taking the room of another.
class CompactTable : public QTableWidget {
 public:
  using QTableWidget::QTableWidget;
  QSize sizeHint() const override { return {QTableWidget::sizeHint().width(), minimumHeight()}; }
};

// The number of columns comes from `headers`, whose order must match the column constants used to
// fill the list. Sorting stays off here; the fill methods turn it on once their rows are complete.
QTableWidget* NewTable(QWidget* parent, const char* name, const QStringList& headers) {
  auto* table = new CompactTable(0, static_cast<int>(headers.size()), parent);
  table->setObjectName(QLatin1String(name));
  table->setHorizontalHeaderLabels(headers);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setSelectionMode(QAbstractItemView::SingleSelection);
  table->verticalHeader()->setVisible(false);
  table->horizontalHeader()->setStretchLastSection(true);
  table->setWordWrap(false);
  table->setTabKeyNavigation(false);  // Tab moves on to the next control
  return table;
}

// A driver without a time on the track gets an empty cell.
QString TimeText(int track, const std::optional<RecordTime>& time, bool demo) {
  if (!time) return QString();
  return QString::fromStdString(TimeRowText(track, *time, demo)).trimmed();
}

// 1 gives "1 track"; 0 and 2 give "0 tracks" and "2 tracks".
QString Tracks(int count) {
  return QString::number(count) + (count == 1 ? QStringLiteral(" track") : QStringLiteral(" tracks"));
}

}  // namespace

// Refresh comes last because it needs the widgets that CreateWidgets makes. The window is
// modeless, so the main window stays usable while this one is open.
frmStandings::frmStandings(AppState& state, DialogPort& port, QWidget* parent)
    : QDialog(parent), m_state(state), m_port(port) {
  setObjectName(QStringLiteral("frmStandings"));
  setWindowTitle(QStringLiteral("Standings"));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                 Qt::WindowCloseButtonHint);
  setModal(false);
  if (parent != nullptr) setWindowIcon(parent->window()->windowIcon());
  CreateWidgets();
  ConnectWidgets();
  Refresh();
}

void frmStandings::CreateWidgets() {
  // Everything but Close scrolls when the screen has less room than the lists need (at 150 % on a
  // screen 1000 pixels high, say); the window itself always fits the screen.
  auto* outer = new QVBoxLayout(this);
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("scrStandings"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  // The controls are created with the window as parent, but the layouts of `content` take them
  // over, and so they scroll with it. Close goes into the outer layout and stays in view.
  auto* content = new QWidget(scroll);
  content->setObjectName(QStringLiteral("standingsContent"));
  auto* root = new QVBoxLayout(content);
  root->setContentsMargins(0, 0, 0, 0);

  auto* slotRow = new QHBoxLayout;
  slotRow->addWidget(new QLabel(QStringLiteral("Standings over:"), this));
  const QString captions[kSlotBoxes] = {QStringLiteral("Save Game &1"), QStringLiteral("Save Game &2"),
                                        QStringLiteral("&Mixed Save Game")};
  for (int slot = 0; slot < kSlotBoxes; ++slot) {
    m_chkSlot[slot] = new QCheckBox(captions[slot], this);
    m_chkSlot[slot]->setObjectName(QStringLiteral("chkSlot_%1").arg(slot));
    // All boxes start checked. A slot without data still adds nothing, because CheckedRecords also
    // asks whether the slot is loaded.
    m_chkSlot[slot]->setChecked(true);
    slotRow->addWidget(m_chkSlot[slot]);
  }
  slotRow->addStretch(1);
  root->addLayout(slotRow);

  m_lblOrder = new QLabel(QStringLiteral("Best first: most first places, then most gold, silver and bronze medals, "
                                         "then by name. Click a column heading to sort by it; double-click a "
                                         "track (or press Enter on it) to show it on the Tracks tab."),
                          this);
  m_lblOrder->setObjectName(QStringLiteral("lblTieOrder"));
  m_lblOrder->setWordWrap(true);
  root->addWidget(m_lblOrder);

  m_tblStandings = NewTable(this, "tblStandings",
                            {QStringLiteral("#"), QStringLiteral("Driver"), QStringLiteral("First places"),
                             QStringLiteral("Gold"), QStringLiteral("Silver"), QStringLiteral("Bronze"),
                             QStringLiteral("Tracks led")});
  m_tblStandings->setAccessibleName(QStringLiteral("Standings"));
  // Set before sorting is first turned on: setSortingEnabled(true) sorts at once by the column
  // marked here.
  m_tblStandings->horizontalHeader()->setSortIndicator(kColPlace, Qt::AscendingOrder);  // best first
  root->addWidget(m_tblStandings, 3);

  auto* drivers = new QHBoxLayout;
  auto* head = new QLabel(QStringLiteral("Head to head:"), this);
  drivers->addWidget(head);
  m_cboDriverA = new QComboBox(this);
  m_cboDriverA->setObjectName(QStringLiteral("cboDriverA"));
  m_cboDriverB = new QComboBox(this);
  m_cboDriverB->setObjectName(QStringLiteral("cboDriverB"));
  // The boxes are filled anew later, so their width has to follow the names in them.
  for (QComboBox* box : {m_cboDriverA, m_cboDriverB}) box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  auto* labelA = new QLabel(QStringLiteral("Driver &A:"), this);
  labelA->setBuddy(m_cboDriverA);
  auto* labelB = new QLabel(QStringLiteral("Driver &B:"), this);
  labelB->setBuddy(m_cboDriverB);
  drivers->addWidget(labelA);
  drivers->addWidget(m_cboDriverA);
  drivers->addWidget(labelB);
  drivers->addWidget(m_cboDriverB);
  drivers->addStretch(1);
  root->addLayout(drivers);

  m_lblSummary = new QLabel(this);
  m_lblSummary->setObjectName(QStringLiteral("lblSummary"));
  m_lblSummary->setWordWrap(true);
  QFont bold = m_lblSummary->font();
  bold.setBold(true);
  m_lblSummary->setFont(bold);
  root->addWidget(m_lblSummary);

  m_tblHeadToHead = NewTable(this, "tblHeadToHead",
                             {QStringLiteral("Track"), QStringLiteral("A"), QStringLiteral("B"),
                              QStringLiteral("Ahead"), QStringLiteral("By")});
  m_tblHeadToHead->setAccessibleName(QStringLiteral("Head to head"));
  m_tblHeadToHead->horizontalHeader()->setSortIndicator(kColTrack, Qt::AscendingOrder);
  root->addWidget(m_tblHeadToHead, 2);

  auto* apart = new QLabel(QStringLiteral("&Only one of them has a time:"), this);
  root->addWidget(apart);
  m_tblOnlyOne = NewTable(this, "tblOnlyOne", {QStringLiteral("Track"), QStringLiteral("Driver"), QStringLiteral("Time")});
  m_tblOnlyOne->setAccessibleName(QStringLiteral("Only one of them has a time"));
  m_tblOnlyOne->horizontalHeader()->setSortIndicator(kColTrack, Qt::AscendingOrder);
  apart->setBuddy(m_tblOnlyOne);
  root->addWidget(m_tblOnlyOne, 2);
  // Each list shows at least four whole rows, under its header and over a scroll bar.
  for (QTableWidget* table : {m_tblStandings, m_tblHeadToHead, m_tblOnlyOne}) {
    // Example: a header of 24 pixels, rows of 24, a frame of 1 and a scroll bar of 16 give 24 + 4
    // * 24 + 2 * 1 + 16 = 138. The headers must exist by now, as their height counts, and
    // CompactTable reports this minimum as its preferred height.
    const int bar = table->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, table);
    table->setMinimumHeight(table->horizontalHeader()->sizeHint().height() +
                            kMinimumRows * table->verticalHeader()->defaultSectionSize() + 2 * table->frameWidth() + bar);
  }
  // Given to the scroll area after its layout is complete, since QScrollArea needs the layout in
  // place to size and show the widget properly.
  scroll->setWidget(content);
  outer->addWidget(scroll, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  m_cmdClose = new QPushButton(QStringLiteral("&Close"), this);
  m_cmdClose->setObjectName(QStringLiteral("cmdClose"));
  // As an automatic default button Close would take Enter in the dialog, and Enter on a track is
  // meant to show that track.
  m_cmdClose->setAutoDefault(false);
  buttons->addWidget(m_cmdClose);
  outer->addLayout(buttons);

  const QFontMetrics metrics(font());
  resize(kWidthChars * metrics.averageCharWidth(), kHeightLines * metrics.lineSpacing());
}

void frmStandings::ConnectWidgets() {
  for (QCheckBox* box : m_chkSlot) {
    // Checking a box changes the records, so it needs the full Refresh; choosing a driver below
    // redoes just the comparison.
    connect(box, &QCheckBox::toggled, this, [this] {
      if (m_eventsEnabled) Guarded([this] { Refresh(); });
    });
  }
  for (QComboBox* box : {m_cboDriverA, m_cboDriverB}) {
    // FillDrivers changes these boxes as well, with m_eventsEnabled off. Without the test its own
    // choice would count as the user's and would be held on to at the next refresh.
    connect(box, &QComboBox::currentIndexChanged, this, [this] {
      if (!m_eventsEnabled) return;
      m_driversChosen = true;  // the user's choice from now on
      Guarded([this] { FillHeadToHead(); });
    });
  }
  // Each cell of the list reports here; StandingsActivated takes up only the "Tracks led" column.
  connect(m_tblStandings, &QTableWidget::cellActivated, this,
          [this](int row, int column) { Guarded([=, this] { StandingsActivated(row, column); }); });
  for (QTableWidget* table : {m_tblHeadToHead, m_tblOnlyOne}) {
    // One handler serves both lists, so the lambda keeps `table` to tell which one the row number
    // belongs to.
    connect(table, &QTableWidget::cellActivated, this,
            [this, table](int row, int) { Guarded([=, this] { HeadToHeadActivated(table, row); }); });
  }
  connect(m_cmdClose, &QPushButton::clicked, this, &QDialog::close);
}

// The handlers that fill lists or show a track share this one way into RunCommand, with the
// window's own port.
void frmStandings::Guarded(const std::function<void()>& handler) { RunCommand(m_port, handler); }

// A slot counts when it is loaded and its box is checked. `saves` holds views of the state's
// blocks, not copies, so the state must not change before CombinedRecords has returned.
std::vector<std::uint8_t> frmStandings::CheckedRecords() const {
  std::vector<std::span<const std::uint8_t>> saves;
  for (int slot = 0; slot < kSlotBoxes; ++slot)
    if (m_state.SlotLoaded(slot) && m_chkSlot[slot]->isChecked()) saves.push_back(m_state.Block(slot));
  return CombinedRecords(saves);
}

// Picks the slot in which an activated track is shown. The current slot wins if it takes part;
// otherwise the loop runs downwards, so the mixed save comes before the two others. Example: with
// slot 0 current but unchecked and slots 1 and 2 loaded and checked, the result is 2.
int frmStandings::SlotToShow() const {
  const int current = m_state.currentSlot;
  // IsSaveGameSlot must be tested first, since `current` is used as an index into m_chkSlot at the
  // end of the line.
  if (IsSaveGameSlot(current) && m_state.SlotLoaded(current) && m_chkSlot[current]->isChecked()) return current;
  for (int slot = kSlotBoxes - 1; slot >= 0; --slot)
    if (m_state.SlotLoaded(slot) && m_chkSlot[slot]->isChecked()) return slot;
  // No loaded slot is checked: the current slot is kept, whatever it is.
  return current;
}

// Brings the window in line with the slots. It runs on each showing, each activation and each
// change of a slot box, so it stops early when neither the records nor the edition differ from
// what is shown.
void frmStandings::Refresh() {
  {
    EventsGuard guard(m_eventsEnabled);
    for (int slot = 0; slot < kSlotBoxes; ++slot) {
      // A slot without data cannot take part; its box keeps the user's choice for when it has.
      const bool loaded = m_state.SlotLoaded(slot);
      m_chkSlot[slot]->setEnabled(loaded);
      m_chkSlot[slot]->setToolTip(loaded ? QString() : QStringLiteral("This slot holds no data."));
    }
  }
  std::vector<std::uint8_t> records = CheckedRecords();
  const bool demo = m_state.gameEdition == kEditionDemo;
  // Filling again would rebuild every list and drop the selected rows, even when the user has just
  // switched windows and back.
  if (m_shownRecords == records && m_shownDemo == demo) return;
  FillStandings(records);
  // Before FillHeadToHead, which reads the two drivers from the boxes set here.
  FillDrivers(records);
  FillHeadToHead();
  // Remembered only after all the lists are filled: if one of the fills throws, the next Refresh
  // does not take the window for up to date.
  m_shownRecords = std::move(records);
  m_shownDemo = demo;
}

void frmStandings::FillStandings(const std::vector<std::uint8_t>& records) {
  const bool demo = m_state.gameEdition == kEditionDemo;
  // Without records Standings() is not called and the list is emptied.
  const std::vector<DriverStanding> standings = records.empty() ? std::vector<DriverStanding>{} : Standings(records, demo);
  QTableWidget* table = m_tblStandings;
  // With sorting on, a row could move as soon as a cell in the sorted column is set, and the cells
  // after it would land in another driver's row.
  table->setSortingEnabled(false);
  table->clearContents();
  table->setRowCount(static_cast<int>(standings.size()));
  for (int row = 0; row < static_cast<int>(standings.size()); ++row) {
    const DriverStanding& d = standings[static_cast<std::size_t>(row)];
    QStringList leads;
    for (int t : d.leads) leads.append(Caption(t));
    // The place is the position in the order that Standings() returned, so it stays with the
    // driver when the user sorts by another column.
    table->setItem(row, kColPlace, NumberCell(row + 1));
    table->setItem(row, kColDriver, TextCell(Shown(d.name)));
    table->setItem(row, kColFirst, NumberCell(d.first));
    table->setItem(row, kColGold, NumberCell(d.gold));
    table->setItem(row, kColSilver, NumberCell(d.silver));
    table->setItem(row, kColBronze, NumberCell(d.bronze));
    // The text lists the captions, but the column sorts by the number of first places and not by
    // the alphabet.
    QTableWidgetItem* led = TextCell(leads.join(QStringLiteral(", ")), d.first);
    // The track numbers travel with the cell, so StandingsActivated finds them whatever row the
    // sorting has moved it to.
    led->setData(kTracksRole, TrackList(d.leads));
    if (!d.leads.empty())
      led->setToolTip(led->text() + QStringLiteral("\nDouble-click to show a track on the Tracks tab"));
    table->setItem(row, kColLeads, led);
  }
  table->setSortingEnabled(true);  // sorts by the column chosen last; at first by place
  table->resizeColumnsToContents();
}

// Fills both boxes with the same names and settles which two are compared: the user's pair if both
// are still listed, otherwise a pair found from the candidates below.
void frmStandings::FillDrivers(const std::vector<std::uint8_t>& records) {
  // Read before the boxes are cleared, because clearing them loses the choice.
  const std::string chosenA = ChosenDriver(m_cboDriverA);
  const std::string chosenB = ChosenDriver(m_cboDriverB);
  const std::vector<std::string> names =
      records.empty() ? std::vector<std::string>{} : DriverNames(records, m_state.gameEdition == kEditionDemo);
  // Lasts to the end of the method, on the early return too, so none of the changes to the boxes
  // starts a comparison. Refresh calls FillHeadToHead once afterwards.
  EventsGuard guard(m_eventsEnabled);
  for (QComboBox* box : {m_cboDriverA, m_cboDriverB}) {
    box->clear();
    // The box shows the decoded name and keeps the raw bytes as data, so that lookups and the
    // comparison use the name exactly as the records hold it.
    for (const std::string& name : names)
      box->addItem(Shown(name), QByteArray(name.data(), static_cast<qsizetype>(name.size())));
  }
  auto index = [](const QComboBox* box, const std::string& name) {
    // An empty name counts as no driver, and -1 is also what findData returns for a name that is
    // not listed.
    return name.empty() ? -1 : box->findData(QByteArray(name.data(), static_cast<qsizetype>(name.size())));
  };
  // The drivers the user chose stay chosen where they still can.
  if (m_driversChosen && index(m_cboDriverA, chosenA) >= 0 && index(m_cboDriverB, chosenB) >= 0) {
    m_cboDriverA->setCurrentIndex(index(m_cboDriverA, chosenA));
    m_cboDriverB->setCurrentIndex(index(m_cboDriverB, chosenB));
    return;
  }
  // Otherwise the two players whose saves are loaded (each told apart from the other's save, so
  // that the game's default drivers are passed over), then the drivers with the most rows.
  m_driversChosen = false;
  std::vector<std::string> candidates;
  const bool one = m_state.SlotLoaded(kSaveGame1);
  const bool two = m_state.SlotLoaded(kSaveGame2);
  // Asks whether a slot is loaded, not whether it is checked. A player from an unchecked save who
  // is not in the checked records is passed over in the loop below.
  if (one) candidates.push_back(SavePlayer(m_state.Block(kSaveGame1), two ? m_state.Block(kSaveGame2) : std::span<const std::uint8_t>{}));
  if (two) candidates.push_back(SavePlayer(m_state.Block(kSaveGame2), one ? m_state.Block(kSaveGame1) : std::span<const std::uint8_t>{}));
  if (!records.empty())
    for (std::string& name : DriversByEntries(records)) candidates.push_back(std::move(name));
  int first = -1;
  int second = -1;
  // Takes the first two different listed drivers. Example: with Bob at 0 and Ann at 1 in the
  // boxes, the candidates Ann, Ann, Bob give first = 1, skip the second Ann and give second = 0.
  // Both boxes have the same order, so an index found in A holds for B as well.
  for (const std::string& name : candidates) {
    const int at = index(m_cboDriverA, name);
    if (at < 0 || at == first) continue;
    if (first < 0) {
      first = at;
    } else {
      second = at;
      break;
    }
  }
  // Gives 0 when there are names and -1, no choice, when the box is empty.
  if (first < 0) first = std::min(0, m_cboDriverA->count() - 1);
  // Takes the first index that `first` does not use: 1 if first is 0, otherwise 0. A single name
  // gives 0, the same driver on both sides, and an empty box gives -1.
  if (second < 0) second = m_cboDriverB->count() > 1 ? (first == 0 ? 1 : 0) : m_cboDriverB->count() - 1;
  m_cboDriverA->setCurrentIndex(first);
  m_cboDriverB->setCurrentIndex(second);
}

// Returns the raw name bytes kept by FillDrivers, or an empty string when nothing is chosen.
std::string frmStandings::ChosenDriver(const QComboBox* box) const {
  if (box->currentIndex() < 0) return {};
  const QByteArray bytes = box->currentData().toByteArray();
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// Builds the comparison from the two boxes and the checked slots. It reads the records itself, so
// a change of driver can call it without a full Refresh.
void frmStandings::FillHeadToHead() {
  // Off while the cells are set, for the same reason as in FillStandings; both lists get it back
  // after the last row.
  m_tblHeadToHead->setSortingEnabled(false);
  m_tblOnlyOne->setSortingEnabled(false);
  m_tblHeadToHead->setRowCount(0);
  m_tblOnlyOne->setRowCount(0);
  const bool chosen = m_cboDriverA->currentIndex() >= 0 && m_cboDriverB->currentIndex() >= 0;
  // The names serve as column headings, as entries under "Ahead" and in the summary; plain "A" and
  // "B" stand in while no two drivers are chosen.
  const QString nameA = chosen ? m_cboDriverA->currentText() : QStringLiteral("A");
  const QString nameB = chosen ? m_cboDriverB->currentText() : QStringLiteral("B");
  m_tblHeadToHead->setHorizontalHeaderItem(kColTimeA, new QTableWidgetItem(nameA));
  m_tblHeadToHead->setHorizontalHeaderItem(kColTimeB, new QTableWidgetItem(nameB));
  if (!chosen) {
    // Tells two empty cases apart: something is loaded but the checked slots give no driver, or
    // nothing is loaded at all.
    m_lblSummary->setText(m_state.SlotLoaded(kSaveGame1) || m_state.SlotLoaded(kSaveGame2) ||
                                  m_state.SlotLoaded(kMixedSaveGame)
                              ? QStringLiteral("No drivers in the checked save games.")
                              : QStringLiteral("Load a save game to see who leads where."));
    return;
  }
  const bool demo = m_state.gameEdition == kEditionDemo;
  // Compared by raw bytes, not by nameA and nameB, which are decoded for display.
  const HeadToHead result = CompareDrivers(CheckedRecords(), ChosenDriver(m_cboDriverA), ChosenDriver(m_cboDriverB));

  m_tblHeadToHead->setRowCount(static_cast<int>(result.compared.size()));
  for (int row = 0; row < static_cast<int>(result.compared.size()); ++row) {
    const HeadToHeadTrack& t = result.compared[static_cast<std::size_t>(row)];
    // The track number is the sort key, so this column follows the numbering of the tracks and not
    // the alphabet.
    QTableWidgetItem* track = TextCell(Caption(t.track), t.track);
    track->setData(kTracksRole, t.track);
    m_tblHeadToHead->setItem(row, kColTrack, track);
    m_tblHeadToHead->setItem(row, kColTimeA, TextCell(TimeText(t.track, t.a, demo)));
    m_tblHeadToHead->setItem(row, kColTimeB, TextCell(TimeText(t.track, t.b, demo)));
    const QString ahead = t.ahead == Ahead::A ? nameA : t.ahead == Ahead::B ? nameB : QStringLiteral("level");
    m_tblHeadToHead->setItem(row, kColAhead, TextCell(ahead));
    // Shown as MarginText writes it but sorted by the margin as a number.
    m_tblHeadToHead->setItem(row, kColMargin, TextCell(QString::fromStdString(MarginText(t.track, t.margin)), t.margin));
  }
  m_tblOnlyOne->setRowCount(static_cast<int>(result.apart.size()));
  for (int row = 0; row < static_cast<int>(result.apart.size()); ++row) {
    const HeadToHeadTrack& t = result.apart[static_cast<std::size_t>(row)];
    QTableWidgetItem* track = TextCell(Caption(t.track), t.track);
    track->setData(kTracksRole, t.track);
    // Column 0 has to be kColTrack in this list too, because HeadToHeadActivated reads the track
    // from that column in both lists.
    m_tblOnlyOne->setItem(row, 0, track);
    // In these rows one driver has a time: if A's is set the row belongs to A, otherwise to B.
    m_tblOnlyOne->setItem(row, 1, TextCell(t.a ? nameA : nameB));
    m_tblOnlyOne->setItem(row, 2, TextCell(TimeText(t.track, t.a ? t.a : t.b, demo)));
  }
  for (QTableWidget* table : {m_tblHeadToHead, m_tblOnlyOne}) {
    // Turning sorting on sorts at once by the column the user chose last, so that choice outlives
    // the refill.
    table->setSortingEnabled(true);
    table->resizeColumnsToContents();
  }

  // Concatenated, not arg(): a name may hold "%1".
  QString summary = nameA + QStringLiteral(" ahead on ") + Tracks(result.aheadA) + QStringLiteral(", ") + nameB +
                    QStringLiteral(" on ") + QString::number(result.aheadB);
  // Level tracks are named only when there are some, as in "Ann ahead on 3 tracks, Bob on 2, level
  // on 1".
  if (result.level > 0) summary += QStringLiteral(", level on ") + QString::number(result.level);
  m_lblSummary->setText(summary);
}

// The window does not turn to the track itself; it sends the slot and the track to whoever is
// connected to the signal.
void frmStandings::ShowTrack(int track) { emit trackRequested(SlotToShow(), track); }

void frmStandings::StandingsActivated(int row, int column) {
  if (column != kColLeads) return;
  const QTableWidgetItem* item = m_tblStandings->item(row, column);
  if (item == nullptr) return;
  // A copy of the cell's list, so it stays valid even if the table is filled again while the menu
  // below is open.
  const QVariantList tracks = item->data(kTracksRole).toList();
  if (tracks.isEmpty()) return;
  // With a single track there is nothing to choose, so the menu is skipped.
  if (tracks.size() == 1) {
    ShowTrack(tracks.front().toInt());
    return;
  }
  // Several tracks in the cell: the user picks one.
  QMenu menu(this);
  menu.setObjectName(QStringLiteral("mnuTracksLed"));
  // Each action carries its track number, so the choice does not depend on the caption.
  for (const QVariant& t : tracks) menu.addAction(Caption(t.toInt()))->setData(t);
  const QRect cell = m_tblStandings->visualItemRect(item);
  QAction* picked = nullptr;
  // exec() returns only when the menu has closed, so the reference to the local `picked` holds. It
  // stays null when the menu is closed without a choice, and then no track is shown.
  connect(&menu, &QMenu::triggered, this, [&picked](QAction* action) { picked = action; });
  // The cell's rectangle is in the coordinates of the table's viewport and must be mapped from
  // there for the menu to open right under the cell.
  menu.exec(m_tblStandings->viewport()->mapToGlobal(cell.bottomLeft()));
  if (picked != nullptr) ShowTrack(picked->data().toInt());
}

// The track is read from the track column of the row, so activating any cell in it works.
void frmStandings::HeadToHeadActivated(QTableWidget* table, int row) {
  const QTableWidgetItem* item = table->item(row, kColTrack);
  if (item != nullptr) ShowTrack(item->data(kTracksRole).toInt());
}

void frmStandings::keyPressEvent(QKeyEvent* event) {
  // The help keys are tried before the dialog's own handling.
  if (HandleDialogHelpKey(this, event->key())) return;
  QDialog::keyPressEvent(event);  // Escape closes
}

void frmStandings::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The slots may have changed while the window was hidden, so this runs on each showing, while
  // the placing below is done once.
  Guarded([this] { Refresh(); });
  if (m_placed) return;
  m_placed = true;
  CentreOverOwner(this);
}

// ActivationChange comes both when the window gains activation and when it loses it; the
// isActiveWindow() test lets only the gain refresh the lists.
void frmStandings::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  // Back from the main window: the slots may have changed meanwhile.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) Guarded([this] { Refresh(); });
}

}  // namespace vt2
