// The window's number fields: the number rules of app/NumberField.h put on a QLineEdit.
#include "ui/fields/NumberField.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace vt2 {

namespace {

// No field is typed longer than this; a text set from code may be, for a moment.
constexpr int kCodeTextLimit = 32767;

}  // namespace

NumberField::NumberField(QLineEdit* edit, const NumberRule& rule, const bool* eventsEnabled)
    : QObject(edit), m_edit(edit), m_rule(rule), m_eventsEnabled(eventsEnabled) {
  edit->installEventFilter(this);
  connect(edit, &QLineEdit::textChanged, this, &NumberField::OnTextChanged);
}

int NumberField::Value() const { return FieldValue(m_edit->text()); }

void NumberField::SetText(const QString& text) {
  const int limit = m_edit->maxLength();
  if (text.size() <= limit) {
    m_edit->setText(text);
    return;
  }
  // The limit is for typing; the change rule brings a longer value back within it. Should it be
  // muted, setting the limit back cuts the text as typing would have.
  m_edit->setMaxLength(kCodeTextLimit);
  m_edit->setText(text);
  m_edit->setMaxLength(limit);
}

void NumberField::Recheck() { OnTextChanged(m_edit->text()); }

void NumberField::Detach() {
  m_edit->removeEventFilter(this);
  disconnect(m_edit, nullptr, this, nullptr);
  accepted = nullptr;
  carried = nullptr;
  rewriteOnLeave = nullptr;
  m_eventsEnabled = nullptr;
}

void NumberField::OnTextChanged(const QString& text) {
  if (Muted()) return;
  const ChangeOutcome outcome = CheckChange(m_rule, text);
  if (outcome.kind == ChangeOutcome::Replace) {
    SetText(outcome.text);  // runs this again on the corrected text
    m_edit->selectAll();
    return;
  }
  if (accepted) accepted(outcome.value);
  if (outcome.selectAll) m_edit->selectAll();
}

void NumberField::Step(int direction) {
  const StepOutcome step = ArrowStep(m_rule, Value(), direction);
  if (step.changed) SetValue(step.value);
  m_edit->selectAll();
  if (step.carry != 0 && carried) carried(step.carry);
}

bool NumberField::eventFilter(QObject* watched, QEvent* event) {
  // A field that is being destroyed is a QLineEdit no longer: its last focus change is ignored.
  if (watched != m_edit || qobject_cast<QLineEdit*>(watched) == nullptr) return QObject::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      if (key->matches(QKeySequence::SelectAll)) {
        m_edit->selectAll();
        return true;
      }
      if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
        Step(key->key() == Qt::Key_Up ? 1 : -1);
        return true;
      }
      break;
    }
    case QEvent::FocusIn: {
      m_edit->selectAll();
      // A click places the caret after the focus arrived; select again once it has.
      if (static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason) {
        QTimer::singleShot(0, m_edit, [edit = QPointer<QLineEdit>(m_edit)] {
          if (edit && edit->hasFocus()) edit->selectAll();
        });
      }
      break;
    }
    case QEvent::FocusOut:
      if (rewriteOnLeave && rewriteOnLeave()) SetValue(Value());
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace vt2
