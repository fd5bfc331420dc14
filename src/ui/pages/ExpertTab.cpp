// The "Expert" page: 13 bytes of the slot's block as numbers, bits and characters, edited.
#include "ui/pages/ExpertTab.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <string>

#include "app/GameText.h"
#include "app/NumberField.h"
#include "app/Version.h"
#include "ui/common/EventsGuard.h"
#include "ui/common/FitToFonts.h"
#include "ui/common/ReadableText.h"
#include "ui/fields/NumberField.h"
#include "ui/port/CommandGuard.h"

namespace vt2 {

namespace {

// Four digits let the user type offsets up to 9999. The real upper bound follows the block's size
// and is set in SyncBaseRange.
constexpr int kBaseLength = 4;  // typing limit of the base field
constexpr int kByteLength = 3;  // and of a byte field

// The layout of the progress table (save games) and of the cheat bytes (options), one text per
// kind, as the page shows them beside the bits.
const char* const kBitTableSaveGame[] = {
    "Game progress table - from byte 1024 to 1036",
    "",
    "BBBLLLLL  B - Bonus Item (unchecked - on)",
    "BBGGBBBB  L - League Won (unchecked - won)",
    "000SSSSS  G - Campaign Type Counter (max 2)",
    "000?????  S - Scramble Counter (max 25)",
    "MMMMTTTT  M - Combat Tracks Counter (max 5)",
    "CCCCCCCC  T - Training Counter (max 10)",
    "CCCCCCCC  C - Cars (unchecked - car in play)",
    "CCCCCCCC  W - Combat Track Won on (un. - won)",
    "CCCCCCCC",
    "CCCCCCCC",
    "CCCCCCCC",
    "CCCCCCCC  0 - always zero (unknown)",
    "WWWWCCCC  ? - unknown",
    "",
    "Bytes 48,49,50,51 - car 4 players (CarIndex+69)",
    "697,703,1037,6589,6590,6591,6618 ingame options",
};
const char* const kBitTableOptions[] = {
    "Game Options Binary map",
    "",
    "Cheats:",
    "Byte 15 bit 1 - reduce menu animation",
    "Byte 38       - speed illusion",
    "Byte 40       - team photo on loading",
    "Byte 41       - low gravity",
    "",
    "38,40,41 - if values are bigger than 1",
    "player is not able to turn off those",
    "cheats from game",
    "",
    "Note: bits calculated from 0",
};

// Takes the array by reference so that its length N is deduced: a line can be added to a table
// without changing a count. The texts are read as Latin-1, so they must stay within that character
// set.
template <std::size_t N>
QString JoinLines(const char* const (&lines)[N]) {
  QStringList list;
  for (const char* line : lines) list << QString::fromLatin1(line);
  return list.join(QLatin1Char('\n'));
}

QString ProgramTitle() { return QString::fromUtf8(kProgramTitle.data(), qsizetype(kProgramTitle.size())); }

// The fields and tables: the system's fixed-pitch font at the desktop's size.
QFont FixedFont() { return FixedPitchFont(); }

// A field just wide enough for `chars` digits, in the font and style in use.
int FieldWidthFor(const QLineEdit* edit, int chars) {
  // The style's hint is for 17 'x'; keep its frame and margins, change the text part.
  const QFontMetrics metrics = edit->fontMetrics();
  const int text = metrics.horizontalAdvance(QString(chars, QLatin1Char('0')));
  // Example: with an 'x' 7 pixels wide, a '0' 8 wide and a hint of 130, the frame is 130 - 119 =
  // 11, so four digits give 11 + 32 + 4 = 47. The last 4 pixels are spare room.
  return edit->sizeHint().width() - 17 * metrics.horizontalAdvance(QLatin1Char('x')) + text + 4;
}

// Qt reports the main key as Key_Return and the keypad's as Key_Enter, so both are tested.
bool IsEnterKey(const QKeyEvent* key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }

}  // namespace

ExpertTab::ExpertTab(AppState& state, DialogPort& port, QWidget* parent)
    : QWidget(parent), m_state(state), m_port(port) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  BuildBaseRow();
  // This page passes itself as `changedBy` when it writes, so its own edits, already on show, do
  // not cause a refill. Changes to other slots are ignored, as are those that come before the
  // editor is built.
  m_blockNotice = m_state.blockNotice.Listen([this](int slot, const void* changedBy) {
    if (changedBy != this && slot == m_state.currentSlot && m_built) FillBinaryEditor();
  });
}

