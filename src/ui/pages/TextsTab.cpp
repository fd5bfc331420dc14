// The "Cheats && Text" page: the cheat boxes, the in-game text fields and their editors.
#include "ui/pages/TextsTab.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "app/GameText.h"
#include "app/TextFileCommands.h"
#include "options/OptionsLayout.h"
#include "options/ProgressTable.h"
#include "texts/TextLines.h"
#include "ui/common/EventsGuard.h"
#include "ui/common/FitToFonts.h"
#include "ui/common/ReadableText.h"
#include "ui/common/WindowPlacement.h"
#include "ui/fields/PendingKeyField.h"
#include "ui/pages/EditionPresentation.h"
#include "ui/port/CommandGuard.h"
#include "ui/windows/EditTextWindow.h"

namespace vt2 {

namespace {

// Shows the cheat bytes and text lines of the options block as controls and writes each change
// straight back. Build creates the controls once, FillTextsTab loads them from the block, and the
// handlers store single changes and announce them with this page as the sender, so its own
// listener skips them. Key and mouse input on the read-only fields passes through eventFilter to
// OpenTextEditor, whose result returns through the field's textChanged signal and is stored there.
// A shared flag, held off by EventsGuard, keeps values the page sets itself from being stored
// again.
constexpr int kSetOffset = 20;  // Set 2 message k is line (Set 1 message k) + 20

// One row describes one field; for fields 4 to 6 the numbers are text line numbers, which the
// scroll bar uses unconverted as its value.
struct FieldInfo {
  const char* caption;
  int maxLength;
  int firstLine;  // the scroll bar's range for the groups; the line itself for 1 to 3
  int lastLine;
  int startLine;
};
// Entry 0 is a filler, so the index is the field number. The three group ranges adjoin: 4 to 23,
// 24 to 43, 44 to 53. The two message sets start at 5 and 25, which are kSetOffset apart, so both
// first show the same message number.
constexpr FieldInfo kFields[TextsTab::kFieldCount + 1] = {
    {"", 0, 0, 0, 0},
    {"Player Name:", 10, 1, 1, 1},
    {"Player Handle:", 10, 2, 2, 2},
    {"Game Name:", 50, 3, 3, 3},
    {"System Message Set 1:", 50, 4, 23, 5},
    {"System Message Set 2:", 50, 24, 43, 25},
    {"Chat Messages:", 50, 44, 53, 44},
};

// The cheats: the code word typed in the game, what it does, and where the game keeps it.
struct Cheat {
  const char* codeWord;
  const char* effect;
  std::size_t offset;
  bool invertedBit;  // offset 15, bit 1: clear = on
};
// The order is that of the boxes chkCheat_0 to chkCheat_3. The note built beside them speaks of
// "the first three cheats", so the inverted one has to stay last.
constexpr Cheat kCheats[TextsTab::kCheatCount] = {
    {"featherweight", "[Low gravity]", kCheatLowGravityOffset, false},
    {"warpvision", "[Speed illusion]", kCheatSpeedIllusionOffset, false},
    {"saycheese", "[Team photo on loading]", kCheatTeamPhotoOffset, false},
    {"stillmenus", "[Reduce animation under menu]", kCheatReduceMenuAnimationOffset, true},
};

// Padding the code word to 19 characters makes the effects line up in the fixed-pitch font:
// "warpvision" has 10 letters and gets 9 blanks. A longer word would not be cut, only push its
// effect to the right.
QString CheatCaption(const Cheat& cheat) {
  return QString::fromLatin1(cheat.codeWord).leftJustified(19, QLatin1Char(' ')) + QString::fromLatin1(cheat.effect) +
         QLatin1Char(' ');
}

// The text lines and cheat captions: Courier New where the machine has it, at the desktop's size.
QFont TextFont() { return FixedPitchFont(QStringLiteral("Courier New")); }

// A text field's colours: the application's button face (no data), its field colours, or red (a
// line the game cannot show) with black or white text, whichever reads on it.
enum class FieldLook { NoData, Plain, Red };
// NoData and Plain take their colours from the application's palette, not from the widget's
// current one, so that a field can come back from red. OpenTextEditor later recognises a red field
// by comparing its Base colour with this same red.
void SetLook(QWidget* widget, FieldLook look) {
  const QPalette application = QApplication::palette(widget);
  switch (look) {
    case FieldLook::NoData:
      widget->setPalette(WithFieldRoles(widget->palette(), application, QPalette::Button, QPalette::ButtonText));
      break;
    case FieldLook::Plain:
      widget->setPalette(WithFieldRoles(widget->palette(), application, QPalette::Base, QPalette::Text));
      break;
    case FieldLook::Red: widget->setPalette(WithFieldGround(widget->palette(), QColor(Qt::red))); break;
  }
}

// The code a key stands for: the typed character's code (its byte in the game's code page), or
// for Ctrl with a letter the control code (Ctrl+A 1, Ctrl+C 3, Ctrl+V 22, Ctrl+X 24), Backspace 8,
// Enter 13, Escape 27, Delete 300. 0 for keys that type nothing (arrows, Tab, function keys).
int KeyCode(const QKeyEvent* event) {
  // These keys are told by key and not by text, because their text is empty or a control
  // character, which the text test further down turns away.
  switch (event->key()) {
    case Qt::Key_Backspace: return kKeyBackspace;
    case Qt::Key_Delete: return kKeyDelete;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    default: break;
  }
  // Ctrl with a letter is its control code (Ctrl+Alt is AltGr on some keyboards: a character).
  const Qt::KeyboardModifiers mods = event->modifiers();
  // Counting from A gives the control code: V is 21 letters after A, so Ctrl+V is 22. With Alt
  // held as well the event falls through to its text, so characters typed with AltGr still arrive.
  if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier) && event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z)
    return event->key() - Qt::Key_A + 1;
  const QString text = event->text();
  // Control characters below 32 and 127 count as no typed text.
  if (!text.isEmpty() && text.at(0).unicode() >= 32 && text.at(0).unicode() != 127) {
    // A character outside the basic plane arrives as two UTF-16 units; they are joined here so
    // that it gives one code.
    const char32_t c = text.at(0).isHighSurrogate() ? QStringView(text).toUcs4().value(0) : text.at(0).unicode();
    // A character without a byte goes to the editor as itself, which marks it and asks.
    if (const std::optional<unsigned char> byte = GameByte(c)) return *byte;
    // The added base keeps code points apart from bytes and special keys. Without it a character
    // U+012C that has no byte would come out as 300, the code of Delete.
    return kKeyCharacter + static_cast<int>(c);
  }
  return 0;
}

