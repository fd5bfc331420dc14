#pragma once
// The "Bonus" page: what the shown save game has unlocked (game modes, specials, leagues won,
// campaign types, combat tracks and the leagues they were won on, a bonus cheat, five flags of
// unknown meaning), four in-game switches, and the arcade settings (difficulty, number of laps).
//
// Two rules tie fields together: the "Masters Campaign" needs the "Type II Campaign" (the save
// game keeps a count), and the won flags of the combat tracks number the open combat tracks less
// one. A change of the campaign type runs the car check, which may offer a repair.
//
// The page reads and writes only the current slot's block in the program's state. It is built
// when first shown or filled, from the bonus item table.
#include <QWidget>
#include <array>

#include "app/AppState.h"
#include "app/DialogPort.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace vt2 {

class NumberField;

class BonusTab : public QWidget {
  Q_OBJECT

 public:
  BonusTab(AppState& state, DialogPort& port, QWidget* parent = nullptr);

  // Sets every control from the current slot; without data everything is cleared and disabled.
  void FillBonusTab();
  // Sets the combat track boxes from the combat counter.
  void FillCombatTracks();
  // "Fix can't win Combat Tracks": at least the first combat track open, the won flags in line
  // with the open tracks; then "Done!".
  void FixCombatTracks();

  QCheckBox* BonusItem(int item) const { return m_items.at(static_cast<std::size_t>(item)); }
  QCheckBox* CombatTrack(int track) const { return m_tracks.at(static_cast<std::size_t>(track)); }

 private:
  void BuildControls();
  QGroupBox* NewFrame(int frame);
  void ItemClicked(int item, bool checked);
  void CampaignClicked(int item, bool checked);
  void CombatWonClicked(int item, bool checked);
  void CombatTrackClicked(int track, bool checked);
  void FillCombatWonItems();
  void DifficultyClicked(int difficulty);
  void LapsAccepted(int laps);
  void SetLapsLook(bool enabled);
  bool SlotHasData() const;
  int LastItem() const;

  AppState& m_state;
  DialogPort& m_port;
  bool m_eventsEnabled = true;  // false while the page sets its own controls
  std::array<QGroupBox*, 9> m_frames{};
  std::array<QCheckBox*, 30> m_items{};
  std::array<QCheckBox*, 5> m_tracks{};
  QLabel* m_wonLabel = nullptr;
  QLabel* m_lblDifficulty = nullptr;
  std::array<QRadioButton*, 3> m_difficulty{};
  QButtonGroup* m_difficultyGroup = nullptr;
  QLabel* m_lblNumOfLaps = nullptr;
  QLineEdit* m_txtNumOfLaps = nullptr;
  NumberField* m_laps = nullptr;
  BlockNotice::Handle m_blockNotice;
};

}  // namespace vt2
