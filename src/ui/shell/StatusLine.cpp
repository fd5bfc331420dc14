// The status line: what the last command did and where, shown without a box.
#include "ui/shell/StatusLine.h"

#include <QEvent>
#include <QLabel>

namespace vt2 {

StatusLine::StatusLine(QWidget* parent) : QStatusBar(parent) {
  setObjectName(QStringLiteral("StatusLine"));
  setSizeGripEnabled(false);  // the window has a fixed size
  m_label = new QLabel(this);
  m_label->setObjectName(QStringLiteral("lblStatus"));
  m_label->setAccessibleName(QStringLiteral("Status"));
  // The path in the text can be selected and copied.
  m_label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  m_label->setTextFormat(Qt::PlainText);
  // A long path never widens the window: the label takes the room the line has.
  m_label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  m_label->setMinimumHeight(m_label->fontMetrics().height());
  addWidget(m_label, 1);
  m_label->installEventFilter(this);
}

void StatusLine::ShowPlace(const QString& text) {
  if (m_place == nullptr) {
    m_place = new QLabel(this);
    m_place->setObjectName(QStringLiteral("lblPlace"));
    m_place->setAccessibleName(QStringLiteral("Registry place"));
    m_place->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_place->setTextFormat(Qt::PlainText);
    addPermanentWidget(m_place);
  }
  // A long path never widens the window: the place takes at most about 40 characters, shortened
  // in the middle; the whole path is its tooltip.
  const QFontMetrics metrics = m_place->fontMetrics();
  m_place->setText(metrics.elidedText(text, Qt::ElideMiddle, 40 * metrics.averageCharWidth()));
  m_place->setToolTip(text);
}

void StatusLine::ShowText(const QString& text) {
  m_text = text;
  m_label->setToolTip(text);
  Elide();
}

bool StatusLine::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_label && event->type() == QEvent::Resize) Elide();
  return QStatusBar::eventFilter(watched, event);
}

void StatusLine::Elide() {
  // Until the line is shown it has no width of its own yet: the whole text.
  const int room = m_label->contentsRect().width();
  const bool placed = m_label->isVisible() && room > 0;
  m_label->setText(placed ? m_label->fontMetrics().elidedText(m_text, Qt::ElideMiddle, room) : m_text);
}

void StatusLinePort::ReportDone(const QString& text) {
  if (m_line) m_line->ShowText(text);
  ForwardingPort::ReportDone(text);
}

void StatusLinePort::CommandStarting() {
  if (m_line) m_line->Clear();
}

}  // namespace vt2