// KeyCode can return more than this admits: 3 for Ctrl+C and 27 for Escape are refused, and
// OpenTextEditor then returns without opening anything.
bool EditorAcceptsKey(int key) {
  return key == kKeyBackspace || key == kKeyNothing || key == kKeyPaste || key == kKeyCut || key == kKeyDelete ||
         (key >= 32 && key <= 126) || (key >= 128 && key <= 255) || IsCharacterKey(key);
}

}  // namespace

// Only the command buttons and the listener are set up here; the rest waits for Build, so code
// that runs before it must expect null field, box and bar pointers.
TextsTab::TextsTab(AppState& state, DialogPort& port, QWidget* parent)
    : QWidget(parent), m_state(state), m_port(port) {
  m_cmdImportTxt = new QPushButton(QStringLiteral("&Import text..."), this);
  m_cmdImportTxt->setObjectName(QStringLiteral("cmdImportTxt"));
  m_cmdExportTxt = new QPushButton(QStringLiteral("Export text..."), this);
  m_cmdExportTxt->setObjectName(QStringLiteral("cmdExportTxt"));
  m_cmdClearAllTxt = new QPushButton(QStringLiteral("&Clear all text"), this);
  m_cmdClearAllTxt->setObjectName(QStringLiteral("cmdClearAllTxt"));
  // The commands start disabled and stay so until the owner of the page calls
  // SetTextCommandsEnabled.
  SetTextCommandsEnabled(false);
  connect(m_cmdImportTxt, &QPushButton::clicked, this, Guarded(m_port, [this] { cmdImportTxt_Click(); }));
  connect(m_cmdExportTxt, &QPushButton::clicked, this, Guarded(m_port, [this] { cmdExportTxt_Click(); }));
  connect(m_cmdClearAllTxt, &QPushButton::clicked, this, Guarded(m_port, [this] { cmdClearAllTxt_Click(); }));

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  // Build inserts the two group boxes at positions 0 and 1, above this stretch, which keeps the
  // button row at the bottom.
  layout->addStretch(1);
  auto* row = new QHBoxLayout;
  for (QPushButton* button : {m_cmdImportTxt, m_cmdExportTxt, m_cmdClearAllTxt}) row->addWidget(button);
  row->addStretch(1);
  layout->addLayout(row);

  // The page shows the options slot whichever slot is current; before it is built it has
  // nothing to refill (it fills when first shown).
  m_blockNotice = m_state.blockNotice.Listen([this](int slot, const void* changedBy) {
    if (changedBy != this && slot == SlotOfTexts() && m_built) FillTextsTab();
  });
}