ExpertTab::~ExpertTab() {
  // The fields may lose the focus while the widgets go; nothing may reach this page or the state
  // then.
  m_base->Detach();
  // The byte and bit arrays hold null until BuildEditor has run, and a page that was never shown
  // is destroyed in that state. The base field needs no such test, because the constructor makes
  // it.
  for (NumberField* field : m_byte)
    if (field != nullptr) field->Detach();
  for (QCheckBox* box : m_chk1024)
    if (box != nullptr) box->removeEventFilter(this);
  for (QLineEdit* edit : m_txtByte)
    if (edit != nullptr) edit->removeEventFilter(this);
  m_txtBaseByte->removeEventFilter(this);
}

void ExpertTab::BuildBaseRow() {
  // The base field: the offset of the first byte shown; each kind of slot keeps its own.
  m_txtBaseByte = new QLineEdit(QStringLiteral("1024"), this);
  m_txtBaseByte->setObjectName(QStringLiteral("txtBaseByte"));
  m_txtBaseByte->setMaxLength(kBaseLength);
  m_txtBaseByte->setFixedWidth(FieldWidthFor(m_txtBaseByte, kBaseLength + 1));
  m_txtBaseByte->setToolTip(tr("Offset of the first byte shown (Page Up/Down: 13 bytes, Home/End: 65)"));
  // The range 0 to 0 is only a start value; SyncBaseRange, called next, puts in the limit for the
  // current slot.
  m_base = new NumberField(m_txtBaseByte, NumberRule::Range(0, 0, kBaseLength, ArrowMode::Free), &m_eventsEnabled);
  SyncBaseRange();
  m_base->accepted = Guarded(m_port, [this](int base) { BaseAccepted(base); });
  m_base->rewriteOnLeave = [] { return true; };
  m_txtBaseByte->installEventFilter(this);
  m_editorBase = BaseValue();
  // Options start at base 38, so their first page covers bytes 38 to 50, which takes in the cheat
  // bytes 38, 40 and 41 named in the layout text.
  m_baseByteMemory = {m_editorBase, 38};

  m_cmdPrevByte = new QPushButton(QStringLiteral("&<="), this);
  m_cmdPrevByte->setObjectName(QStringLiteral("cmdPrevByte"));
  m_cmdPrevByte->setToolTip(tr("Base - 1"));
  m_cmdNextByte = new QPushButton(QStringLiteral("=&>"), this);
  m_cmdNextByte->setObjectName(QStringLiteral("cmdNextByte"));
  m_cmdNextByte->setToolTip(tr("Base + 1"));
  for (QPushButton* button : {m_cmdPrevByte, m_cmdNextByte}) {
    button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("=>")) * 2 + 16);
  }
  // Both buttons go through the base field and leave m_editorBase to BaseAccepted, so a step is
  // checked by the same rule as typing. The range is renewed first because the current slot may
  // have changed since it was last set.
  connect(m_cmdPrevByte, &QPushButton::clicked, this, Guarded(m_port, [this] {
            SyncBaseRange();
            m_base->SetValue(BaseValue() - 1);
          }));
  connect(m_cmdNextByte, &QPushButton::clicked, this, Guarded(m_port, [this] {
            SyncBaseRange();
            m_base->SetValue(BaseValue() + 1);
          }));

  auto* row = new QHBoxLayout;
  row->setSpacing(4);
  auto* label = new QLabel(tr("&Base byte:"), this);
  label->setObjectName(QStringLiteral("lblBaseByte"));
  label->setBuddy(m_txtBaseByte);
  row->addWidget(label);
  row->addWidget(m_txtBaseByte);
  row->addWidget(m_cmdPrevByte);
  row->addWidget(m_cmdNextByte);
  row->addStretch(1);
  static_cast<QVBoxLayout*>(layout())->addLayout(row);
}

