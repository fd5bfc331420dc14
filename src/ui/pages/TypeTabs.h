#pragma once
// The type tabs (SSTabType): the five pages of the shown slot, which of them each kind of slot
// shows, the tab each kind showed last, and when each page is built.
//
// Tracks, Cheats && Text and Expert are made with the tabs (each builds its own frames when first
// shown or filled); Cars and Bonus are made when first filled. A new page: an entry in TypeTab,
// a member, one line in the constructor that adds its tab, and its Fill in FillShownPage().
#include <QTabWidget>
#include <array>

#include "app/AppState.h"
#include "app/DialogPort.h"

class QPushButton;

namespace vt2 {

struct CommandLineOptions;
class BonusTab;
class CarsTab;
class ExpertTab;
class TextsTab;
class TracksTab;

class TypeTabs : public QTabWidget {
  Q_OBJECT

 public:
  enum TypeTab : int { kTabTracks = 0, kTabCars = 1, kTabBonus = 2, kTabTexts = 3, kTabExpert = 4 };

  TypeTabs(AppState& state, DialogPort& dialogs, QWidget* parent);

  // As at start-up: Tracks shown, the options' Cheats && Text and the Expert page hidden, each
  // kind's remembered tab back to its first.
  void Reset();
  // What the command line asks of the pages: the Expert page shown, its base byte, a tab selected.
  void ApplyCommandLine(const CommandLineOptions& options);

  // The shown slot changed from `previousSlot` to `slot`: on a change of kind (save game or
  // options) each kind gets back the tab and base byte it showed last. Then the shown page fills.
  void ShowSlot(int previousSlot, int slot);
  // Fills the shown page from the current slot.
  void FillShownPage();
  // The tools on the pages run while the shown slot holds data of their kind.
  void EnableSlotTools(bool saveGameTools, bool textTools);

  // The Tracks page with the frame of `track` shown.
  void ShowTrack(int track);
  // PageUp, PageDown, Home and End move the Expert page's base while it is shown; true when used.
  bool HandleExpertKey(int key);
  // The type tab each kind of slot (0 save game, 1 options) showed last.
  int Memory(int kind) const { return m_memory[kind]; }

  TracksTab& Tracks() const { return *m_tracksTab; }
  TextsTab& Texts() const { return *m_textsTab; }
  // Built when first asked for.
  CarsTab& Cars();
  BonusTab& Bonus();

 signals:
  // The buttons on the pages that run a window command.
  void fixCarsClicked();
  void fixCombatTracksClicked();

 private:
  AppState& m_state;
  DialogPort& m_dialogs;
  std::array<int, 2> m_memory{kTabTracks, kTabTexts};
  std::array<QWidget*, 5> m_pages{};
  TracksTab* m_tracksTab = nullptr;
  CarsTab* m_carsTab = nullptr;  // built when first filled
  BonusTab* m_bonusTab = nullptr;  // built when first filled
  TextsTab* m_textsTab = nullptr;
  ExpertTab* m_expertTab = nullptr;
  QPushButton* m_cmdFixCars = nullptr;
  QPushButton* m_cmdFixCombatTr = nullptr;
};

}  // namespace vt2
