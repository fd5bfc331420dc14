#pragma once
// Where the rows of the Mixed Save Game come from: every row of its name and time lists carries a
// tooltip ("from Save Game 1", "from Save Game 2", "in both", "kept from before"), and the names of
// the rows that came from Save Game 2 a small mark beside them. Both are found by comparing the
// entry with the two save games' tables when the lists are filled, so they hold after a reload or
// an edit too; the row's text and selection stay as they are.
#include <QString>
#include <QStyledItemDelegate>

#include "app/AppState.h"

class QListWidget;

namespace vt2 {

// The item role that is true for a name row that came from Save Game 2 (the mark).
inline constexpr int kFromSaveGame2Role = Qt::UserRole + 20;

// Sets the tooltips (and the marks) of the rows of `track` in its two lists from the slot on show.
// Rows of another slot get none (the rows are rewritten in place for each slot, so any left from
// the Mixed Save Game are taken off). `onlyEntry` >= 0: that row alone.
void ShowMixedRowOrigins(const AppState& state, int track, QListWidget* names, QListWidget* times, int onlyEntry = -1);

// Paints a name row as usual, with the mark of a row from Save Game 2 right after its text.
class MixedRowMarkDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace vt2