void ExpertTab::BuildEditor() {
  if (m_built) return;
  // Set before the work is done, because ShowBitTable at the end of this method returns at once
  // while the flag is false.
  m_built = true;
  EventsGuard guard(m_eventsEnabled);
  const QFont fixed = FixedFont();

  // Column of a bit box: wide enough for the box and for three characters of the weights line,
  // whose letter spacing is then set so that every weight stands over its column.
  QCheckBox probe;
  QStyleOptionButton option;
  option.initFrom(&probe);
  const int indicator = probe.style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, &probe);
  const QFontMetricsF fixedMetrics(fixed);
  const qreal charWidth = fixedMetrics.horizontalAdvance(QLatin1Char('0'));
  // Example: a 16 pixel indicator and 8 pixel characters give max(22, 26) = 26 pixels a column.
  const int column = std::max(indicator + 6, int(std::ceil(3 * charWidth)) + 2);

  auto* bits = new QGridLayout;
  bits->setHorizontalSpacing(0);
  bits->setVerticalSpacing(1);
  // Each weight is padded to exactly three characters, 24 in all for eight columns. The letter
  // spacing below relies on this, so a change in the blanks would shift the weights off their
  // boxes.
  m_lblWeights = new QLabel(QStringLiteral("128 64 32 16  8  4  2  1"), this);
  m_lblWeights->setObjectName(QStringLiteral("lblWeights"));
  QFont weightsFont = fixed;
  // Spreads the column's width over its three characters. With a column of 26 and characters of 8,
  // each gets 26 / 3 - 8, about 0.67 pixels more, and three of them advance by 26.
  weightsFont.setLetterSpacing(QFont::AbsoluteSpacing, column / 3.0 - charWidth);
  m_lblWeights->setFont(weightsFont);
  bits->addWidget(m_lblWeights, 0, 1, 1, 8, Qt::AlignLeft | Qt::AlignBottom);

  // The tab order goes on from the base row: each byte field is followed by its own boxes from bit
  // 7 down to bit 0, then comes the next byte.
  QWidget* previous = m_cmdNextByte;
  for (int i = 0; i < kByteCount; ++i) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QStringLiteral("txtByte_%1").arg(i));
    edit->setMaxLength(kByteLength);
    edit->setFixedWidth(FieldWidthFor(edit, kByteLength + 1));
    edit->setAccessibleName(tr("Byte %1 of %2").arg(i + 1).arg(kByteCount));
    edit->setEnabled(false);
    // Enabled it has the window background, disabled the button face.
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Disabled, QPalette::Base, palette.color(QPalette::Button));
    edit->setPalette(palette);
    edit->installEventFilter(this);
    auto* field = new NumberField(edit, NumberRule::Range(0, 255, kByteLength, ArrowMode::Stop), &m_eventsEnabled);
    field->accepted = Guarded(m_port, [this, i](int value) { ByteAccepted(i, value); });
    // Without data FillBinaryEditor leaves the fields blank, and leaving one must not write a
    // number into it.
    field->rewriteOnLeave = [this] { return SlotHasData(); };
    m_txtByte[i] = edit;
    m_byte[i] = field;
    bits->addWidget(edit, i + 1, 0);
    QWidget::setTabOrder(previous, edit);
    previous = edit;
    for (int b = 7; b >= 0; --b) {
      // Boxes are indexed by bit value, not by screen position. Bit 7 of the third byte (i = 2) is
      // box 23, yet it stands leftmost, in grid row 3, column 1. BitClicked and the fill code rely
      // on this numbering.
      const int n = 8 * i + b;
      auto* box = new QCheckBox(this);
      box->setObjectName(QStringLiteral("chk1024_%1").arg(n));
      box->setAccessibleName(tr("Byte %1 bit %2").arg(i + 1).arg(b));
      box->setEnabled(false);
      // The background role is painted only when the box fills its own background; eventFilter
      // changes that role to show the focus.
      box->setAutoFillBackground(true);
      box->setBackgroundRole(QPalette::Button);
      box->setFixedWidth(indicator + 2);
      box->installEventFilter(this);
      // Uses `clicked` and not `toggled`: setChecked does not emit `clicked`, so filling the boxes
      // from the block is never taken for an edit.
      connect(box, &QCheckBox::clicked, this, Guarded(m_port, [this, n] { BitClicked(n); }));
      m_chk1024[n] = box;
      bits->addWidget(box, i + 1, 1 + (7 - b), Qt::AlignCenter);
      QWidget::setTabOrder(previous, box);
      previous = box;
    }
  }
  for (int c = 1; c <= 8; ++c) bits->setColumnMinimumWidth(c, column);
  bits->setColumnMinimumWidth(0, m_txtByte[0]->width() + 4);

  // The 13 bytes as characters: a view only, never read back.
  m_txtAscii = new QLineEdit(this);
  m_txtAscii->setObjectName(QStringLiteral("txtAscii"));
  m_txtAscii->setReadOnly(true);
  m_txtAscii->setFont(fixed);
  m_txtAscii->setAccessibleName(tr("The bytes as characters"));
  m_txtAscii->setPalette(
      WithFieldRoles(m_txtAscii->palette(), QApplication::palette(m_txtAscii), QPalette::Button, QPalette::ButtonText));
  m_txtAscii->setFixedWidth(QFontMetrics(fixed).horizontalAdvance(QString(kByteCount + 2, QLatin1Char('W'))) + 12);
  QWidget::setTabOrder(previous, m_txtAscii);

  auto* left = new QVBoxLayout;
  left->setSpacing(2);
  left->addLayout(bits);
  left->addWidget(m_txtAscii);
  left->addStretch(1);

  // Right: the layout text of the shown kind and the warning.
  auto* right = new QVBoxLayout;
  right->setSpacing(4);
  QFont tableFont = fixed;
  // One point smaller than the other fixed text, but at least 7. A font sized in pixels reports -1
  // points and so gets 7 as well.
  tableFont.setPointSizeF(std::max(7.0, tableFont.pointSizeF() - 1));
  // The order matches the slot kinds, 0 for save games and 1 for options. Both labels are built
  // here, and ShowBitTable shows the one for m_kind.
  const QString texts[2] = {JoinLines(kBitTableSaveGame), JoinLines(kBitTableOptions)};
  for (int k = 0; k < 2; ++k) {
    auto* label = new QLabel(texts[k], this);
    label->setObjectName(QStringLiteral("lblBitTable_%1").arg(k));
    label->setFont(tableFont);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_lblBitTable[k] = label;
    right->addWidget(label);
  }
  auto* warning = new QLabel(tr("Warning:"), this);
  warning->setObjectName(QStringLiteral("lblWarning"));
  // Red, as light or as dark as the palette needs for it to read.
  QPalette red = warning->palette();
  red.setColor(QPalette::WindowText, ReadableShadeOn(QApplication::palette(warning), QColor(255, 0, 0)));
  warning->setPalette(red);
  QFont bold = warning->font();
  bold.setBold(true);
  warning->setFont(bold);
  auto* message = new QLabel(
      tr("Every modification made on this tab will immediately change loaded data without any additional alerts!"), this);
  message->setObjectName(QStringLiteral("lblWarningMessage"));
  message->setWordWrap(true);
  right->addStretch(1);
  right->addWidget(warning);
  right->addWidget(message);

  auto* body = new QHBoxLayout;
  body->setSpacing(12);
  body->addLayout(left);
  body->addLayout(right, 1);
  static_cast<QVBoxLayout*>(layout())->addLayout(body, 1);
  ShowBitTable();
}

