#pragma once
// Keyboard manners shared by the windows: Tab and Shift+Tab in reading order, and a plain mark on
// the list that has the focus.
#include <QHash>
#include <QPointer>
#include <QWidget>
#include <vector>

namespace vt2 {

// Tab order by areas of a window in reading order. Each area is a widget and everything in it;
// a control belongs to the innermost area that holds it, and controls outside every area come
// last. Inside an area the controls keep the order in which they were made, so controls that a
// page builds later (when first shown) fall into their page's place without any edit here.
class ReadingOrder {
 public:
  // Areas in reading order.
  void SetAreas(const std::vector<QWidget*>& areas);
  // The controls that Tab visits now, in order: shown, enabled, taking Tab focus; of a group of
  // exclusive option buttons only the checked one.
  std::vector<QWidget*> Stops(QWidget* window) const;
  // Moves the focus to the next (or previous) stop after the focused control; true when moved.
  bool MoveFocus(QWidget* window, bool next) const;

 private:
  int AreaOf(const QWidget* widget) const;
  QHash<const QWidget*, int> m_rank;
};

// The list that has the focus is plainly marked: a frame in the highlight colour, a background
// tinted with it, and its current row highlighted; lists without the focus show none of these.
// Applies to every list in `window`, made now or later, through each list's own palette (taken
// from the application's palette) rather than a style sheet.
void MarkFocusedLists(QWidget* window);

}  // namespace vt2
