#pragma once
// The standings window: who leads which track over the save game slots that hold data, and two
// drivers compared track by track. The numbers come from records/Standings.h, the functions the
// tool's "standings" prints, over the mix of the checked slots (as the tool mixes several files),
// so window and tool give the same table for the same saves.
//
// Not modal: it stays open beside the main window, reads the slots again whenever it is shown or
// activated (or Refresh() is called), and a double click on a track shows that track's frame on
// the main window's Tracks tab. Built when first opened; Escape closes it, F1 opens the help.
#include <QDialog>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/AppState.h"
#include "app/DialogPort.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

namespace vt2 {

class frmStandings : public QDialog {
  Q_OBJECT

 public:
  // The columns of tblStandings.
  enum StandingsColumn { kColPlace, kColDriver, kColFirst, kColGold, kColSilver, kColBronze, kColLeads, kStandingsColumns };
  // The columns of tblHeadToHead.
  enum HeadToHeadColumn { kColTrack, kColTimeA, kColTimeB, kColAhead, kColMargin, kHeadToHeadColumns };

  // `state` and `port` are the main window's; `parent` is the main window.
  frmStandings(AppState& state, DialogPort& port, QWidget* parent);

  // Reads the slots again: which check boxes can be used, the standings, the drivers and the head
  // to head. The choices of the check boxes and drivers stay where they still can; when the
  // records counted are what the window shows already, the tables are left as they are.
  void Refresh();

  // The mix of the checked slots that hold data, in the order Save Game 1, Save Game 2, Mixed
  // Save Game; empty when none is checked.
  std::vector<std::uint8_t> CheckedRecords() const;

  // The slot a double click shows a track of: the main window's slot when it is a checked save
  // game slot, else the last checked slot (the Mixed Save Game first).
  int SlotToShow() const;

  // Shows the track on the main window (the signal below); `track` is a TrackIndex.
  void ShowTrack(int track);

 signals:
  // Show the frame of `track` of `slot` on the main window's Tracks tab.
  void trackRequested(int slot, int track);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void CreateWidgets();
  void ConnectWidgets();
  void FillStandings(const std::vector<std::uint8_t>& records);
  void FillDrivers(const std::vector<std::uint8_t>& records);
  void FillHeadToHead();
  void StandingsActivated(int row, int column);
  void HeadToHeadActivated(QTableWidget* table, int row);
  std::string ChosenDriver(const QComboBox* box) const;
  // Runs a handler through the command guard: a failure becomes a message, never a crash.
  void Guarded(const std::function<void()>& handler);

  AppState& m_state;
  DialogPort& m_port;
  bool m_eventsEnabled = true;  // false while the window sets its own controls (EventsGuard)
  bool m_driversChosen = false;  // the user picked the drivers to compare
  bool m_placed = false;
  std::optional<std::vector<std::uint8_t>> m_shownRecords;  // what the tables were filled from
  bool m_shownDemo = false;

  std::array<QCheckBox*, 3> m_chkSlot{};
  QLabel* m_lblOrder = nullptr;
  QTableWidget* m_tblStandings = nullptr;
  QComboBox* m_cboDriverA = nullptr;
  QComboBox* m_cboDriverB = nullptr;
  QTableWidget* m_tblHeadToHead = nullptr;
  QLabel* m_lblSummary = nullptr;
  QTableWidget* m_tblOnlyOne = nullptr;
  QPushButton* m_cmdClose = nullptr;
};

}  // namespace vt2