// Creates the controls but puts no data in them: fields and boxes stay disabled until
// FillBinaryEditor finds a loaded slot.
void ExpertTab::showEvent(QShowEvent* event) {
  BuildEditor();
  QWidget::showEvent(event);
}

void ExpertTab::SyncBaseRange() {
  // The highest base still leaves a full page inside the data. For 2000 bytes it is 1987, whose
  // page ends at byte 1999.
  const int highest = static_cast<int>(m_state.CurrentDataSize()) - kByteCount;
  m_base->SetRule(NumberRule::Range(0, highest, kBaseLength, ArrowMode::Free));
}

int ExpertTab::BaseValue() const { return m_base->Value(); }

void ExpertTab::SetBaseText(const QString& text) {
  SyncBaseRange();
  m_base->SetText(text);
}

void ExpertTab::MoveBase(int step) {
  // The sum may fall outside the block, since the base rule corrects it: base 5 with a step of -13
  // gives the text "-8", which becomes 0.
  SetBaseText(QString::number(BaseValue() + step));
  m_txtBaseByte->setFocus(Qt::OtherFocusReason);
  m_txtBaseByte->selectAll();
}

void ExpertTab::BaseAccepted(int base) {
  // Kept even when there is nothing to show yet, so that a later fill starts at the accepted base.
  m_editorBase = base;
  if (SlotHasData() && m_built) FillBinaryEditor();
}

