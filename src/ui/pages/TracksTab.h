#pragma once
// The "Tracks" page: the record tables of the shown slot, track by track, as twin lists of names
// and times, grouped on the track tabs, with the open/closed boxes of the scramble and training
// tracks. The page reads and writes only the current slot's block in the program's state.
//
// The frames, their lists and boxes are built a tab page at a time: the page shown first at
// construction, any other page when it is first shown (or one of its controls is asked for), and
// never otherwise; a page built after the slot was shown reads the block as it is built. A page
// has its final size before its frames exist.
#include <QSize>
#include <QWidget>
#include <array>
#include <functional>
#include <span>
#include <vector>

#include "app/AppState.h"
#include "app/DialogPort.h"
#include "records/SaveGameLayout.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QTabBar;
class QTabWidget;

namespace vt2 {

class RecordList;

class TracksTab : public QWidget {
  Q_OBJECT

 public:
  TracksTab(AppState& state, DialogPort& port, QWidget* parent = nullptr);

  // Shows the current slot in every list built so far, rewriting rows in place (empty lists and
  // reset boxes when it holds no data), selects the first row of every track and sets the boxes
  // of the shown group. Lists not built yet show the slot when their page is first shown.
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
  // The block changed under the page: every list built so far shows the block's entries again,
  // each keeping its selected row (and in the Mixed Save Game where each row came from), and the
  // boxes follow the counters.
  void RefreshFromBlock();

  QTabWidget* TrackTabs() const { return m_trackTabs; }
  QTabWidget* MainTrackTabs() const { return m_mainTrackTabs; }
  QTabWidget* ScrambleTabs() const { return m_scrambleTabs; }
  QLabel* DemoScrambleLabel() const { return m_demoScramble; }
  // The controls of a track, built first if they are not yet.
  QGroupBox* TrackFrame(int track);
  QListWidget* NameList(int track);
  QListWidget* TimeList(int track);
  QCheckBox* TrackCheck(int track);
  // Brings the frame of `track` into view (its group tab, world or part tab) and gives its name
  // list the focus.
  void ShowTrack(int track);
  // Builds every page's frames and lists that are not built yet.
  void BuildAllLists();
  // A look for the track frames (the demo edition's titles and colours): given to every frame
  // built so far now, and to every other frame as its page is built; the pages not built yet are
  // measured with it, so that they keep their size when their frames come.
  using FrameLook = std::function<void(int track, QGroupBox* frame)>;
  void SetFrameLook(FrameLook look);
  // How many tab pages still wait for their lists.
  int PagesWithoutLists() const;
  // Opens the record edit window for the selected row of `track` and, on OK, stores the entry
  // into the current slot and shows it in its row. Nothing happens without data in the current
  // slot; two lists that disagree on the row stop with a message. Returns true when an entry was
  // stored (the caller then mixes). `mainWindow` is the window the edit window is centred on,
  // together with the key pad below it.
  bool EditRecord(int track, QWidget* mainWindow);

 signals:
  // A double click or the Enter key in either list of the track: the record editor's cue.
  void editRecordRequested(int track);

 private:
  struct TrackControls {
    QGroupBox* frame = nullptr;
    RecordList* names = nullptr;  // nullptr until its page is built
    RecordList* times = nullptr;
    QCheckBox* check = nullptr;
    int page = -1;  // index into m_pages
  };
  // A tab page of track frames; `tabs` is the tab strip that shows it.
  struct FramePage {
    QWidget* widget = nullptr;
    QTabWidget* tabs = nullptr;
    std::span<const int> tracks;
    bool listsBuilt = false;
  };

 private:
  void BuildPages();
  void FitGroupTabs();
  QWidget* BuildTrackPage(std::span<const int> tracks, QTabWidget* tabs);
  QSize FrameCellFor(std::span<const int> tracks);
  QGroupBox* BuildTrackFrame(int track, QWidget* page);
  void BuildPageLists(int page);
  void BuildShownPages();
  void SyncListSelection(int track, bool fromNames);
  void TrackCheckClicked(int track, bool checked);
  void ToggleTrack(int track, int first, int offset, int from, int to, bool checked);
  void FillTrackRange(int first, int last, int offset, int from, int to);
  // Shows the current slot in the built lists: each track's first row selected (a fill) or each
  // keeping its selected row (a change under the page).
  void ShowBlock(bool firstRows);
  // Shows the current slot's entries in both lists of `track` (when built): an empty list gets
  // every row with the first selected, a full one is rewritten in place, keeping its selected row
  // unless `firstRow`; the Mixed Save Game's rows show where they came from.
  void FillTrackLists(int track, bool firstRow);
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
  std::vector<FramePage> m_pages;
  QSize m_nameListSize;  // every name list has this size, every time list the other
  QSize m_timeListSize;
  BlockNotice::Handle m_blockNotice;
  QGroupBox* m_probeFrame = nullptr;  // measures the frames of pages not built yet, while building
  FrameLook m_frameLook;
};

}  // namespace vt2
