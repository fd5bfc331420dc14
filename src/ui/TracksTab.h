#pragma once
// The "Tracks" page: the record tables of the shown slot, track by track, as twin lists of names
// and times, grouped on the track tabs, with the open/closed boxes of the scramble and training
// tracks. The page reads and writes only the current slot's block in the program's state.
#include <QWidget>
#include <array>
#include <span>

#include "app/AppState.h"
#include "app/DialogPort.h"
#include "records/SaveGameLayout.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QTabWidget;

namespace vt2 {

class RecordList;

class TracksTab : public QWidget {
  Q_OBJECT

 public:
  TracksTab(AppState& state, DialogPort& port, QWidget* parent = nullptr);

  // Rebuilds all 134 lists from the current slot (empty lists and reset boxes when it holds no
  // data), selects the first row of every track and sets the boxes of the shown group.
  void FillRecordLists();
  // Empties every name and time list.
  void ClearRecordLists();
  // Unchecks and disables every track box.
  void ResetTrackChecks();
  // Sets the boxes of the shown group (scramble or training) from the current slot's counters.
  void FillTrackChecks();
  // Redraws row `entry` of both lists of `track` from the current slot (after a record edit) and
  // selects it.
  void ShowRecordRow(int track, int entry);

  QTabWidget* TrackTabs() const { return m_trackTabs; }
  QTabWidget* MainTrackTabs() const { return m_mainTrackTabs; }
  QTabWidget* ScrambleTabs() const { return m_scrambleTabs; }
  QLabel* DemoScrambleLabel() const { return m_demoScramble; }
  QGroupBox* TrackFrame(int track) const;
  QListWidget* NameList(int track) const;
  QListWidget* TimeList(int track) const;
  QCheckBox* TrackCheck(int track) const;

 signals:
  // A double click or the Enter key in either list of the track: the record editor's cue.
  void editRecordRequested(int track);

 private:
  struct TrackControls {
    QGroupBox* frame = nullptr;
    RecordList* names = nullptr;
    RecordList* times = nullptr;
    QCheckBox* check = nullptr;
  };

  void BuildPages();
  void FitGroupTabs();
  QWidget* BuildTrackPage(std::span<const int> tracks);
  QGroupBox* BuildTrackFrame(int track);
  void SyncListSelection(int track, bool fromNames);
  void TrackCheckClicked(int track, bool checked);
  void ToggleTrack(int track, int first, int offset, int from, int to, bool checked);
  void FillTrackRange(int first, int last, int offset, int from, int to);
  bool DemoEdition() const;
  bool SlotHasRecords() const;

  AppState& m_state;
  DialogPort& m_port;
  bool m_eventsEnabled = true;  // false while the page sets its own controls
  QTabWidget* m_trackTabs = nullptr;
  QTabWidget* m_mainTrackTabs = nullptr;
  QTabWidget* m_scrambleTabs = nullptr;
  QLabel* m_demoScramble = nullptr;
  std::array<TrackControls, kTrackCount> m_tracks{};
};

}  // namespace vt2
