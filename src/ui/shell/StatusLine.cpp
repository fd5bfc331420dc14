// The status line: what the last command did and where, shown without a box.
#include "ui/shell/StatusLine.h"

#include <QEvent>
#include <QLabel>
#include <algorithm>

#include "app/StatusWords.h"

namespace vt2 {

namespace {

// `text` in `room` pixels of `metrics`' font: only the names of files, folders and keys in it
// shortened; when even the shortest names leave it too long, its end gives way, marked "…".
QString FitToRoom(const QString& text, int room, const QFontMetrics& metrics) {
  const QString shown = FitStatusText(text, room, [&metrics](const QString& t) { return metrics.horizontalAdvance(t); });
  return metrics.horizontalAdvance(shown) > room ? metrics.elidedText(shown, Qt::ElideRight, room) : shown;
}

}  // namespace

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
  KeepLineHeight(*m_label);
  addWidget(m_label, 1);
  m_label->installEventFilter(this);
  // The words after a command stay until the next command: the status tips that menus and
  // controls send on hover would hide them (and clear them as the pointer moves on).
  if (parent != nullptr) parent->installEventFilter(this);
}

void StatusLine::ShowPlace(const QString& text) {
  if (m_place == nullptr) {
    m_place = new QLabel(this);
    m_place->setObjectName(QStringLiteral("lblPlace"));
    m_place->setAccessibleName(QStringLiteral("Registry place"));
    m_place->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_place->setTextFormat(Qt::PlainText);
    KeepLineHeight(*m_place);
    m_place->installEventFilter(this);
    addPermanentWidget(m_place);
  }
  m_placeText = text;
  m_place->setToolTip(text);
  FitPlace();
}

void StatusLine::FitPlace() {
  // A long path never widens the window, nor takes the room of the words after a command: the
  // place takes at most about 30 characters, its path shortened in the middle ("Wine prefix: " stays
  // whole), and a text still too long gives way at its end, marked "…"; the whole text is its
  // tooltip.
  const QFontMetrics metrics = m_place->fontMetrics();
  m_place->setText(FitToRoom(m_placeText, 30 * metrics.averageCharWidth(), metrics));
}

void StatusLine::KeepLineHeight(QLabel& label) {
  // The line is as high as one line of its font, whatever it shows: a label sized by its text
  // would grow a pixel with its first word where the font's metrics are fractional (its layout
  // rounds a line up, the font's height rounds to nearest), and the window with it. The line may
  // show "…", which the font may take from another with a taller line. It follows the font: set
  // again when the font changes (eventFilter).
  const QFontMetrics metrics = label.fontMetrics();
  const int line = std::max(metrics.height(), metrics.boundingRect(QRect(0, 0, 1 << 20, 1 << 20), Qt::TextSingleLine,
                                                                   QStringLiteral("Wg\u2026")).height());
  const QMargins margins = label.contentsMargins();
  label.setFixedHeight(line + 2 * label.margin() + margins.top() + margins.bottom());
}

void StatusLine::ShowText(const QString& text) {
  m_text = text;
  m_label->setToolTip(text);
  Elide();
}

bool StatusLine::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parent() && event->type() == QEvent::StatusTip) return true;
  if (watched == m_label && event->type() == QEvent::Resize) Elide();
  if (event->type() == QEvent::FontChange && (watched == m_label || watched == m_place)) {
    KeepLineHeight(*static_cast<QLabel*>(watched));
    if (watched == m_label) Elide();
    else FitPlace();
  }
  return QStatusBar::eventFilter(watched, event);
}

void StatusLine::Elide() {
  // Until the line is shown it has no width of its own yet: the whole text. Shown, only the names
  // of files, folders and keys in it are shortened, never the words that say what was done.
  const int room = m_label->contentsRect().width();
  const bool placed = m_label->isVisible() && room > 0;
  // When even the shortest names leave it too long, its end gives way, marked "…" (the tooltip
  // holds it whole): never a cut in its middle, which could join the words with a name's end.
  m_label->setText(placed ? FitToRoom(m_text, room, m_label->fontMetrics()) : m_text);
}

void StatusLinePort::ReportDone(const QString& text) {
  if (m_line) m_line->ShowText(text);
  ForwardingPort::ReportDone(text);
}

void StatusLinePort::CommandStarting() {
  if (m_line) m_line->Clear();
}

}  // namespace vt2
