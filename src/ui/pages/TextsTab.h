#pragma once
// The "Cheats && Text" page of the Game Options slot: the four cheat boxes, the six read-only
// fields of the 53 in-game text lines (three single lines and three groups, each group's line
// chosen with a scroll bar), and the text lines file commands. A field is never typed into: a
// key, a double click or the middle button opens the one-line editor, whose OK writes the field,
// which stores the line into the options block at once.
//
// The page reads and writes only the options slot's block in the program's state. Its frames are
// built when the page is first shown or filled; the three command buttons exist from the start,
// so the main window can enable them.
#include <QString>
#include <QWidget>
#include <array>

#include "app/AppState.h"
#include "app/DialogPort.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace vt2 {

class TextsTab : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kFieldCount = 6;  // txtSMS 1 to 6
  static constexpr int kCheatCount = 4;  // chkCheat 0 to 3

  TextsTab(AppState& state, DialogPort& port, QWidget* parent = nullptr);

  // Fills the cheat boxes and the six fields from the options slot (disabled and empty when it
  // holds no data). Builds the page first if it is not yet.
  void FillTextsTab();
  // The field's background: red when its line holds a code the game does not show.
  void MarkTextField(int field);
  // Opens the one-line editor for field 1..6 with a starting key code (a character code, 8, 13,
  // 22, 24 or 300); any other code opens nothing. Returns when the editor has closed.
  void OpenTextEditor(int field, int key);

  // The commands of the buttons and of the Tools menu.
  void cmdExportTxt_Click();
  void cmdImportTxt_Click();
  void cmdClearAllTxt_Click();
  void SetTextCommandsEnabled(bool enabled);

  // Where "textout.txt" goes (the user's application data folder when the program's folder cannot
  // be written).
  QString TextOutFilePath() const;

  // The line shown in field 1..6: the field's number for 1 to 3, its scroll bar's value for 4 to 6.
  int LineOfField(int field) const;

  // The controls, the page built first if it is not yet.
  QLineEdit* TextField(int field);         // 1..6
  QScrollBar* ScrollBar(int field);        // 4..6
  QCheckBox* CheatBox(int index);          // 0..3
  QCheckBox* ScrollBothBox();
  QPushButton* ImportButton() const { return m_cmdImportTxt; }
  QPushButton* ExportButton() const { return m_cmdExportTxt; }
  QPushButton* ClearAllButton() const { return m_cmdClearAllTxt; }
  bool IsBuilt() const { return m_built; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void Build();
  void FieldTextChanged(int field);
  void ScrollChanged(int field);
  void CheatClicked(int index, bool checked);
  bool FieldKey(int field, QKeyEvent* event);
  bool OptionsLoaded() const;
  int SlotOfTexts() const { return kGameOptions; }

  AppState& m_state;
  DialogPort& m_port;
  bool m_eventsEnabled = true;  // false while the page sets its own controls
  bool m_built = false;

  QGroupBox* m_fraOptCheats = nullptr;
  QGroupBox* m_fraOptTxt = nullptr;
  std::array<QCheckBox*, kCheatCount> m_chkCheat{};
  std::array<QLabel*, kFieldCount + 1> m_lblSMS{};  // index 0 unused
  std::array<QLineEdit*, kFieldCount + 1> m_txtSMS{};
  std::array<QScrollBar*, kFieldCount + 1> m_hscrlSMS{};  // 4..6 only
  QCheckBox* m_chkScrlBoth = nullptr;
  QPushButton* m_cmdImportTxt = nullptr;
  QPushButton* m_cmdExportTxt = nullptr;
  QPushButton* m_cmdClearAllTxt = nullptr;
  BlockNotice::Handle m_blockNotice;
};

}  // namespace vt2
