// Narrower tabs than the style's own for a strip of group tabs, where captions stay whole.
#pragma once

class QObject;
class QTabBar;

namespace vt2 {

// Gives `bar` tabs narrower than its style's own (less room around each caption), if the style then
// still draws every caption whole in the tab it sizes for it; otherwise the bar keeps the style's
// own tabs. The narrow style belongs to `owner`, which must outlive the bar.
void NarrowTabsWhereCaptionsStayWhole(QTabBar* bar, QObject* owner);

}  // namespace vt2
