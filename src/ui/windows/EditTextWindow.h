#pragma once
// The one-line text editor: the line as it is ("Current:"), the line being edited ("In Edit:") and
// what will be stored ("Output:": the edit with every character the game cannot show turned into
// "?", unless non-standard characters are allowed, and a leading ";" turned into "_"). OK writes
// "Output:" back; Cancel and Escape write nothing. F4 and the middle button open the key pad.
// Modal, created for each opening.
#include <QDialog>
#include <array>
#include <functional>

#include "app/AppState.h"
#include "app/DialogPort.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vt2 {

class frmEditText : public QDialog {
  Q_OBJECT

 public:
  // Outer size of the compact layout for the 10-character lines, in twips.
  static constexpr int kCompactWidthTwips = 5745;
  static constexpr int kCompactHeightTwips = 1755;

  // The check box starts as state.allowNonStdChr and is remembered there when the window closes.
  frmEditText(AppState& state, DialogPort& port, QWidget* parent = nullptr);

  // The texts-tab field (1 to 6) the editor writes back to.
  int SMSFieldNo = 0;
  // Called with "Output:" when OK stores the line.
  std::function<void(const QString&)> store;

  // Sets up the window for one line: caption, "Current:" and "In Edit:" (with the field's
  // selection), red "Current:"/"Output:" for a red field, and the compact layout for lines of at
  // most 10 characters.
  void Prepare(const QString& caption, const QString& text, int maxLength, bool red, int selStart, int selLength);

  // The buttons' actions.
  void cmdOK_Click();
  void cmdCancel_Click();

  void done(int result) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void InEditChanged();
  QLineEdit* Field(int index) const { return m_txtEdit[static_cast<std::size_t>(index)]; }

  AppState& m_state;
  DialogPort& m_port;
  std::array<QLineEdit*, 3> m_txtEdit{};  // 0 "Current:", 1 "Output:", 2 "In Edit:"
  std::array<QLabel*, 3> m_lblTxtEdit{};
  QCheckBox* m_chkAllowNonStdChr = nullptr;
  QPushButton* m_cmdOK = nullptr;
  QPushButton* m_cmdCancel = nullptr;
};

}  // namespace vt2
