#pragma once
// The key that travels across a window change, and the one-line fields that take it.
//
// A key pressed somewhere else (the key that opened the text editor, a pick on the key pad) is
// kept in PendingKey() until the next field that takes it gets the focus; that field applies it
// once at its selection through InsertPendingKey (texts/PendingKey.h: a character replaces the
// selection, Backspace/Delete remove the selection or one character, Ctrl+X cuts, Ctrl+V pastes,
// 13 changes nothing) and PendingKey() is 0 again.
//
// Use in a window with an editable name or text field:
//
//   auto* name = new QLineEdit(this);
//   name->setMaxLength(10);                 // the limit InsertPendingKey keeps to
//   PendingKeyField::Attach(name, port);    // focus, Ctrl+A, F4 and the middle button
//   ...
//   PendingKey() = key;                     // e.g. the key that opened the window
//   window.exec();                          // the field applies it when it gets the focus
//
// The field's text stands for the game's bytes (app/GameText.h), so a character the user typed
// and one the key pad picked are one byte each.
#include <QObject>

#include "app/DialogPort.h"
#include "texts/PendingKey.h"
#include "ui/fields/PendingKeyStore.h"

class QLineEdit;
class QWidget;

namespace vt2 {

// The system clipboard, text only, as the game's bytes: what InsertPendingKey cuts to and pastes
// from. A character without a byte is pasted as "?".
Clipboard& SystemClipboard();

// Applies a pending key to `field` at its selection (or caret) and leaves the caret after the
// inserted part. Returns false, changing nothing, when no key is pending.
bool ApplyPendingKey(QLineEdit* field);

// A field whose limit counts characters rather than the text's UTF-16 units (a name of ten
// characters, emoji included) keeps it in this property; the field's maxLength is then only a
// typing bound. Without the property the limit is the maxLength.
inline constexpr const char* kCharacterLimitProperty = "vt2CharacterLimit";
int CharacterLimit(const QLineEdit* field);

// Selects the field's whole text (selection start 0, length the whole text).
void SelectWholeText(QLineEdit* field);

// Makes an editable QLineEdit take the pending key:
//   - focus arriving: a pending key is applied once (ApplyPendingKey); with nothing pending the
//     whole text is selected (not when the focus only comes back with its window, after a message
//     box or from another program);
//   - Ctrl+A selects the whole text;
//   - F4, or the middle mouse button, opens the key pad below the field's window (ShowKeyPad in
//     ui/fields/KeyPadWindow.h); the picked character goes in at the caret when the key pad closes,
//     Cancel or the right button leave the text as it is. The middle button first makes the field
//     the focus without changing its text.
// These keys and presses are swallowed. Other keys (Enter, Escape) reach the field and its window.
// Each runs inside the command guard: a failure is told through the window's dialogs port and
// goes no further.
class PendingKeyField : public QObject {
  Q_OBJECT

 public:
  // Attaches the behaviour to `field`; the helper is a child of the field and goes with it.
  // `port` (the window's dialogs) tells of a failure, here and on the key pad.
  static PendingKeyField* Attach(QLineEdit* field, DialogPort& port);

  // Opens the key pad below the field's window and applies its pick; what F4 does.
  void ShowKeyPadForField();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  PendingKeyField(QLineEdit* field, DialogPort& port);
  QLineEdit* m_field;
  DialogPort& m_port;
};

}  // namespace vt2
