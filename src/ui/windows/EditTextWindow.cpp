// The one-line text editor: current line, line in edit and what will be stored.
#include "ui/windows/EditTextWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/GameText.h"
#include "texts/TextLines.h"
#include "ui/common/FitToFonts.h"
#include "ui/common/ReadableText.h"
#include "ui/common/WindowPlacement.h"
#include "ui/fields/PendingKeyField.h"
#include "ui/port/CommandGuard.h"
#include "ui/port/DialogHelpKeys.h"

namespace vt2 {

namespace {

// Runs a modal editor for one text line. Prepare() fills the fields after construction; from then
// on a change in the edited field or a click on the check box goes through InEditChanged(), which
// derives the output field from the edit. OK reads that output field, asks first if it differs
// from the edit, and hands it to the store callback. Closing passes through done(), which saves
// the check box choice in the shared AppState. The event filter adds what the plain fields lack:
// Enter as OK, and the handing on of a pending key.
enum EditField : int { kCurrent = 0, kOutput = 1, kInEdit = 2 };
constexpr int kLongLine = 50;


// "Current:" and "Output:" only show: the application's button face with its button text, or red
// (a line the game cannot show) with black or white text, whichever reads on it.
void SetLook(QLineEdit* field, bool red) {
  const QPalette application = QApplication::palette(field);
  field->setPalette(red ? WithFieldGround(field->palette(), QColor(Qt::red))
                        : WithFieldRoles(field->palette(), application, QPalette::Button, QPalette::ButtonText));
}

}  // namespace

frmEditText::frmEditText(AppState& state, DialogPort& port, QWidget* parent)
    : QDialog(parent), m_state(state), m_port(port) {
  setObjectName(QStringLiteral("frmEditText"));
  setWindowTitle(QStringLiteral("One Line Text Editor - X from XXXXXXXX (text line: XX)"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

  const char* captions[3] = {"Current:", "Output:", "In Edit:"};
  for (int i = 0; i < 3; ++i) {
    auto* field = new QLineEdit(this);
    field->setObjectName(QStringLiteral("txtEdit_%1").arg(i));
    auto* label = new QLabel(QString::fromLatin1(captions[i]), this);
    label->setObjectName(QStringLiteral("lblTxtEdit_%1").arg(i));
    label->setBuddy(field);
    m_txtEdit[static_cast<std::size_t>(i)] = field;
    m_lblTxtEdit[static_cast<std::size_t>(i)] = label;
  }
  for (int i : {kCurrent, kOutput}) {
    Field(i)->setReadOnly(true);
    Field(i)->setFont(NamedFont(QStringLiteral("Arial"), QFont::SansSerif));
    SetLook(Field(i), false);
    Field(i)->installEventFilter(this);
  }
  Field(kInEdit)->setFont(FixedPitchFont(QStringLiteral("Courier New")));
  Field(kInEdit)->installEventFilter(this);  // Enter, before the pending key helper sees it
  PendingKeyField::Attach(Field(kInEdit), m_port);
  for (QLineEdit* field : m_txtEdit) field->setMaxLength(kLongLine);

  m_chkAllowNonStdChr = new QCheckBox(QStringLiteral("Allow non standard characters"), this);
  m_chkAllowNonStdChr->setObjectName(QStringLiteral("chkAllowNonStdChr"));
  m_chkAllowNonStdChr->setChecked(m_state.allowNonStdChr);
  m_cmdOK = new QPushButton(QStringLiteral("&OK"), this);
  m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
  m_cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
  m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

  // The rows in the order of the window: Current, In Edit, Output.
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(3);
  int row = 0;
  for (int i : {kCurrent, kInEdit, kOutput}) {
    grid->addWidget(m_lblTxtEdit[static_cast<std::size_t>(i)], row, 0);
    grid->addWidget(Field(i), row, 1);
    ++row;
  }
  grid->addWidget(m_chkAllowNonStdChr, row, 1);
  auto* buttons = new QVBoxLayout;
  buttons->setSpacing(4);
  buttons->addWidget(m_cmdOK);
  buttons->addWidget(m_cmdCancel);
  buttons->addStretch(1);
  auto* root = new QHBoxLayout(this);
  root->setContentsMargins(6, 6, 6, 6);
  root->setSpacing(8);
  root->addLayout(grid, 1);
  root->addLayout(buttons);

  // "In Edit:" first in the keyboard order.
  setTabOrder(Field(kInEdit), m_chkAllowNonStdChr);
  setTabOrder(m_chkAllowNonStdChr, m_cmdOK);
  setTabOrder(m_cmdOK, m_cmdCancel);
  setTabOrder(m_cmdCancel, Field(kCurrent));
  setTabOrder(Field(kCurrent), Field(kOutput));
  for (QPushButton* button : {m_cmdOK, m_cmdCancel}) button->setAutoDefault(false);

  connect(Field(kInEdit), &QLineEdit::textChanged, this, Guarded(m_port, [this] { InEditChanged(); }));
  connect(m_chkAllowNonStdChr, &QCheckBox::clicked, this, Guarded(m_port, [this] { InEditChanged(); }));
  connect(m_cmdOK, &QPushButton::clicked, this, Guarded(m_port, [this] { cmdOK_Click(); }));
  connect(m_cmdCancel, &QPushButton::clicked, this, Guarded(m_port, [this] { cmdCancel_Click(); }));
}

void frmEditText::Prepare(const QString& caption, const QString& text, int maxLength, bool red, int selStart,
                          int selLength) {
  setWindowTitle(caption);
  for (QLineEdit* field : m_txtEdit) field->setMaxLength(maxLength);
  // Wide enough for the line's whole length in the edit font; "Current:" and "Output:" match.
  const int width = Field(kInEdit)->fontMetrics().horizontalAdvance(QString(maxLength, QLatin1Char('W'))) / 2 +
                    Field(kInEdit)->fontMetrics().horizontalAdvance(QString(maxLength / 2 + 2, QLatin1Char('0')));
  for (QLineEdit* field : m_txtEdit) field->setMinimumWidth(width);
  Field(kCurrent)->setText(text);
  Field(kInEdit)->setText(text);
  InEditChanged();
  SetLook(Field(kCurrent), red);
  Field(kInEdit)->setSelection(selStart, selLength);
  if (selLength == 0) Field(kInEdit)->setCursorPosition(selStart);
  Field(kInEdit)->setFocus(Qt::OtherFocusReason);

  adjustSize();
  QSize size = sizeHint();
  if (maxLength <= 10)
    size = size.expandedTo(QSize(TwipsToPixels(this, kCompactWidthTwips), TwipsToPixels(this, kCompactHeightTwips)) -
                           (frameGeometry().size() - this->size()));
  setFixedSize(size);
}

void frmEditText::InEditChanged() {
  const QString edit = Field(kInEdit)->text();
  const std::string bytes = ToGameBytes(edit);
  // A leading ";" would make the line a remark in the text lines file: it becomes "_", whether
  // or not non-standard characters are allowed (the filter would otherwise make it "?" first).
  std::string output = bytes;
  if (!output.empty() && output.front() == ';') output.front() = '_';
  output = FilterText(output, m_chkAllowNonStdChr->isChecked() ? 0 : 1);
  Field(kOutput)->setText(FromGameBytes(output));
  // Red warns of what the game cannot show even when it is allowed; a character without a byte
  // (it goes in as "?") counts too.
  const bool red = HasNonStandardCharacters(bytes) || HasCharactersWithoutByte(edit);
  SetLook(Field(kOutput), red);
}

// Any difference between output and edit, a leading ";" turned into "_" included, needs the user's
// consent. A refusal returns before anything is stored and leaves the window open for more
// editing.
void frmEditText::cmdOK_Click() {
  const QString output = Field(kOutput)->text();
  if (output != Field(kInEdit)->text() && !ConfirmReplacedCharacters(m_port)) return;
  // Calling an empty std::function throws, so an unset store is skipped and the window just
  // closes.
  if (store) store(output);
  accept();
}

void frmEditText::cmdCancel_Click() { reject(); }

// accept() and reject() both end here, which makes it the one place that sees each way of closing.
void frmEditText::done(int result) {
  // However the window closes, the next opening starts with the same choice.
  m_state.allowNonStdChr = m_chkAllowNonStdChr->isChecked();
  QDialog::done(result);
}

bool frmEditText::eventFilter(QObject* watched, QEvent* event) {
  QLineEdit* inEdit = Field(kInEdit);
  if (watched == inEdit && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      return GuardedEvent(m_port, [this] {
        cmdOK_Click();
        return true;
      });
    }
  }
  // Returning true below stops the normal delivery of the focus event, so each branch has to do
  // all that the field needs.
  if ((watched == Field(kCurrent) || watched == Field(kOutput)) && event->type() == QEvent::FocusIn) {
    auto* field = static_cast<QLineEdit*>(watched);
    // A pending key belongs to "In Edit:", which takes it when it gets the focus.
    if (PendingKey() != kNoPendingKey) {
      inEdit->setFocus(Qt::OtherFocusReason);
      return true;
    }
    // The field handles the event first, so that its own focus handling cannot undo the selection
    // made next. The call goes through QObject, where event() is public; being virtual, it still
    // runs QLineEdit's handler.
    static_cast<QObject*>(field)->event(event);
    // When the whole window becomes active again, the selection the user had made is kept.
    if (static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason) SelectWholeText(field);
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

// Help keys are tried first, then Escape; QDialog gets only what neither of them used.
void frmEditText::keyPressEvent(QKeyEvent* event) {
  const bool used = GuardedEvent(m_port, [&] {
    if (HandleDialogHelpKey(this, event->key())) return true;
    if (event->key() != Qt::Key_Escape) return false;
    cmdCancel_Click();
    return true;
  });
  if (!used) QDialog::keyPressEvent(event);
}

}  // namespace vt2