// This only creates the controls, empty and disabled; their values come from FillTextsTab.
void TextsTab::showEvent(QShowEvent* event) {
  Build();
  QWidget::showEvent(event);
}

void TextsTab::Build() {
  if (m_built) return;
  // Set before the first control exists, so that a nested call through one of the accessors
  // returns at once and does not build the page twice.
  m_built = true;
  EventsGuard guard(m_eventsEnabled);
  // The cast relies on the constructor having installed a QVBoxLayout. The local variable hides
  // the method of the same name, hence the explicit this.
  auto* layout = static_cast<QVBoxLayout*>(this->layout());

  m_fraOptCheats = new QGroupBox(QStringLiteral("Non game progress cheats"), this);
  m_fraOptCheats->setObjectName(QStringLiteral("fraOptCheats"));
  auto* cheats = new QGridLayout(m_fraOptCheats);
  cheats->setContentsMargins(6, 4, 6, 4);
  cheats->setVerticalSpacing(2);
  for (int i = 0; i < kCheatCount; ++i) {
    auto* box = new QCheckBox(CheatCaption(kCheats[i]), m_fraOptCheats);
    box->setObjectName(QStringLiteral("chkCheat_%1").arg(i));
    box->setFont(TextFont());
    box->setEnabled(false);
    cheats->addWidget(box, i, 0);
    // The clicked signal comes from the user only; setChecked in FillTextsTab does not raise it.
    connect(box, &QCheckBox::clicked, this, Guarded(m_port, [this, i](bool checked) { CheatClicked(i, checked); }));
    m_chkCheat[static_cast<std::size_t>(i)] = box;
  }
  auto* note = new QLabel(
      QStringLiteral("A value above 1 in the bytes of the first three cheats (set on the Expert tab) keeps the "
                     "cheat on for good: the game offers no way to switch it off."),
      m_fraOptCheats);
  note->setObjectName(QStringLiteral("lblCheatsNote"));
  note->setWordWrap(true);
  cheats->addWidget(note, 0, 1, kCheatCount, 1);
  cheats->setColumnStretch(1, 1);

  m_fraOptTxt = new QGroupBox(QStringLiteral("Text:"), this);
  m_fraOptTxt->setObjectName(QStringLiteral("fraOptTxt"));
  auto* grid = new QGridLayout(m_fraOptTxt);
  grid->setContentsMargins(6, 4, 6, 4);
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(3);
  const QFont font = TextFont();
  const QFontMetrics metrics(font);
  for (int f = 1; f <= kFieldCount; ++f) {
    const FieldInfo& info = kFields[f];
    auto* field = new QLineEdit(m_fraOptTxt);
    field->setObjectName(QStringLiteral("txtSMS_%1").arg(f));
    // Read-only stops typing but not setText, which is how both a fill and the editor's result get
    // into the field.
    field->setReadOnly(true);
    field->setMaxLength(info.maxLength);
    field->setFont(font);
    // Wide enough for the longest line the field may hold, measured with W in the field's own
    // font, so the width follows the font size.
    field->setFixedWidth(metrics.horizontalAdvance(QString(info.maxLength, QLatin1Char('W'))) + 12);
    field->setEnabled(false);
    // The page sees each event of the field before the field does, and can keep it from the field.
    field->installEventFilter(this);
    auto* label = new QLabel(QString::fromLatin1(info.caption), m_fraOptTxt);
    label->setObjectName(QStringLiteral("lblSMS_%1").arg(f));
    label->setBuddy(field);
    label->setEnabled(false);
    grid->addWidget(label, f - 1, 0);
    grid->addWidget(field, f - 1, 1, Qt::AlignLeft);
    m_txtSMS[static_cast<std::size_t>(f)] = field;
    m_lblSMS[static_cast<std::size_t>(f)] = label;
    // This fires for setText as well, so code that only displays a line must hold the events
    // guard.
    connect(field, &QLineEdit::textChanged, this, Guarded(m_port, [this, f] { FieldTextChanged(f); }));
    if (f >= 4) {
      auto* bar = new QScrollBar(Qt::Horizontal, m_fraOptTxt);
      bar->setObjectName(QStringLiteral("hscrlSMS_%1").arg(f));
      bar->setRange(info.firstLine, info.lastLine);
      bar->setValue(info.startLine);
      bar->setPageStep(1);
      bar->setMinimumWidth(120);
      grid->addWidget(bar, f - 1, 2);
      m_hscrlSMS[static_cast<std::size_t>(f)] = bar;
      // Connected after the range and start value are set, so building the bar does not call
      // ScrollChanged.
      connect(bar, &QScrollBar::valueChanged, this, Guarded(m_port, [this, f] { ScrollChanged(f); }));
    }
  }
  m_chkScrlBoth = new QCheckBox(QStringLiteral("Scroll Both System Message Set at once"), m_fraOptTxt);
  m_chkScrlBoth->setObjectName(QStringLiteral("chkScrlBoth"));
  m_chkScrlBoth->setChecked(m_state.commandLine.scrollBoth);
  grid->addWidget(m_chkScrlBoth, kFieldCount, 1, 1, 2);
  grid->setColumnStretch(2, 1);

  layout->insertWidget(0, m_fraOptCheats);
  layout->insertWidget(1, m_fraOptTxt);

  // Keyboard order: the cheats, the fields with their bars, the switch, then the commands.
  QWidget* previous = m_chkCheat[0];
  // Qt links the tab order one pair at a time; holding `previous` by reference lets each call
  // continue from the widget added last.
  auto chain = [&previous](QWidget* next) {
    setTabOrder(previous, next);
    previous = next;
  };
  for (int i = 1; i < kCheatCount; ++i) chain(m_chkCheat[static_cast<std::size_t>(i)]);
  for (int f = 1; f <= kFieldCount; ++f) {
    chain(m_txtSMS[static_cast<std::size_t>(f)]);
    if (f >= 4) chain(m_hscrlSMS[static_cast<std::size_t>(f)]);
  }
  chain(m_chkScrlBoth);
  for (QPushButton* button : {m_cmdImportTxt, m_cmdExportTxt, m_cmdClearAllTxt}) chain(button);

  // The demo edition marks in blue what the demo game honours.
  if (m_state.gameEdition == kEditionDemo) ApplyEditionPresentation(this, m_state);
}

