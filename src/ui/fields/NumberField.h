#pragma once
// A QLineEdit that behaves as one of the window's number fields (the binary editor's base and byte
// fields, the record editor's time fields, the number of laps). The rules themselves, and the
// table of how the fields differ, are in app/NumberField.h; this puts them on a widget:
//
// - change of the text (typed, pasted or set from code), unless the page's muting flag is false:
//   CheckChange. A value out of range (or, for the laps field, a text that is not plain decimal)
//   is replaced and selected, and the change runs again on the new text; a value that stands is
//   handed to `accepted`, and the text is selected when it fills the field;
// - gets the focus: the whole text is selected (also after a mouse click into the field);
// - Ctrl+A: selects the whole text; the key is swallowed;
// - Up and Down arrows: ArrowStep, then the text is selected and the key swallowed; a wrap hands
//   its carry or borrow to `carried`;
// - loses the focus: when `rewriteOnLeave` says so, the text becomes its value in decimal
//   ("05" becomes "5", an empty field "0").
// Keys and focus work while the handlers are muted; only the change rule is muted.
//
// The field's maxLength is the limit for typing only: SetText takes a text from code whole, so the
// change rule sees it all ("12345" in a four-character field becomes the field's maximum, not
// "1234").
//
// Typical use, the laps field of the Bonus page:
//
//   m_laps = new NumberField(m_txtNumOfLaps, NumberRule{1, 99, 2, ArrowMode::Stop, 1, 99, false, true},
//                            &m_eventsEnabled);
//   m_laps->accepted = [this](int laps) { WriteLaps(laps - 1); };
//   ... when filling: { EventsGuard guard(m_eventsEnabled); m_laps->SetValue(laps); }
#include <QObject>
#include <QString>
#include <functional>

#include "app/NumberField.h"

class QLineEdit;

namespace vt2 {

class NumberField : public QObject {
  Q_OBJECT

 public:
  // Takes over `edit` (a child of it, so it lives as long as the field). `eventsEnabled` is the
  // page's muting flag, read on every change; nullptr: never muted.
  NumberField(QLineEdit* edit, const NumberRule& rule, const bool* eventsEnabled = nullptr);

  QLineEdit* Edit() const { return m_edit; }
  const NumberRule& Rule() const { return m_rule; }
  // A new rule (a time field when big values are switched on or off); the text is not checked
  // again until Recheck or the next change.
  void SetRule(const NumberRule& rule) { m_rule = rule; }

  // The numeric value of the present text (FieldValue).
  int Value() const;
  // Sets the text from code, whole, beyond the typing limit; the change rule runs on it unless
  // muted.
  void SetText(const QString& text);
  void SetValue(int value) { SetText(QString::number(value)); }
  // Runs the change rule on the present text, as a change would.
  void Recheck();
  // The arrow rule, as the Up (+1) or Down (-1) key does it.
  void Step(int direction);

  // Stops all behaviour and forgets the hooks. A page calls this for its fields in its
  // destructor: a focused field loses the focus while the widgets are torn down, after the page
  // (and the state the hooks write to) may be gone.
  void Detach();

  // A change stands: the value to store.
  std::function<void(int value)> accepted;
  // A wrapping arrow carried (+1) or borrowed (-1): the field on the left takes the same arrow.
  std::function<void(int carry)> carried;
  // Asked when the field loses the focus: true rewrites the text as its value. Empty: never.
  std::function<bool()> rewriteOnLeave;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OnTextChanged(const QString& text);
  bool Muted() const { return m_eventsEnabled != nullptr && !*m_eventsEnabled; }

  QLineEdit* m_edit;  // the field is its child
  NumberRule m_rule;
  const bool* m_eventsEnabled = nullptr;
};

}  // namespace vt2
