// The type tabs: builds the five pages, keeps each kind's tab and fills the page on show.
#include "ui/pages/TypeTabs.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <initializer_list>

#include "app/CommandLine.h"
#include "ui/pages/BonusTab.h"
#include "ui/pages/CarsTab.h"
#include "ui/pages/ExpertTab.h"
#include "ui/pages/TextsTab.h"
#include "ui/pages/TracksTab.h"

namespace vt2 {

namespace {

// The kinds of slot: save games (slots 0 to 2) and the options (slot 3).
constexpr int KindOf(int slot) { return slot == kGameOptions ? 1 : 0; }

// The page has no parent until addTab hands it to the tab widget. Its layout is always a
// QVBoxLayout, which AddButtonRow and PutOnPage rely on when they cast it without a check.
QWidget* NewPage(const char* name) {
  auto* page = new QWidget;
  page->setObjectName(QLatin1String(name));
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(6, 6, 6, 6);
  return page;
}

// A page's own command button, in a row at the bottom of the page.
QPushButton* AddButtonRow(QWidget* page, const char* name, const QString& caption) {
  auto* button = new QPushButton(caption, page);
  button->setObjectName(QLatin1String(name));
  // Stays disabled until EnableSlotTools turns it on.
  button->setEnabled(false);
  auto* layout = static_cast<QVBoxLayout*>(page->layout());
  layout->addStretch(1);
  auto* row = new QHBoxLayout;
  row->addWidget(button);
  row->addStretch(1);
  layout->addLayout(row);
  return button;
}

// `widget` as the page's content, at the top.
template <typename Page>
Page* PutOnPage(QWidget* page, Page* widget, const char* name) {
  widget->setObjectName(QLatin1String(name));
  // Index 0 puts the content above the stretch and button row, which are already there when the
  // Cars or Bonus content is built later.
  static_cast<QVBoxLayout*>(page->layout())->insertWidget(0, widget);
  return widget;
}

}  // namespace

// Builds the Tracks, texts and expert content at once, because other methods use those pointers
// without a null check. The Cars and Bonus content waits for Cars() and Bonus().
TypeTabs::TypeTabs(AppState& state, DialogPort& dialogs, QWidget* parent)
    : QTabWidget(parent), m_state(state), m_dialogs(dialogs) {
  setObjectName(QStringLiteral("SSTabType"));
  // The kTab constants index this list and also serve as tab indexes, so this order, the addTab
  // order below and the constants must agree.
  m_pages = {NewPage("pageTracks"), NewPage("pageCars"), NewPage("pageBonus"), NewPage("pageTexts"),
             NewPage("pageExpert")};
  m_tracksTab = PutOnPage(m_pages[kTabTracks], new TracksTab(m_state, m_dialogs, m_pages[kTabTracks]), "tracksTab");
  m_pages[kTabTracks]->layout()->setContentsMargins(0, 0, 0, 0);
  addTab(m_pages[kTabTracks], QStringLiteral("Tracks"));
  addTab(m_pages[kTabCars], QStringLiteral("Cars"));
  addTab(m_pages[kTabBonus], QStringLiteral("Bonus"));
  // A doubled ampersand shows as one; a single one would mark a shortcut letter.
  addTab(m_pages[kTabTexts], QStringLiteral("Cheats && Text"));
  addTab(m_pages[kTabExpert], QStringLiteral("Expert"));

  // Tools that belong to one kind of data sit on their tab.
  m_cmdFixCars = AddButtonRow(m_pages[kTabCars], "cmdFixCars", QStringLiteral("Fix Cars &Issues"));
  m_cmdFixCombatTr = AddButtonRow(m_pages[kTabBonus], "cmdFixCombatTr", QStringLiteral("Fix can't win Combat Tracks"));
  // Signal to signal: a click is only passed on, and the work is left to whoever listens.
  connect(m_cmdFixCars, &QPushButton::clicked, this, &TypeTabs::fixCarsClicked);
  connect(m_cmdFixCombatTr, &QPushButton::clicked, this, &TypeTabs::fixCombatTracksClicked);
  // The texts page builds its frames when first shown or filled; its command buttons exist now.
  m_textsTab = new TextsTab(m_state, m_dialogs, m_pages[kTabTexts]);
  m_textsTab->setObjectName(QStringLiteral("textsTab"));
  m_pages[kTabTexts]->layout()->addWidget(m_textsTab);
  m_textsTab->SetTextCommandsEnabled(false);
  m_expertTab = new ExpertTab(m_state, m_dialogs, m_pages[kTabExpert]);
  m_expertTab->setObjectName(QStringLiteral("expertTab"));
  m_pages[kTabExpert]->layout()->addWidget(m_expertTab);
}

void TypeTabs::Reset() {
  // Indexed by KindOf: save games start on Tracks, the options on the texts.
  m_memory = {kTabTracks, kTabTexts};
  QSignalBlocker block(this);
  setTabVisible(kTabTexts, false);
  setTabVisible(kTabExpert, false);
  setCurrentIndex(kTabTracks);
}

void TypeTabs::ApplyCommandLine(const CommandLineOptions& options) {
  // Visibility and base text come before the selection, so a fill set off by selecting the expert
  // tab finds both in place.
  if (options.expertVisible) setTabVisible(kTabExpert, true);
  if (options.baseByte) m_expertTab->SetBaseText(BaseByteText(*options.baseByte));
  // The selection handler fills the tab from the (empty) current slot.
  if (options.selectTypeTab) setCurrentIndex(*options.selectTypeTab);
}

// A change between slots 0 to 2 keeps the tab. Going from slot 1 on Cars to slot 3 stores Cars in
// m_memory[0] and opens the tab in m_memory[1]; going back opens Cars again.
void TypeTabs::ShowSlot(int previousSlot, int slot) {
  const int oldKind = KindOf(previousSlot);
  const int newKind = KindOf(slot);
  if (oldKind != newKind) {
    QSignalBlocker block(this);
    setUpdatesEnabled(false);
    m_expertTab->SlotKindChanged(oldKind, newKind);
    // Must be read before tabs are hidden, since hiding the current tab makes Qt select another.
    m_memory[oldKind] = currentIndex();
    const bool saveGame = newKind == 0;
    for (int tab : {kTabTracks, kTabCars, kTabBonus}) setTabVisible(tab, saveGame);
    setTabVisible(kTabTexts, !saveGame);
    setCurrentIndex(m_memory[newKind]);
    setUpdatesEnabled(true);
  }
  // Needed even after a tab switch, because the blocked signals announced no new selection.
  FillShownPage();
}

void TypeTabs::FillShownPage() {
  switch (currentIndex()) {
    case kTabTracks: m_tracksTab->FillRecordLists(); break;
    case kTabCars: Cars().FillCarsTab(); break;
    case kTabBonus: Bonus().FillBonusTab(); break;
    case kTabTexts: m_textsTab->FillTextsTab(); break;
    case kTabExpert: m_expertTab->FillBinaryEditor(); break;
    default: break;
  }
}

void TypeTabs::EnableSlotTools(bool saveGameTools, bool textTools) {
  m_cmdFixCars->setEnabled(saveGameTools);
  m_cmdFixCombatTr->setEnabled(saveGameTools);
  m_textsTab->SetTextCommandsEnabled(textTools);
}

// The Tracks page comes forward first, as the call below only arranges things inside it and sets
// the focus there.
void TypeTabs::ShowTrack(int track) {
  setCurrentIndex(kTabTracks);
  m_tracksTab->ShowTrack(track);
}

// Returns true when the key was used; false, on another tab or for another key, leaves it to the
// caller. Home and End move five times as far as the page keys: 65 against 13.
bool TypeTabs::HandleExpertKey(int key) {
  if (currentIndex() != kTabExpert) return false;
  int step = 0;
  switch (key) {
    case Qt::Key_PageUp: step = 13; break;
    case Qt::Key_PageDown: step = -13; break;
    case Qt::Key_Home: step = 65; break;
    case Qt::Key_End: step = -65; break;
    default: return false;
  }
  m_expertTab->MoveBase(step);
  return true;
}

// Creates the content on first use and returns the same object afterwards; go through this rather
// than m_carsTab, which is null until then.
CarsTab& TypeTabs::Cars() {
  if (m_carsTab == nullptr) {
    m_carsTab = PutOnPage(m_pages[kTabCars], new CarsTab(m_state, m_dialogs, m_pages[kTabCars]), "carsTab");
    // A child added to a page already on show does not appear at once by itself.
    m_carsTab->show();
  }
  return *m_carsTab;
}

// Works as Cars() does; the page is the Qt parent and deletes the content with itself.
BonusTab& TypeTabs::Bonus() {
  if (m_bonusTab == nullptr) {
    m_bonusTab = PutOnPage(m_pages[kTabBonus], new BonusTab(m_state, m_dialogs, m_pages[kTabBonus]), "bonusTab");
    m_bonusTab->show();
  }
  return *m_bonusTab;
}

}  // namespace vt2
