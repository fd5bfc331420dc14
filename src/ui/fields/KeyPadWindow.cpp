// The key pad: a grid of the game's characters an ordinary keyboard lacks or hides.
#include "ui/fields/KeyPadWindow.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/GameText.h"
#include "ui/common/FitToFonts.h"
#include "ui/common/WindowPlacement.h"
#include "ui/port/CommandGuard.h"
#include "ui/port/DialogHelpKeys.h"

namespace vt2 {

// Shows a modal 7 x 7 grid of characters and hands the picked one's code on through PendingKey().
// KeyPadTable draws the grid and turns mouse and keyboard input into points that all go to
// TableMouse, where a left or middle press picks, a right press cancels and anything else just
// updates the text field. Cancel, Escape and the close box run reject(), which stores kKeyNothing
// instead of a code. The codes lie row by row, so painting and picking must both use the index 7 *
// row + column.
const std::array<unsigned char, 49> frmKeyPad::kCellCodes = {
    33,  35,  37,  39,  40,  41,  42,   //
    43,  44,  45,  46,  47,  58,  60,   //
    63,  64,  92,  94,  95,  126, 161,  //
    176, 191, 193, 196, 200, 214, 220,  //
    223, 224, 225, 226, 228, 232, 233,  //
    234, 235, 236, 237, 238, 239, 241,  //
    242, 243, 244, 246, 249, 250, 252};

// The picture of the grid: drawn in code, 27 pixels a cell, with a one-pixel border line.
class KeyPadTable : public QWidget {
 public:
  explicit KeyPadTable(frmKeyPad* pad) : QWidget(pad), m_pad(pad) {
    setObjectName(QStringLiteral("picTable"));
    setFixedSize(frmKeyPad::kGridSize, frmKeyPad::kGridSize);
    // Without tracking, Qt reports moves only while a button is held, and the text field could not
    // follow the pointer.
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    painter.setPen(palette().color(QPalette::Text));
    QFont font = this->font();
    font.setPixelSize(16);
    painter.setFont(font);
    constexpr int cell = frmKeyPad::kCellSize;
    for (int i = 0; i <= frmKeyPad::kColumns; ++i) {
      // The closing line is held to the widget's last pixel, since a line beyond it would not be
      // drawn.
      const int at = std::min(i * cell, frmKeyPad::kGridSize - 1);
      painter.drawLine(at, 0, at, frmKeyPad::kGridSize - 1);
      painter.drawLine(0, at, frmKeyPad::kGridSize - 1, at);
    }
    for (int n = 0; n < 49; ++n) {
      const QRect box((n % 7) * cell, (n / 7) * cell, cell, cell);
      if (n == m_current && hasFocus()) {
        // A cell's box includes its own left and top grid lines but not its neighbours', so only
        // those two sides are inset.
        painter.fillRect(box.adjusted(1, 1, 0, 0), palette().highlight());
        painter.setPen(palette().color(QPalette::HighlightedText));
        painter.drawText(box, Qt::AlignCenter, QString(GameCharacter(frmKeyPad::kCellCodes[n])));
        painter.setPen(palette().color(QPalette::Text));
      } else {
        painter.drawText(box, Qt::AlignCenter, QString(GameCharacter(frmKeyPad::kCellCodes[n])));
      }
    }
  }
  // From the keyboard: the arrows move a current cell, Enter or Space picks it.
  void keyPressEvent(QKeyEvent* event) override {
    // Column and row are limited separately so that the arrows stop at the edges rather than wrap:
    // from cell 6, Right stays at 6 and Down gives 13. The mouse never moves this current cell.
    int column = m_current % 7;
    int row = m_current / 7;
    switch (event->key()) {
      case Qt::Key_Left: column = std::max(column - 1, 0); break;
      case Qt::Key_Right: column = std::min(column + 1, 6); break;
      case Qt::Key_Up: row = std::max(row - 1, 0); break;
      case Qt::Key_Down: row = std::min(row + 1, 6); break;
      case Qt::Key_Return:
      case Qt::Key_Enter:
      // Picks by the same path as a left click on the middle of the current cell.
      case Qt::Key_Space: m_pad->TableMouse(CellCentre().x(), CellCentre().y(), Qt::LeftButton); return;
      // The base class ignores keys it does not use, which lets F1, F2 and Escape travel on to the
      // dialog's keyPressEvent.
      default: QWidget::keyPressEvent(event); return;
    }
    m_current = 7 * row + column;
    m_pad->TableMouse(CellCentre().x(), CellCentre().y(), Qt::NoButton);
    update();
  }
  void focusInEvent(QFocusEvent* event) override {
    QWidget::focusInEvent(event);
    // Puts the keyboard's cell back into the text field, which may still show the one last under
    // the mouse.
    m_pad->TableMouse(CellCentre().x(), CellCentre().y(), Qt::NoButton);
    update();
  }
  void focusOutEvent(QFocusEvent* event) override {
    QWidget::focusOutEvent(event);
    update();
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    const QPoint p = event->position().toPoint();
    m_pad->TableMouse(p.x(), p.y(), Qt::NoButton);
  }
  void mousePressEvent(QMouseEvent* event) override {
    const QPoint p = event->position().toPoint();
    m_pad->TableMouse(p.x(), p.y(), event->button());
  }

 private:
  // The centre divides back to the same cell in PickKeyPadCell: with 27 pixels a cell, cell 8
  // gives 27 + 13 = 40 both ways, and 40 / 27 is 1 for column and row.
  QPoint CellCentre() const {
    constexpr int cell = frmKeyPad::kCellSize;
    return {(m_current % 7) * cell + cell / 2, (m_current / 7) * cell + cell / 2};
  }