// Call this once the new slot is current, because SyncBaseRange measures the current slot's data.
// A kind other than 0 or 1 makes at() throw. The byte fields are not refilled here; that takes a
// call to FillBinaryEditor.
void ExpertTab::SlotKindChanged(int oldKind, int newKind) {
  {
    EventsGuard guard(m_eventsEnabled);
    // Read before the range changes, or a smaller block's limit could alter the base being
    // remembered for the old kind.
    m_baseByteMemory.at(oldKind) = BaseValue();
    SyncBaseRange();
    m_base->SetValue(m_baseByteMemory.at(newKind));
  }
  // Set by hand, because the field was written muted and BaseAccepted did not run.
  m_editorBase = m_baseByteMemory.at(newKind);
  m_kind = newKind;
  ShowBitTable();
}

void ExpertTab::ShowBitTable() {
  if (!m_built) return;
  m_lblBitTable[0]->setVisible(m_kind == 0);
  m_lblBitTable[1]->setVisible(m_kind == 1);
}

void ExpertTab::FillBinaryEditor() {
  // Must come first, as the loops below use the controls without testing for null.
  BuildEditor();
  SyncBaseRange();
  // Without the guard, each SetValue could come back through ByteAccepted, which would store the
  // byte again and announce a change nobody made.
  EventsGuard guard(m_eventsEnabled);
  const bool loaded = SlotHasData();
  // Holds back painting while over a hundred controls change, so the page is redrawn once at the
  // end.
  setUpdatesEnabled(false);
  for (QCheckBox* box : m_chk1024) box->setEnabled(loaded);
  if (loaded) {
    // The base is checked against the block whenever it is set; keep every read inside it anyway.
    const auto block = m_state.CurrentBlock();
    // In a block of 900 bytes a base of 1024 becomes 887. The block must hold at least 13 bytes,
    // or the bounds of the clamp would be reversed.
    m_editorBase = std::clamp(m_editorBase, 0, static_cast<int>(block.size()) - kByteCount);
    for (int i = 0; i < kByteCount; ++i) {
      m_txtByte[i]->setEnabled(true);
      m_byte[i]->SetValue(block[std::size_t(m_editorBase + i)]);
      ShowEditorBits(i);
    }
  } else {
    for (int i = 0; i < kByteCount; ++i) {
      m_txtByte[i]->setEnabled(false);
      m_txtByte[i]->clear();
      for (int b = 0; b < 8; ++b) m_chk1024[std::size_t(8 * i + b)]->setChecked(false);
    }
  }
  // Comes last because the character line is made from the byte fields' texts, not from the block.
  ShowEditorText();
  setUpdatesEnabled(true);
}

void ExpertTab::ShowEditorBits(int field) {
  EventsGuard guard(m_eventsEnabled);
  const auto block = m_state.CurrentBlock();
  const int value = block[std::size_t(m_editorBase + field)];
  // Example: 37 is 32 + 4 + 1, so in the second field (boxes 8 to 15) boxes 13, 10 and 8 are
  // checked and the others cleared.
  for (int b = 0; b < 8; ++b) m_chk1024[std::size_t(8 * field + b)]->setChecked((value >> b) & 1);
}

void ExpertTab::ShowEditorText() {
  // Each field's value as the game's character; 0 as a blank, and the codes without a glyph (the
  // control codes and the five the code page leaves unassigned) as a dot, so that the line keeps
  // one column per byte.
  QString line;
  for (QLineEdit* edit : m_txtByte) {
    // Clamped before it is narrowed to one byte: a text of 999 counts as 255 instead of wrapping
    // round to another character.
    const int code = std::clamp(FieldValue(edit->text()), 0, 255);
    const QChar character = GameCharacter(static_cast<unsigned char>(code));
    // Tested before the category, since code 0 is a control character too and would otherwise show
    // as a dot.
    if (code == 0) {
      line += QLatin1Char(' ');
    } else if (character.category() == QChar::Other_Control) {
      line += QLatin1Char('.');
    } else {
      line += character;
    }
  }
  m_txtAscii->setText(line);
}

