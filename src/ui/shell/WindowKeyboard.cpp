// Keyboard manners of the main window: Tab in reading order and a plain mark on the focused list.
#include "ui/shell/WindowKeyboard.h"

#include <QColor>
#include <QPalette>
#include <QRadioButton>
#include <algorithm>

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

void MarkFocusedLists(QWidget* window) {
  // The focused list gets a frame in the highlight colour, a background tinted with it and the only
  // highlighted row. The frame stays one pixel wide either way, so lists keep the room their rows
  // were measured for and nothing moves when the focus goes.
  const QPalette palette = window->palette();
  const QColor base = palette.color(QPalette::Active, QPalette::Base);
  const QColor highlight = palette.color(QPalette::Active, QPalette::Highlight);
  const auto mix = [&](int b, int h) { return (b * 4 + h) / 5; };
  const QColor tint(mix(base.red(), highlight.red()), mix(base.green(), highlight.green()),
                    mix(base.blue(), highlight.blue()));
  window->setStyleSheet(window->styleSheet() +
                        QStringLiteral("QListView { border: 1px solid palette(mid); }"
                                       "QListView:focus { border: 1px solid palette(highlight); background: %1; }"
                                       "QListView::item:selected { background: transparent; color: palette(text); }"
                                       "QListView::item:selected:focus { background: palette(highlight);"
                                       " color: palette(highlighted-text); }")
                            .arg(tint.name()));
}

}  // namespace vt2
