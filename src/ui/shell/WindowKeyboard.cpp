// Keyboard manners of the main window: Tab in reading order and a plain mark on the focused list.
#include "ui/shell/WindowKeyboard.h"

#include <QApplication>
#include <QColor>
#include <QEvent>
#include <QListView>
#include <QPalette>
#include <QRadioButton>
#include <algorithm>

#include "ui/common/ReadableText.h"

namespace vt2 {

void ReadingOrder::SetAreas(const std::vector<QWidget*>& areas) {
  m_rank.clear();
  for (std::size_t i = 0; i < areas.size(); ++i)
    if (areas[i] != nullptr) m_rank.insert(areas[i], static_cast<int>(i));
}

int ReadingOrder::AreaOf(const QWidget* widget) const {
  for (const QWidget* w = widget; w != nullptr && !w->isWindow(); w = w->parentWidget()) {
    auto found = m_rank.constFind(w);
    if (found != m_rank.constEnd()) return found.value();
  }
  return static_cast<int>(m_rank.size());  // outside every area: last
}

namespace {

bool TakesTab(const QWidget* w, const QWidget* window) {
  if (w->window() != window || w == window) return false;
  if (!w->isVisible() || !w->isEnabled() || w->focusProxy() != nullptr) return false;
  if ((w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus) return false;
  // Of exclusive option buttons Tab visits the checked one; the arrow keys move inside the group.
  if (const auto* radio = qobject_cast<const QRadioButton*>(w); radio && radio->autoExclusive() && !radio->isChecked()) {
    const QWidget* parent = radio->parentWidget();
    if (parent != nullptr) {
      for (const QRadioButton* other : parent->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
        if (other != radio && other->autoExclusive() && other->isChecked()) return false;
    }
  }
  return true;
}

}  // namespace

std::vector<QWidget*> ReadingOrder::Stops(QWidget* window) const {
  std::vector<std::pair<int, QWidget*>> stops;
  // The window's focus chain holds its controls in the order they were made.
  for (QWidget* w = window->nextInFocusChain(); w != nullptr && w != window; w = w->nextInFocusChain()) {
    if (TakesTab(w, window)) stops.emplace_back(AreaOf(w), w);
  }
  std::stable_sort(stops.begin(), stops.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<QWidget*> result;
  result.reserve(stops.size());
  for (const auto& stop : stops) result.push_back(stop.second);
  return result;
}

bool ReadingOrder::MoveFocus(QWidget* window, bool next) const {
  const std::vector<QWidget*> stops = Stops(window);
  if (stops.empty()) return false;
  QWidget* focused = window->focusWidget();
  // The stop that holds the focus (a control made of parts has the focus on one of them).
  auto at = stops.end();
  for (QWidget* w = focused; w != nullptr && at == stops.end() && w != window; w = w->parentWidget())
    at = std::find(stops.begin(), stops.end(), w);
  const auto count = static_cast<std::ptrdiff_t>(stops.size());
  std::ptrdiff_t index = at == stops.end() ? (next ? -1 : 0) : at - stops.begin();
  index = ((index + (next ? 1 : -1)) % count + count) % count;
  stops[static_cast<std::size_t>(index)]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  return true;
}

namespace {

// The list's own colours for the two looks, from the application's palette for lists (so a
// palette the user or the desktop picks later is followed): a one-pixel frame in the highlight
// colour or the mid colour, the background tinted with the highlight or plain, and the selected
// row in the highlight colours or drawn as a plain row.
QPalette MarkedPalette(const QListView& list, bool focused) {
  const QPalette app = QApplication::palette(&list);
  QPalette palette = list.palette();
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    const QColor base = app.color(group, QPalette::Base);
    const QColor highlight = app.color(group, QPalette::Highlight);
    const auto mix = [](int b, int h) { return (b * 4 + h) / 5; };
    const QColor mixed(mix(base.red(), highlight.red()), mix(base.green(), highlight.green()),
                       mix(base.blue(), highlight.blue()));
    // The rows' text must still read on the tint; where the palette's highlight is too strong
    // for that, the background stays plain and the frame alone marks the focus.
    const QColor tint = ContrastRatio(app.color(group, QPalette::Text), mixed) >= kReadableContrast ? mixed : base;
    palette.setColor(group, QPalette::WindowText, focused ? highlight : app.color(group, QPalette::Mid));
    palette.setColor(group, QPalette::Base, focused ? tint : base);
    palette.setColor(group, QPalette::Highlight, focused ? highlight : base);
    palette.setColor(group, QPalette::HighlightedText,
                     app.color(group, focused ? QPalette::HighlightedText : QPalette::Text));
  }
  return palette;
}

void ShowFocusMark(QListView& list, bool focused) {
  // A plain frame of one pixel either way, drawn in the list's foreground colour, so that lists
  // keep the room their rows were measured for and nothing moves when the focus goes.
  constexpr int kFrame = QFrame::Panel | QFrame::Plain;
  if (list.frameStyle() != kFrame) list.setFrameStyle(kFrame);
  if (list.lineWidth() != 1) list.setLineWidth(1);
  if (list.foregroundRole() != QPalette::WindowText) list.setForegroundRole(QPalette::WindowText);
  const QPalette palette = MarkedPalette(list, focused);
  if (palette != list.palette() || palette.resolveMask() != list.palette().resolveMask()) list.setPalette(palette);
}

// Gives every list of one window its look when it is first polished, and again as the focus
// comes and goes and when the application's palette changes. One palette per list, changed only
// when its look changes: no style sheet, so no other control pays for the mark.
class FocusedListMarker : public QObject {
 public:
  explicit FocusedListMarker(QWidget* window) : QObject(window), m_window(window) {
    MarkAll();
    qApp->installEventFilter(this);
  }
  ~FocusedListMarker() override {
    if (qApp != nullptr) qApp->removeEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::Polish && type != QEvent::FocusIn && type != QEvent::FocusOut &&
        type != QEvent::ApplicationPaletteChange)
      return false;
    if (watched == qApp) {
      // The application's palette changed (the application hears it first).
      if (type == QEvent::ApplicationPaletteChange) MarkAll();
      return false;
    }
    auto* list = qobject_cast<QListView*>(watched);
    if (list == nullptr || !m_window->isAncestorOf(list)) return false;
    const bool focused = type == QEvent::FocusIn || (type != QEvent::FocusOut && list->hasFocus());
    ShowFocusMark(*list, focused);
    return false;
  }

 private:
  void MarkAll() {
    for (QListView* list : m_window->findChildren<QListView*>()) ShowFocusMark(*list, list->hasFocus());
  }

  QWidget* m_window;
};

}  // namespace

void MarkFocusedLists(QWidget* window) { new FocusedListMarker(window); }

}  // namespace vt2