  frmKeyPad* m_pad;
  int m_current = 0;
};

frmKeyPad::frmKeyPad(DialogPort& port, QWidget* parent) : QDialog(parent), m_port(port), m_picked(kKeyNothing) {
  setObjectName(QStringLiteral("frmKeyPad"));
  setWindowTitle(QStringLiteral("KeyPad"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  m_picTable = new KeyPadTable(this);
  m_txtOut = new QLineEdit(this);
  m_txtOut->setObjectName(QStringLiteral("txtOut"));
  m_txtOut->setReadOnly(true);
  // Keeps the keyboard focus, and with it the arrow keys, in the grid.
  m_txtOut->setFocusPolicy(Qt::NoFocus);
  m_txtOut->setFont(FixedPitchFont(QStringLiteral("Courier New")));
  // Room for the longest entry, that of the last cell (column 6, row 6, index 48, code 252), with
  // a wide letter as its character.
  m_txtOut->setMinimumWidth(m_txtOut->fontMetrics().horizontalAdvance(QStringLiteral("6;6;48;252;W")) + 8);
  m_cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
  m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  // Buttons in a dialog are auto-default in Qt, so an Enter key reaching the dialog would
  // otherwise press Cancel.
  m_cmdCancel->setAutoDefault(false);
  connect(m_cmdCancel, &QPushButton::clicked, this, Guarded(m_port, [this] { reject(); }));

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(1, 1, 1, 4);
  layout->setSpacing(4);
  layout->addWidget(m_picTable, 0, Qt::AlignHCenter);
  auto* row = new QHBoxLayout;
  row->setContentsMargins(3, 0, 3, 0);
  row->addWidget(m_txtOut, 1);
  row->addWidget(m_cmdCancel);
  layout->addLayout(row);
  layout->addStretch(1);

  // The designed inner area, or more when the fonts of a larger scaling need it.
  const QSize designed(TwipsToPixels(this, kClientWidthTwips), TwipsToPixels(this, kClientHeightTwips));
  setFixedSize(sizeHint().expandedTo(designed));
  m_picTable->setFocus();
}

int frmKeyPad::PickKeyPadCell(int x, int y) {
  // Qt can report points outside the grid while a button is held, and the clamp gives them the
  // nearest edge cell, which keeps the table index within 0 to 48. With 27 pixels a cell, x = 200
  // gives 7, held to 6.
  const int column = std::clamp(x / kCellSize, 0, kColumns - 1);
  const int row = std::clamp(y / kCellSize, 0, kColumns - 1);
  const int cell = 7 * row + column;
  const int code = kCellCodes[static_cast<std::size_t>(cell)];
  // The point (30, 60) is column 1, row 2, cell 15, so the text is "1;2;15;64;" and then the
  // character.
  m_txtOut->setText(QStringLiteral("%1;%2;%3;%4;").arg(column).arg(row).arg(cell).arg(code) +
                    GameCharacter(static_cast<unsigned char>(code)));
  return code;
}

void frmKeyPad::TableMouse(int x, int y, Qt::MouseButton button) {
  // Every press, move and key of the grid ends here.
  RunCommand(m_port, [&] {
    // Tested before the cell is looked up, so cancelling leaves the text field as it was.
    if (button == Qt::RightButton) {
      reject();
      return;
    }
    const int code = PickKeyPadCell(x, y);
    if (button == Qt::LeftButton || button == Qt::MiddleButton) {
      m_picked = code;
      // Must be set before accept(), which ends the modal loop in ShowKeyPad.
      PendingKey() = code;
      accept();
    }
  });
}

// Overwrites any code still pending, so that a cancelled pad cannot deliver an earlier pick.
void frmKeyPad::reject() {
  m_picked = kKeyNothing;
  PendingKey() = kKeyNothing;
  QDialog::reject();
}

void frmKeyPad::keyPressEvent(QKeyEvent* event) {
  const bool used = GuardedEvent(m_port, [&] {
    if (HandleDialogHelpKey(this, event->key())) return true;
    if (event->matches(QKeySequence::Cancel)) {
      reject();
      return true;
    }
    return false;
  });
  if (!used) QDialog::keyPressEvent(event);
}

void frmKeyPad::closeEvent(QCloseEvent* event) {
  // The close box picks nothing, as Cancel does.
  RunCommand(m_port, [this] { reject(); });
  // A successful reject() has hidden the window by now; if it is still visible, the close is
  // refused.
  event->setAccepted(!isVisible());
}

void ShowKeyPad(QWidget* below, DialogPort& port) {
  QWidget* owner = below != nullptr ? below->window() : nullptr;
  frmKeyPad pad(port, owner);
  if (QWidget* host = DialogHostWindow(owner)) pad.setWindowIcon(host->windowIcon());
  if (owner != nullptr) {
    const QRect w = owner->frameGeometry();
    // Lines up the two centres: an owner at 100 and 600 wide with a pad 200 wide gives 100 + 300 -
    // 100 = 300. The pad is wanted just under the owner, and PlaceOnScreen moves it up where there
    // is too little room.
    const int left = w.left() + (w.width() / 2 - FrameSize(&pad, owner).width() / 2);
    PlaceOnScreen(&pad, QPoint(left, w.top() + w.height()), owner);
  }
  // The pick or Cancel sets PendingKey() as the window closes; the field below may take it the
  // moment its window is active again, so it is not set a second time here.
  pad.exec();
}

}  // namespace vt2
