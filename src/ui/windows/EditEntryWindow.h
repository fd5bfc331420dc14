#pragma once
// The record edit window: one entry of a track's record table, its driver name and time, with the
// track's medal limits and the medal the entered time earns. Modal over the main window, created
// for each edit; OK stores the entry at the row it came from (the table is never re-sorted).
//
// The name field takes the pending key and opens the key pad (F4, the middle button) as the
// text editor's field does; the name is kept as the game's bytes, exactly as typed, also when it
// holds characters the game cannot show (the field is red then). A character the game has no byte
// for at all is red too, and OK asks before it is stored as "?". The time fields follow the
// number-field rules: at most 59 minutes and seconds and 99 hundredths, or 99 each with "Allow
// big values"; the arrows wrap at 59/59/99 and carry into the field on the left. In the survivor
// table only the placing count (0..99) can be changed, and its arrows wrap without a carry.
#include <QDialog>
#include <array>

#include "app/AppState.h"
#include "app/DialogPort.h"
#include "records/RecordEntry.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vt2 {

class NumberField;

class frmEditEntry : public QDialog {
  Q_OBJECT

 public:
  // The window for `entry` of table `track`; `allowBig` presets "Allow big values". OK asks through
  // `port` before a name with a character the game has no byte for is stored ("?" in its place).
  frmEditEntry(const WorkingRecord& entry, int track, bool demoEdition, bool allowBig, DialogPort& port,
               QWidget* parent = nullptr);
  ~frmEditEntry() override;

  // The TrackIndex of the entry.
  int Trck = 0;

  // The fields as an entry: the times' numeric values ("XX" gives 0) and the name's bytes.
  WorkingRecord AcceptNewRecord() const;
  // The entry OK accepted, or one named kCancelMarker while the window was not accepted.
  const WorkingRecord& Result() const { return m_result; }
  // "Allow big values" to remember for the next opening: the box as the user left it, or as it
  // was remembered when the user did not click it (an entry stored above the limits ticks it for
  // itself only).
  bool AllowBigChecked() const;
  // The entry as it was stored when the window opened.
  WorkingRecord OpenedRecord() const;

  // Centres the window and the key pad that opens below it together on `mainWindow`, both
  // wholly on its screen.
  void PlaceOver(const QWidget* mainWindow);

  void done(int result) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void SetRules();
  void ShowMedal();
  void CheckName();
  void LimitNameCharacters();
  void AllowBigClicked();
  void Accept();
  bool Survivor() const;

  bool m_demo = false;
  DialogPort& m_port;
  WorkingRecord m_result;
  WorkingRecord m_opened;               // the entry as stored when the window opened
  std::array<QString, 3> m_openedTimes; // the time fields' texts at opening
  bool m_eventsEnabled = true;          // false while the window sets its fields from the entry
  bool m_allowBigRemembered = false;
  bool m_allowBigClicked = false;

  QLineEdit* m_txtName = nullptr;
  std::array<QLineEdit*, 3> m_txtTime{};
  std::array<NumberField*, 3> m_time{};  // nullptr for the survivor table's fixed fields
  QLineEdit* m_txtCurrMedal = nullptr;
  QLabel* m_lblGoldT = nullptr;
  QLabel* m_lblSilverT = nullptr;
  QLabel* m_lblBrownT = nullptr;
  QCheckBox* m_chkAllowBig = nullptr;
  QPushButton* m_cmdOK = nullptr;
  QPushButton* m_cmdCancel = nullptr;
};

}  // namespace vt2
