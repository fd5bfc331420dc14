// Narrower tabs than the style's own for a strip of group tabs, where captions stay whole.
#include "ui/pages/NarrowGroupTabs.h"

#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionTab>
#include <QTabBar>

namespace vt2 {

namespace {

constexpr int kGroupTabSpace = 8;  // room around a group tab's caption

// Narrower tabs than the style's own, for the group tabs. It wraps the style itself, not a
// proxy of it: a platform theme's style is often a proxy (qt6ct's is), and a style asks only its
// nearest proxy for the room around a caption, so over a proxy the tabs would be sized narrow and
// their captions laid out (and cut) as wide as ever.
class NarrowTabsStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    if (metric == PM_TabBarTabHSpace) return kGroupTabSpace;
    return QProxyStyle::pixelMetric(metric, option, widget);
  }

  // A new narrow style over the style under all of `widget`'s proxies; none where that style
  // cannot be made by name.
  static NarrowTabsStyle* Over(const QWidget* widget) {
    const QStyle* style = widget->style();
    while (const auto* proxy = qobject_cast<const QProxyStyle*>(style)) style = proxy->baseStyle();
    QStyle* base = QStyleFactory::create(style->name());
    return base != nullptr ? new NarrowTabsStyle(base) : nullptr;
  }
};

// Whether the bar's style draws every caption whole in the tab it sizes for it.
bool CaptionsWhole(QTabBar* bar) {
  bar->resize(bar->sizeHint());  // every tab at its own size
  for (int i = 0; i < bar->count(); ++i) {
    QStyleOptionTab option;
    option.initFrom(bar);
    option.shape = bar->shape();
    option.rect = bar->tabRect(i);
    option.text = bar->tabText(i);
    option.documentMode = bar->documentMode();
    const QRect room = bar->style()->subElementRect(QStyle::SE_TabBarTabText, &option, bar);
    if (room.width() < bar->fontMetrics().horizontalAdvance(option.text)) return false;
  }
  return true;
}

}  // namespace

void NarrowTabsWhereCaptionsStayWhole(QTabBar* bar, QObject* owner) {
  NarrowTabsStyle* narrow = NarrowTabsStyle::Over(bar);
  if (narrow == nullptr) return;
  narrow->setParent(owner);
  bar->setStyle(narrow);
  if (!CaptionsWhole(bar)) {
    bar->setStyle(nullptr);  // the style's own tabs
    delete narrow;
  }
}

}  // namespace vt2