bool TextsTab::OptionsLoaded() const { return m_state.SlotLoaded(SlotOfTexts()); }

// Works before the page is built: without a scroll bar a group field answers with its start line,
// such as 5 for field 4.
int TextsTab::LineOfField(int field) const {
  if (field >= 4 && m_hscrlSMS[static_cast<std::size_t>(field)] != nullptr)
    return m_hscrlSMS[static_cast<std::size_t>(field)]->value();
  return field >= 4 ? kFields[field].startLine : field;
}

QLineEdit* TextsTab::TextField(int field) {
  Build();
  return m_txtSMS.at(static_cast<std::size_t>(field));
}

// Fields 1 to 3 have no scroll bar and give null; a number beyond the array makes at() throw.
QScrollBar* TextsTab::ScrollBar(int field) {
  Build();
  return m_hscrlSMS.at(static_cast<std::size_t>(field));
}

QCheckBox* TextsTab::CheatBox(int index) {
  Build();
  return m_chkCheat.at(static_cast<std::size_t>(index));
}

QCheckBox* TextsTab::ScrollBothBox() {
  Build();
  return m_chkScrlBoth;
}

// Works before Build, since the constructor makes the buttons. The click handlers test the same
// enabled state, so this also switches the commands off for callers other than the buttons.
void TextsTab::SetTextCommandsEnabled(bool enabled) {
  for (QPushButton* button : {m_cmdImportTxt, m_cmdExportTxt, m_cmdClearAllTxt}) button->setEnabled(enabled);
}

