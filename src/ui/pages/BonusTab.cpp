// The "Bonus" page: builds its controls, shows the slot's unlocked items and writes the edits.
#include "ui/pages/BonusTab.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <vector>

#include "app/CarCheckCommand.h"
#include "app/Edition.h"
#include "app/NumberField.h"
#include "app/Version.h"
#include "options/BonusCatalogue.h"
#include "options/ProgressTable.h"
#include "ui/common/EventsGuard.h"
#include "ui/fields/NumberField.h"
#include "ui/pages/EditionPresentation.h"
#include "ui/port/CommandGuard.h"

namespace vt2 {

namespace {

// Decodes the view as UTF-8 by its length, so the text needs no terminating zero.
QString FromView(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The laps field: 1 to 99, two digits; a text that is not its value in plain decimal ("05") is
// rewritten; the arrows stop at the ends.
constexpr NumberRule kLapsRule{1, kMaxLaps, 2, ArrowMode::Stop, 1, kMaxLaps, false, true};

// Position in this array is also the button id and the difficulty number handed to
// DifficultyClicked, so "Expert" is 1; reordering the captions would change what gets stored.
constexpr std::array<const char*, 3> kDifficultyCaptions{"Beginner", "Expert", "Master"};

}  // namespace

BonusTab::BonusTab(AppState& state, DialogPort& port, QWidget* parent)
    : QWidget(parent), m_state(state), m_port(port) {
  BuildControls();
  // Runs after BuildControls because it works on the page's finished widgets.
  if (m_state.gameEdition == kEditionDemo) ApplyEditionPresentation(this, m_state);
  // Edits made here pass this page as changedBy and are skipped, since the controls already show
  // them. A change from elsewhere, or one announced without a sender, refills the page, but only
  // when it concerns the save game slot being shown.
  m_blockNotice = m_state.blockNotice.Listen([this](int slot, const void* changedBy) {
    if (changedBy != this && slot == m_state.currentSlot && IsSaveGameSlot(slot)) FillBonusTab();
  });
}

// Also records the box in m_frames, which the items, the layouts and LastItem look up by frame
// number, so every frame has to exist before the first item is built.
QGroupBox* BonusTab::NewFrame(int frame) {
  auto* box = new QGroupBox(FromView(BonusFrameCaption(frame)), this);
  box->setObjectName(QStringLiteral("fraBonus_%1").arg(frame));
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(6, 2, 6, 3);
  layout->setSpacing(0);
  m_frames[frame] = box;
  return box;
}

// Goes in a fixed order: frames, then the item boxes parented to them, then the layouts that place
// both, then the tab order. Everything starts disabled or empty until FillBonusTab finds a slot
// with data.
void BonusTab::BuildControls() {
  for (int frame = 0; frame < kBonusFrameCount; ++frame) NewFrame(frame);

  for (int item = 0; item < kBonusItemCount; ++item) {
    const BonusItemInfo info = BonusItemCatalogue(item);
    auto* box = new QCheckBox(FromView(info.caption), m_frames[info.frame]);
    box->setObjectName(QStringLiteral("chkBonusItem_%1").arg(item));
    box->setEnabled(false);
    // The clicked signal comes from the user's action and not from setChecked, so filling the page
    // does not write back through ItemClicked.
    connect(box, &QCheckBox::clicked, this, Guarded(m_port, [this, item](bool checked) { ItemClicked(item, checked); }));
    m_items[item] = box;
  }

  // Games, specials, leagues, campaign types, in-game switches and the cheat: the boxes in the
  // table's order within their frames, specials before their switches.
  for (int item = 0; item < kBonusItemCount; ++item) {
    const int frame = BonusItemCatalogue(item).frame;
    // These two frames get their own grid and row below; adding their items here as well would
    // place them twice.
    if (frame == kFrameCombat || frame == kFrameUnknown) continue;
    m_frames[frame]->layout()->addWidget(m_items[item]);
  }

  // Combat tracks on the left; the leagues they were won on on the right, after their label.
  {
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(0);
    for (int track = 0; track < kCombatTrackCount; ++track) {
      auto* box = new QCheckBox(FromView(CombatTrackCaption(track)), m_frames[kFrameCombat]);
      box->setObjectName(QStringLiteral("chkMultiTrck_%1").arg(track));
      box->setEnabled(false);
      connect(box, &QCheckBox::clicked, this,
              Guarded(m_port, [this, track](bool checked) { CombatTrackClicked(track, checked); }));
      m_tracks[track] = box;
      grid->addWidget(box, track, 0);
    }
    m_wonLabel = new QLabel(FromView(kCombatWonLabel), m_frames[kFrameCombat]);
    m_wonLabel->setObjectName(QStringLiteral("lblMultiTrckWon"));
    m_wonLabel->setEnabled(false);
    grid->addWidget(m_wonLabel, 0, 1);
    // Row 0 of the right column holds the label, so won item i sits in row i + 1, beside the track
    // of that index: the first won item is next to track 1, the track that one win opens.
    for (int i = 0; i < 4; ++i) grid->addWidget(m_items[kFirstCombatWonItem + i], i + 1, 1);
    static_cast<QVBoxLayout*>(m_frames[kFrameCombat]->layout())->addLayout(grid);
  }

  // The unknown flags in one row; the frame shows only when the command line asks for it.
  {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    for (int item = kFirstUnknownItem; item < kBonusItemCount; ++item) row->addWidget(m_items[item]);
    row->addStretch(1);
    static_cast<QVBoxLayout*>(m_frames[kFrameUnknown]->layout())->addLayout(row);
    // The hidden state set here is what LastItem reads later to decide whether the unknown items
    // are filled and enabled.
    m_frames[kFrameUnknown]->setVisible(m_state.commandLine.showUnknownBits);
  }

  // Arcade settings: difficulty and number of laps.
  {
    QGroupBox* arcade = m_frames[kFrameArcade];
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(0);
    m_lblDifficulty = new QLabel(QStringLiteral("Difficulty:"), arcade);
    m_lblDifficulty->setObjectName(QStringLiteral("lblDifficulty"));
    grid->addWidget(m_lblDifficulty, 0, 0);
    m_difficultyGroup = new QButtonGroup(this);
    for (int d = 0; d < 3; ++d) {
      auto* option = new QRadioButton(QString::fromLatin1(kDifficultyCaptions[d]), arcade);
      option->setObjectName(QStringLiteral("optDifficulty_%1").arg(d));
      m_difficulty[d] = option;
      // The id equals the index in m_difficulty.
      m_difficultyGroup->addButton(option, d);
      grid->addWidget(option, d, 1);
      connect(option, &QRadioButton::clicked, this, Guarded(m_port, [this, d] { DifficultyClicked(d); }));
    }
    m_lblNumOfLaps = new QLabel(QStringLiteral("Number of laps:"), arcade);
    m_lblNumOfLaps->setObjectName(QStringLiteral("lblNumOfLaps"));
    m_txtNumOfLaps = new QLineEdit(arcade);
    m_txtNumOfLaps->setObjectName(QStringLiteral("txtNumOfLaps"));
    m_txtNumOfLaps->setMaxLength(2);
    m_txtNumOfLaps->setFixedWidth(m_txtNumOfLaps->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 12);
    m_lblNumOfLaps->setBuddy(m_txtNumOfLaps);
    grid->addWidget(m_lblNumOfLaps, 3, 0);
    grid->addWidget(m_txtNumOfLaps, 3, 1, Qt::AlignLeft);
    static_cast<QVBoxLayout*>(arcade->layout())->addLayout(grid);
    // The field reads the muting flag through this pointer on each change, so an EventsGuard on
    // m_eventsEnabled also keeps a value set by FillBonusTab from reaching LapsAccepted.
    m_laps = new NumberField(m_txtNumOfLaps, kLapsRule, &m_eventsEnabled);
    m_laps->accepted = Guarded(m_port, [this](int laps) { LapsAccepted(laps); });
  }

  // Three columns of frames.
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  // A -1 marks an empty place and is skipped both here and in the tab order. The cheat frame is a
  // fourth entry that does not fit the table, so it is appended to the last column in both loops.
  const std::array<std::array<int, 3>, 3> columns{{
      {kFrameGames, kFrameSpecials, -1},
      {kFrameCombat, kFrameLeagues, kFrameUnknown},
      {kFrameCampaign, kFrameInGame, kFrameArcade},
  }};
  for (const auto& frames : columns) {
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    for (const int frame : frames)
      if (frame >= 0) column->addWidget(m_frames[frame]);
    // Comparing addresses finds the last column; it works because the loop variable is a reference
    // into the array, not a copy.
    if (&frames == &columns.back()) column->addWidget(m_frames[kFrameCheat]);
    column->addStretch(1);
    layout->addLayout(column, 1);
  }

  // Keyboard order follows the columns, frame by frame.
  QWidget* previous = nullptr;
  // Links each widget to the one before it; the first call only remembers its widget.
  auto chain = [&previous](QWidget* next) {
    if (previous != nullptr) QWidget::setTabOrder(previous, next);
    previous = next;
  };
  for (const auto& frames : columns) {
    std::vector<int> order(frames.begin(), frames.end());
    if (&frames == &columns.back()) order.push_back(kFrameCheat);
    for (const int frame : order) {
      // The tracks come first, and the item loop below then adds the won leagues of the same
      // frame.
      if (frame == kFrameCombat) {
        for (QCheckBox* track : m_tracks) chain(track);
      } else if (frame == kFrameArcade) {
        for (QRadioButton* option : m_difficulty) chain(option);
        chain(m_txtNumOfLaps);
        // The arcade controls are not catalogue items, so the item loop is skipped.
        continue;
      }
      for (int item = 0; frame >= 0 && item < kBonusItemCount; ++item)
        if (BonusItemCatalogue(item).frame == frame) chain(m_items[item]);
    }
  }
  SetLapsLook(false);
}

// Has to hold before CurrentBlock is used; the handlers and fill methods test it themselves or are
// called after a test.
bool BonusTab::SlotHasData() const {
  return IsSaveGameSlot(m_state.currentSlot) && m_state.SlotLoaded(m_state.currentSlot);
}

// Uses isHidden rather than isVisible, because a frame on a page that is not showing at the moment
// is not visible either, though nobody hid it.
int BonusTab::LastItem() const { return m_frames[kFrameUnknown]->isHidden() ? kFirstUnknownItem - 1 : kBonusItemCount - 1; }

// Takes the colour from the application's palette, since the field's own Base is overwritten here,
// and sets it for all three groups so that the look does not depend on focus or the enabled state.
void BonusTab::SetLapsLook(bool enabled) {
  m_txtNumOfLaps->setEnabled(enabled);
  QPalette palette = m_txtNumOfLaps->palette();
  const QColor background = QApplication::palette().color(QPalette::Active, enabled ? QPalette::Base : QPalette::Button);
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    palette.setColor(group, QPalette::Base, background);
  m_txtNumOfLaps->setPalette(palette);
}

void BonusTab::FillBonusTab() {
  // Without the guard, setting or clearing the laps text would run the field's change rule and
  // could write to the block.
  EventsGuard guard(m_eventsEnabled);
  const int last = LastItem();
  const bool data = SlotHasData();
  if (data) {
    const auto block = m_state.CurrentBlock();
    for (int item = 0; item <= last; ++item) {
      m_items[item]->setChecked(BonusItemOn(block, item));
      m_items[item]->setEnabled(true);
    }
    for (QCheckBox* track : m_tracks) track->setEnabled(true);
    FillCombatTracks();
    SetLapsLook(true);
    // A stored value above the field's range shows as 99 and stays stored until the field changes.
    m_laps->SetValue(ShownLaps(block));
    // The group is exclusive, so checking one option clears the other two.
    m_difficulty[ShownDifficulty(block)]->setChecked(true);
  } else {
    for (int item = 0; item <= last; ++item) {
      m_items[item]->setChecked(false);
      m_items[item]->setEnabled(false);
    }
    for (QCheckBox* track : m_tracks) {
      track->setChecked(false);
      track->setEnabled(false);
    }
    SetLapsLook(false);
    m_txtNumOfLaps->clear();
    m_difficultyGroup->setExclusive(false);  // an exclusive group keeps one option selected
    for (QRadioButton* option : m_difficulty) option->setChecked(false);
    m_difficultyGroup->setExclusive(true);
  }
  for (QWidget* w : std::initializer_list<QWidget*>{m_wonLabel, m_lblDifficulty, m_lblNumOfLaps}) w->setEnabled(data);
  for (QRadioButton* option : m_difficulty) option->setEnabled(data);
}

// The block stores a count, not a flag per track: a count of 3 checks tracks 0, 1 and 2 and clears
// the rest.
void BonusTab::FillCombatTracks() {
  if (!SlotHasData()) return;
  EventsGuard guard(m_eventsEnabled);
  const int open = CombatTracksCounter(m_state.CurrentBlock());
  for (int track = 0; track < kCombatTrackCount; ++track) m_tracks[track]->setChecked(track < open);
}

void BonusTab::FillCombatWonItems() {
  EventsGuard guard(m_eventsEnabled);
  const auto block = m_state.CurrentBlock();
  // Relies on the won items standing directly before the unknown ones in the catalogue.
  for (int item = kFirstCombatWonItem; item < kFirstUnknownItem; ++item) m_items[item]->setChecked(BonusItemOn(block, item));
}

// Campaign and combat items go to their own handlers because they are tied to other boxes; any
// other item is a plain flag written straight to the block.
void BonusTab::ItemClicked(int item, bool checked) {
  if (!m_eventsEnabled || !SlotHasData()) return;
  if (item == kCampaignTypeTwoItem || item == kCampaignMastersItem) {
    CampaignClicked(item, checked);
    return;
  }
  if (item >= kFirstCombatWonItem && item < kFirstUnknownItem) {
    CombatWonClicked(item, checked);
    return;
  }
  SetBonusItem(m_state.CurrentBlock(), item, checked);
  m_state.BlockChanged(m_state.currentSlot, this);
}

void BonusTab::CampaignClicked(int item, bool checked) {
  // The Masters campaign comes after the Type II campaign: the save game keeps how many are open.
  {
    EventsGuard guard(m_eventsEnabled);
    if (item == kCampaignTypeTwoItem && !checked) m_items[kCampaignMastersItem]->setChecked(false);
    if (item == kCampaignMastersItem && checked) m_items[kCampaignTypeTwoItem]->setChecked(true);
  }
  // The two boxes are kept in step above, so the sum is a valid count: checking Masters gives 2,
  // unchecking Type II gives 0, and unchecking Masters alone gives 1.
  const int open = (m_items[kCampaignTypeTwoItem]->isChecked() ? 1 : 0) + (m_items[kCampaignMastersItem]->isChecked() ? 1 : 0);
  SetCampaignTypeCounter(m_state.CurrentBlock(), open);
  m_state.BlockChanged(m_state.currentSlot, this);
  // A campaign type above "Type I" needs a "Type II" car in play; a repair refills this page too.
  CheckCars(m_state, m_port, kCarCheckAfterLoad);
}

void BonusTab::CombatWonClicked(int item, bool checked) {
  SetBonusItem(m_state.CurrentBlock(), item, checked);
  // One open combat track more than leagues won on them.
  const int won = CombatWonCount(m_state.CurrentBlock());
  {
    EventsGuard guard(m_eventsEnabled);
    // The number of wins serves as a zero-based track index: with 2 leagues won, track 2 is
    // checked and the call below opens three tracks.
    m_tracks[won]->setChecked(true);
  }
  // Must come after the guard's scope, as CombatTrackClicked returns at once while events are
  // muted. It also announces the change, including the flag written above.
  CombatTrackClicked(won, true);
}

void BonusTab::CombatTrackClicked(int track, bool checked) {
  if (!m_eventsEnabled || !SlotHasData()) return;
  // Closing track 0 closes all of them, so only this case asks first. On refusal the box, already
  // cleared by the click, is checked again and the block stays untouched.
  if (track == 0 && !checked) {
    const QString text = QStringLiteral("Are you sure, You want to disable \"Combat Mode\"?");
    if (!m_port.Confirm(FromView(kProgramTitle), text, MsgIcon::Question, MsgAnswer::Cancel)) {
      EventsGuard guard(m_eventsEnabled);
      m_tracks[0]->setChecked(true);
      return;
    }
  }
  // Checking a track opens every track up to it, unchecking closes it and every later one; the
  // won flags follow.
  OpenCombatTracks(m_state.CurrentBlock(), checked ? track + 1 : track);
  // Both groups are read back from the block: checking track 2 stores 3 and unchecking it stores
  // 2, which also changes boxes the user did not click.
  FillCombatTracks();
  FillCombatWonItems();
  m_state.BlockChanged(m_state.currentSlot, this);
}

void BonusTab::FixCombatTracks() {
  if (!SlotHasData()) return;
  // The qualifier is needed because the member of the same name hides the free function.
  vt2::FixCombatTracks(m_state.CurrentBlock());
  // No sender is passed, so this page's own listener refills it with the repaired values.
  m_state.BlockChanged(m_state.currentSlot);
  m_port.Show(Message{FromView(kProgramTitle), QStringLiteral("Done!"), MsgIcon::None, MsgButtons::Ok, MsgAnswer::Ok});
}

void BonusTab::DifficultyClicked(int difficulty) {
  if (!m_eventsEnabled || !SlotHasData()) return;
  SetDifficulty(m_state.CurrentBlock(), difficulty);
  m_state.BlockChanged(m_state.currentSlot, this);
}

// Needs no test of the muting flag, because the field does not call its hook while muted. A value
// out of range has been replaced before it gets here.
void BonusTab::LapsAccepted(int laps) {
  if (!SlotHasData()) return;
  SetLaps(m_state.CurrentBlock(), laps);
  m_state.BlockChanged(m_state.currentSlot, this);
}

}  // namespace vt2
