// The pending key that travels across a window change, and the line fields that take it.
#include "ui/fields/PendingKeyField.h"

#include <QClipboard>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStringView>
#include <QVariant>
#include <utility>

#include "app/GameText.h"
#include "ui/fields/KeyPadWindow.h"
#include "ui/port/CommandGuard.h"

namespace vt2 {

namespace {

class QtClipboard final : public Clipboard {
 public:
  std::string Text() override {
    QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard != nullptr ? ToGameBytes(clipboard->text()) : std::string();
  }
  void SetText(const std::string& text) override {
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(FromGameBytes(text));
  }
};

// A position in the field's text counted in characters (a character outside the BMP is two units
// of the text but one character).
int CharacterPosition(const QString& text, int position) {
  return static_cast<int>(QStringView(text).left(position).toUcs4().size());
}

std::u32string Characters(const QString& text) {
  const QList<uint> codes = QStringView(text).toUcs4();
  return std::u32string(codes.begin(), codes.end());
}

}  // namespace

Clipboard& SystemClipboard() {
  static QtClipboard clipboard;
  return clipboard;
}

int CharacterLimit(const QLineEdit* field) {
  const QVariant limit = field->property(kCharacterLimitProperty);
  return limit.isValid() ? limit.toInt() : field->maxLength();
}

bool ApplyPendingKey(QLineEdit* field) {
  // The key is taken before anything can fail: a key whose insertion failed (a clipboard that
  // could not be read) is not tried again each time the field gets the focus.
  int key = std::exchange(PendingKey(), kNoPendingKey);
  if (key == kNoPendingKey) return false;
  // Nothing to put in: the text and its selection stay as they are, so that the next key
  // replaces what was selected.
  if (key == kKeyNothing) return true;
  // On the field's characters, so that one the game has no byte for stays itself (and red).
  const QString text = field->text();
  const int unitStart = field->hasSelectedText() ? field->selectionStart() : field->cursorPosition();
  const int unitLength = field->hasSelectedText() ? static_cast<int>(field->selectedText().size()) : 0;
  int start = CharacterPosition(text, unitStart);
  int length = CharacterPosition(text, unitStart + unitLength) - start;
  const bool cutting = key == kKeyCut && length > 0;
  QClipboard* clipboard = QGuiApplication::clipboard();
  const std::u32string pasted =
      key == kKeyPaste && clipboard != nullptr ? Characters(clipboard->text()) : std::u32string();
  std::u32string cut;
  const std::u32string result =
      InsertPendingKey(Characters(text), CharacterLimit(field), start, length, key, pasted, &cut);
  if (cutting && clipboard != nullptr) clipboard->setText(QString::fromUcs4(cut.data(), qsizetype(cut.size())));
  const QString shown = QString::fromUcs4(result.data(), qsizetype(result.size()));
  if (shown != text) field->setText(shown);
  field->setCursorPosition(static_cast<int>(QString::fromUcs4(result.data(), start).size()));
  return true;
}

void SelectWholeText(QLineEdit* field) { field->setSelection(0, static_cast<int>(field->text().size())); }

PendingKeyField* PendingKeyField::Attach(QLineEdit* field, DialogPort& port) { return new PendingKeyField(field, port); }

PendingKeyField::PendingKeyField(QLineEdit* field, DialogPort& port) : QObject(field), m_field(field), m_port(port) {
  field->installEventFilter(this);
}

void PendingKeyField::ShowKeyPadForField() {
  ShowKeyPad(m_field->window(), m_port);
  if (!m_field->hasFocus()) m_field->setFocus(Qt::OtherFocusReason);
  // The focus may have come back while the key pad closed and applied the pick already; then
  // nothing is pending any more and this changes nothing.
  ApplyPendingKey(m_field);
}

bool PendingKeyField::eventFilter(QObject* watched, QEvent* event) {
  if (watched != m_field) return QObject::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::FocusIn:
      // The pending key goes in inside the command guard: a failure (a clipboard that cannot be
      // read) is told, and the field keeps its text.
      return GuardedEvent(m_port, [&] {
        // The field's own focus handling first; it may select the whole text on Tab, but a
        // pending key goes in at the selection the field had.
        const int start = m_field->hasSelectedText() ? m_field->selectionStart() : m_field->cursorPosition();
        const int length = m_field->hasSelectedText() ? static_cast<int>(m_field->selectedText().size()) : 0;
        static_cast<QObject*>(m_field)->event(event);
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (PendingKey() != kNoPendingKey) {
          m_field->setSelection(start, length);
          if (length == 0) m_field->setCursorPosition(start);
          ApplyPendingKey(m_field);
        } else if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
          // Coming back with the window (from the key pad, a message, another program) keeps the
          // selection.
          SelectWholeText(m_field);
        }
        return true;
      });
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() == Qt::Key_A && key->modifiers() == Qt::ControlModifier) {
        SelectWholeText(m_field);
        return true;
      }
      if (key->key() == Qt::Key_F4 && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        RunCommand(m_port, [this] { ShowKeyPadForField(); });
        return true;
      }
      break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::MiddleButton) break;
      if (event->type() == QEvent::MouseButtonPress) {
        RunCommand(m_port, [this] {
          PendingKey() = kKeyNothing;
          m_field->setFocus(Qt::MouseFocusReason);
          ApplyPendingKey(m_field);  // already the focus: nothing arrived to take the 13
          ShowKeyPadForField();
        });
      }
      return true;
    }
    case QEvent::MouseButtonRelease:
      // The middle button's release would paste the selection on some systems.
      if (static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton) return true;
      break;
    default: break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace vt2