void TextsTab::FillTextsTab() {
  Build();
  // Without the guard each setText and clear below would run FieldTextChanged, which would write
  // the displayed text back into the block and report a change.
  EventsGuard guard(m_eventsEnabled);
  const bool loaded = OptionsLoaded();
  const auto block = m_state.Block(SlotOfTexts());

  for (int i = 0; i < kCheatCount; ++i) {
    QCheckBox* box = m_chkCheat[static_cast<std::size_t>(i)];
    const Cheat& cheat = kCheats[i];
    bool on = false;
    if (loaded) {
      // The inverted cheat is on while its bit is 0. For the others any byte above 0 counts as on,
      // so a 2 shows as ticked just like a 1.
      on = cheat.invertedBit
               ? ReadBits(block, static_cast<int>(cheat.offset), kCheatReduceMenuAnimationBit,
                          kCheatReduceMenuAnimationBit) == 0
               : block[cheat.offset] > 0;
    }
    box->setChecked(on);
    box->setEnabled(loaded);
  }

  for (int f = 1; f <= kFieldCount; ++f) {
    QLineEdit* field = m_txtSMS[static_cast<std::size_t>(f)];
    QLabel* label = m_lblSMS[static_cast<std::size_t>(f)];
    if (!loaded) {
      field->setEnabled(false);
      SetLook(field, FieldLook::NoData);
      field->clear();
      label->setEnabled(false);
      continue;
    }
    field->setEnabled(true);
    // The text has to be in place before MarkTextField runs, because the colour is judged from the
    // field and not from the block.
    field->setText(FromGameBytes(ReadTextLine(block, LineOfField(f))));
    label->setEnabled(true);
    MarkTextField(f);
  }
}

void TextsTab::MarkTextField(int field) {
  QLineEdit* edit = m_txtSMS.at(static_cast<std::size_t>(field));
  // This method is public and does not build the page, so before Build there is no field to mark.
  if (edit == nullptr) return;
  // Judged on the bytes as they are stored: a code the game does not show makes the field red.
  const bool red = HasNonStandardCharacters(ToGameBytes(edit->text()));
  SetLook(edit, red ? FieldLook::Red : FieldLook::Plain);
}

void TextsTab::FieldTextChanged(int field) {
  // The first test skips text the page sets itself, the second keeps the store away from a slot
  // without data.
  if (!m_eventsEnabled || !OptionsLoaded()) return;
  QLineEdit* edit = m_txtSMS[static_cast<std::size_t>(field)];
  StoreTextLine(m_state.Block(SlotOfTexts()), LineOfField(field), ToGameBytes(edit->text()));
  MarkTextField(field);
  // Passing this page as the sender makes its own listener skip the notice; otherwise each stored
  // line would refill the whole page.
  m_state.BlockChanged(SlotOfTexts(), this);
}

// Shows the line the bar now points at, and moves the partner bar when both sets scroll together.
// With bar 4 at 7, bar 5 goes to 27; its handler then sets bar 4 to 27 - 20 = 7, which is no
// change, so the exchange ends. Ticking the switch moves nothing by itself; the bars line up at
// the next scroll.
void TextsTab::ScrollChanged(int field) {
  if (!m_eventsEnabled) return;
  QScrollBar* bar = m_hscrlSMS[static_cast<std::size_t>(field)];
  if (m_chkScrlBoth->isChecked()) {
    // System message k of both sets side by side; setting the partner shows its line, and the
    // partner's own change then finds this bar at the value it already has.
    if (field == 4) m_hscrlSMS[5]->setValue(bar->value() + kSetOffset);
    if (field == 5) m_hscrlSMS[4]->setValue(bar->value() - kSetOffset);
  }
  // Tested after the partner has been moved, so the two bars stay in step even while no data is
  // loaded.
  if (!OptionsLoaded()) return;
  // Taken only now: held during the partner's setValue above, it would make the partner's handler
  // return without showing its line. From here on it keeps the displayed text from being stored.
  EventsGuard guard(m_eventsEnabled);
  QLineEdit* edit = m_txtSMS[static_cast<std::size_t>(field)];
  edit->setText(FromGameBytes(ReadTextLine(m_state.Block(SlotOfTexts()), bar->value())));
  MarkTextField(field);
}