void ExpertTab::ByteAccepted(int field, int value) {
  if (!SlotHasData()) return;  // the fields are disabled then; nothing to store into
  auto block = m_state.CurrentBlock();
  const std::size_t offset = std::size_t(m_editorBase + field);
  if (offset >= block.size()) return;
  // Stores first, then brings the other two views into line. The notice to the rest of the program
  // goes out last, when block and page agree.
  block[offset] = static_cast<std::uint8_t>(value);
  ShowEditorBits(field);
  ShowEditorText();
  m_state.BlockChanged(m_state.currentSlot, this);
}

void ExpertTab::BitClicked(int box) {
  if (!m_eventsEnabled) return;
  // The byte field is rewritten muted: the bit is stored once, here.
  EventsGuard guard(m_eventsEnabled);
  ToggleEditorBit(box);
}

void ExpertTab::ToggleEditorBit(int box) {
  if (!SlotHasData()) return;
  // Example: box 29 is bit 5 of field 3. With base 1024 it changes byte 1027 with the mask 32 and
  // leaves the other seven bits alone.
  const int field = box / 8;
  const int bit = box % 8;
  auto block = m_state.CurrentBlock();
  const std::size_t offset = std::size_t(m_editorBase + field);
  if (offset >= block.size()) return;
  std::uint8_t value = block[offset];
  // The box already has its new state when the click arrives, so the bit is set to match it rather
  // than inverted.
  if (m_chk1024[std::size_t(box)]->isChecked()) {
    value = static_cast<std::uint8_t>(value | (1u << bit));
  } else {
    value = static_cast<std::uint8_t>(value & ~(1u << bit));
  }
  block[offset] = value;
  // Must precede ShowEditorText, which reads this field's text.
  m_byte[std::size_t(field)]->SetValue(value);
  ShowEditorText();
  m_state.BlockChanged(m_state.currentSlot, this);
}

// Reports the page on show, not what is being typed: base 1024 gives "Range from: 1024 to: 1036",
// both ends included.
void ExpertTab::ShowRangeMessage() {
  m_port.Show(Message{ProgramTitle(),
                      QStringLiteral("Range from: %1 to: %2").arg(m_editorBase).arg(m_editorBase + kByteCount - 1),
                      MsgIcon::None, MsgButtons::Ok, MsgAnswer::Ok});
}

void ExpertTab::ShowOffsetMessage(int field) {
  m_port.Show(Message{ProgramTitle(), QString::number(m_editorBase + field), MsgIcon::None, MsgButtons::Ok,
                      MsgAnswer::Ok});
}

// Returns -1 for any object that is not a byte field, which eventFilter uses to let its events
// pass.
int ExpertTab::FieldOf(QObject* watched) const {
  for (int i = 0; i < kByteCount; ++i)
    if (m_txtByte[std::size_t(i)] == watched) return i;
  return -1;
}

bool ExpertTab::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  // Boxes are handled first and their events always go on, so the colour change does not disturb
  // clicking or keyboard use.
  if (auto* box = qobject_cast<QCheckBox*>(watched)) {
    // The focused bit box shows in the highlight colour.
    if (type == QEvent::FocusIn) box->setBackgroundRole(QPalette::Highlight);
    if (type == QEvent::FocusOut) box->setBackgroundRole(QPalette::Button);
    return QWidget::eventFilter(watched, event);
  }
  const bool base = watched == m_txtBaseByte;
  const int field = base ? -1 : FieldOf(watched);
  if (!base && field < 0) return QWidget::eventFilter(watched, event);
  const bool enter = type == QEvent::KeyPress && IsEnterKey(static_cast<QKeyEvent*>(event));
  // Enter and a double click both ask for the offset. Returning true ends the event here, so
  // neither the field nor a default button of the window acts on it.
  if (enter || type == QEvent::MouseButtonDblClick) {
    return GuardedEvent(m_port, [&] {
      if (base) {
        ShowRangeMessage();
      } else {
        ShowOffsetMessage(field);
      }
      return true;
    });
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace vt2
