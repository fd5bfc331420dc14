#pragma once
// The key pad: a 7 x 7 grid of the characters the game shows that an ordinary keyboard lacks or
// hides (the punctuation of the standard set and all the extended letters). The cell under the
// pointer is shown in txtOut; the left or middle button picks a cell, the right button, Cancel
// and Escape pick nothing. Modal, created for each opening. Its buttons, keys and the grid run
// inside the command guard: a failure is told through the dialogs port and the pad stays open.
#include <QDialog>
#include <array>

#include "app/DialogPort.h"
#include "ui/fields/PendingKeyStore.h"

class QLineEdit;
class QPushButton;

namespace vt2 {

class KeyPadTable;

class frmKeyPad : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kCellSize = 27;   // pixels
  static constexpr int kColumns = 7;
  static constexpr int kGridSize = 190;  // the picture: 7 cells and the border line
  static constexpr int kWindowHeightTwips = 3885;
  static constexpr int kClientWidthTwips = 2880;
  static constexpr int kClientHeightTwips = 3510;
  // The codes of the cells, cell = 7 * row + column.
  static const std::array<unsigned char, 49> kCellCodes;

  explicit frmKeyPad(DialogPort& port, QWidget* parent = nullptr);

  // The code of the cell at (x, y) in pixels of the picture (rows and columns past the grid
  // count as the last one), shown in txtOut as "column;row;cell;code;character".
  int PickKeyPadCell(int x, int y);
  // The code picked, or the "nothing" key (13) when the window was cancelled.
  int PickedKey() const { return m_picked; }

  void reject() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  friend class KeyPadTable;
  void TableMouse(int x, int y, Qt::MouseButton button);

  DialogPort& m_port;
  KeyPadTable* m_picTable = nullptr;
  QLineEdit* m_txtOut = nullptr;
  QPushButton* m_cmdCancel = nullptr;
  int m_picked;
};

// Shows the key pad below `below` (a top level window, centred under it, kept on its screen) and
// waits for it to close; then PendingKey() holds the picked code, or 13 when nothing was picked.
// `port` tells of a failure on the pad.
void ShowKeyPad(QWidget* below, DialogPort& port);

}  // namespace vt2