void TextsTab::CheatClicked(int index, bool checked) {
  if (!m_eventsEnabled || !OptionsLoaded()) return;
  auto block = m_state.Block(SlotOfTexts());
  const Cheat& cheat = kCheats[index];
  // The bit means the opposite of the box, so ticking writes 0. Writing just the bit leaves its
  // neighbours in the byte alone.
  if (cheat.invertedBit) {
    WriteBits(block, static_cast<int>(cheat.offset), kCheatReduceMenuAnimationBit, kCheatReduceMenuAnimationBit,
              checked ? 0 : 1);
  } else {
    // The whole byte is replaced: a 2 becomes 0 when the box is cleared, and ticking it again
    // writes 1, not the former 2.
    block[cheat.offset] = checked ? 1 : 0;
  }
  m_state.BlockChanged(SlotOfTexts(), this);
}

// Returns true when the key is used up and must not reach the field.
bool TextsTab::FieldKey(int field, QKeyEvent* event) {
  QLineEdit* edit = m_txtSMS[static_cast<std::size_t>(field)];
  const int key = event->key();
  // Up moves to the next higher line number and Down to the lower one, stopping at the ends of the
  // group. The text is selected afterwards because loading another line drops the old selection.
  if (field >= 4 && (key == Qt::Key_Up || key == Qt::Key_Down) && !(event->modifiers() & Qt::AltModifier)) {
    QScrollBar* bar = m_hscrlSMS[static_cast<std::size_t>(field)];
    if (key == Qt::Key_Up && bar->value() < bar->maximum()) bar->setValue(bar->value() + 1);
    if (key == Qt::Key_Down && bar->value() > bar->minimum()) bar->setValue(bar->value() - 1);
    SelectWholeText(edit);
    return true;
  }
  const int code = KeyCode(event);
  if (code == 0) return false;  // caret keys, Tab and the like work as usual
  if (code == 1) {              // Ctrl+A
    SelectWholeText(edit);
    return true;
  }
  // The key counts as used even when OpenTextEditor refuses its code, so the field does not act on
  // it either.
  OpenTextEditor(field, code);
  return true;
}

// Returning true withholds the event from the field; whatever leaves the switch by break goes on
// to the field's normal handling.
bool TextsTab::eventFilter(QObject* watched, QEvent* event) {
  int field = 0;
  for (int f = 1; f <= kFieldCount; ++f)
    if (watched == m_txtSMS[static_cast<std::size_t>(f)]) field = f;
  if (field == 0) return QWidget::eventFilter(watched, event);
  QLineEdit* edit = m_txtSMS[static_cast<std::size_t>(field)];

  switch (event->type()) {
    case QEvent::FocusIn: {
      // The field handles the focus first, so that its own selection and caret changes cannot undo
      // the one made below. Returning true afterwards keeps the event from being delivered a
      // second time.
      static_cast<QObject*>(edit)->event(event);
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      // The selection is left as it was when a key is pending for the editor, or when the focus
      // merely returns from another window or a popup.
      if (PendingKey() == kNoPendingKey && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        SelectWholeText(edit);
      return true;
    }
    case QEvent::ShortcutOverride: {
      // The keys that open the editor belong to the field, not to a shortcut of the window.
      auto* key = static_cast<QKeyEvent*>(event);
      if (KeyCode(key) != 0 && !(key->modifiers() & Qt::AltModifier)) {
        event->accept();
        return true;
      }
      break;
    }
    case QEvent::KeyPress:
      return GuardedEvent(m_port, [&] { return FieldKey(field, static_cast<QKeyEvent*>(event)); });
    case QEvent::MouseButtonDblClick:
      if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        RunCommand(m_port, [&] { OpenTextEditor(field, kKeyNothing); });
        return true;
      }
      // The second press of a quick pair arrives as a double click; the first one has already
      // opened the editor.
      if (static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton) return true;
      break;
    case QEvent::MouseButtonPress: {
      const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
      if (button != Qt::LeftButton && button != Qt::RightButton) {
        // Set before the focus moves, so that the FocusIn case does not select the whole text. The
        // editor then starts with the caret or selection the field really had.
        PendingKey() = kKeyNothing;
        edit->setFocus(Qt::MouseFocusReason);
        RunCommand(m_port, [&] { OpenTextEditor(field, kKeyNothing); });
        edit->setFocus(Qt::MouseFocusReason);
        return true;
      }
      break;
    }
    case QEvent::MouseButtonRelease:
      // The press was handled by this filter, so its release is kept from the field too.
      if (static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton) return true;
      break;
    default: break;
  }
  return QWidget::eventFilter(watched, event);
}

void TextsTab::OpenTextEditor(int field, int key) {
  // A wrong field or code is refused before anything is built or the pending key is touched.
  if (field < 1 || field > kFieldCount || !EditorAcceptsKey(key)) return;
  Build();
  QLineEdit* edit = m_txtSMS[static_cast<std::size_t>(field)];
  QWidget* main = window();
  frmEditText editor(m_state, m_port, main);
  editor.setWindowIcon(main->windowIcon());
  editor.SMSFieldNo = field;

  const int line = LineOfField(field);
  QString caption;
  if (field >= 4) {
    const int number = line - 4 - kSetOffset * (field - 4) + (field == 6 ? 1 : 0);
    caption = QString::number(number) + QStringLiteral(" from ");
  }
  QString group = m_lblSMS[static_cast<std::size_t>(field)]->text();
  // Relies on each caption ending in a colon; one without it would lose its last letter.
  group.chop(1);  // the colon
  caption += group + QStringLiteral(" (text line: ") + QString::number(line) + QLatin1Char(')');

  const bool red = edit->palette().color(QPalette::Base) == QColor(Qt::red);
  // With a selection its start is passed, since the caret may stand at either end of it; a length
  // of 0 stands for a bare caret.
  const int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
  const int length = edit->hasSelectedText() ? static_cast<int>(edit->selectedText().size()) : 0;
  editor.Prepare(caption, edit->text(), kFields[field].maxLength, red, start, length);
  // Setting the text raises textChanged, and FieldTextChanged then stores the line, colours the
  // field and sends the notice. Unchanged text raises no signal, so nothing is stored.
  editor.store = [this, field](const QString& output) {
    if (QLineEdit* target = m_txtSMS[static_cast<std::size_t>(field)]) target->setText(output);
  };

  // Left for the editor to take up once it is running, so it has to be set before exec.
  PendingKey() = key;
  // Centred on the main window together with the key pad that opens right below it.
  const QRect frame = main->frameGeometry();
  const int keyPadHeight = TwipsToPixels(main, 3885);
  const QSize editorFrame = FrameSize(&editor, main);
  // The editor and key pad are centred as one block. With a main window at top 100 and 800 high,
  // an editor of 150 and a pad of 250, the top is 100 + 400 - 200 = 300.
  const QPoint topLeft(frame.left() + (frame.width() / 2 - editorFrame.width() / 2),
                       frame.top() + (frame.height() / 2 - (editorFrame.height() + keyPadHeight) / 2));
  PlaceOnScreen(&editor, topLeft, main);
  editor.exec();
  // A key the editor never took (it closed before its field had the focus) goes nowhere else.
  if (PendingKey() == key) PendingKey() = kNoPendingKey;
}

// Export and import both use this path, so an import reads the file that an export has written.
QString TextsTab::TextOutFilePath() const { return TextOutPath(m_state); }

void TextsTab::cmdExportTxt_Click() {
  // The method is public and can be called without the button, so the button's enabled state is
  // tested here as well.
  if (!m_cmdExportTxt->isEnabled()) return;
  ExportTextOut(m_state, m_port, TextOutFilePath());
}

void TextsTab::cmdImportTxt_Click() {
  if (!m_cmdImportTxt->isEnabled()) return;
  ImportTextOut(m_state, m_port, TextOutFilePath());
}

void TextsTab::cmdClearAllTxt_Click() {
  if (!m_cmdClearAllTxt->isEnabled()) return;
  ClearAllTextLines(m_state, m_port);
}

}  // namespace vt2
