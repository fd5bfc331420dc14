// Tooltips and marks that say where each row of the Mixed Save Game came from.
#include "ui/pages/MixedRowOrigins.h"

#include <QListWidget>
#include <QPainter>
#include <algorithm>
#include <span>

#include "records/MixReport.h"

namespace vt2 {

namespace {

// A slot without data gives an empty span, so FindMixedEntry receives no bytes for a save game
// that is not loaded.
std::span<const std::uint8_t> LoadedBlock(const AppState& state, int slot) {
  return state.SlotLoaded(slot) ? state.Block(slot) : std::span<const std::uint8_t>{};
}

bool ShowsMixedData(const AppState& state) {
  return state.currentSlot == kMixedSaveGame && state.SlotLoaded(kMixedSaveGame);
}

// The mixed block is taken without a loaded check: ShowMixedRowOrigins has already made it through
// ShowsMixedData.
EntryFoundIn FoundIn(const AppState& state, int track, int entry) {
  return FindMixedEntry(LoadedBlock(state, kSaveGame1), LoadedBlock(state, kSaveGame2), state.Block(kMixedSaveGame),
                        track, entry);
}

QString ToolTipOf(EntryFoundIn found) {
  switch (found) {
    case EntryFoundIn::SaveGame1: return QStringLiteral("from Save Game 1");
    case EntryFoundIn::SaveGame2: return QStringLiteral("from Save Game 2");
    case EntryFoundIn::Both: return QStringLiteral("in both");
    case EntryFoundIn::Neither: break;
  }
  return QStringLiteral("kept from before");
}

}  // namespace

void ShowMixedRowOrigins(const AppState& state, int track, QListWidget* names, QListWidget* times, int onlyEntry) {
  if (names == nullptr || times == nullptr) return;
  const bool mixed = ShowsMixedData(state);
  for (int e = 0; e < static_cast<int>(kEntriesPerTrack); ++e) {
    if (onlyEntry >= 0 && e != onlyEntry) continue;
    QListWidgetItem* name = names->item(e);
    QListWidgetItem* time = times->item(e);
    if (name == nullptr || time == nullptr) continue;
    if (!mixed) {
      // The rows are rewritten in place for each slot: what the Mixed Save Game showed goes.
      if (!name->toolTip().isEmpty()) name->setToolTip(QString());
      if (!time->toolTip().isEmpty()) time->setToolTip(QString());
      if (name->data(kFromSaveGame2Role).toBool()) name->setData(kFromSaveGame2Role, false);
      continue;
    }
    const EntryFoundIn found = FoundIn(state, track, e);
    name->setToolTip(ToolTipOf(found));
    time->setToolTip(ToolTipOf(found));
    name->setData(kFromSaveGame2Role, found == EntryFoundIn::SaveGame2);
  }
}

void MixedRowMarkDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyledItemDelegate::paint(painter, option, index);
  if (!index.data(kFromSaveGame2Role).toBool()) return;
  // A small dot after the name, in the colour of the row's text; at the row's end when the name
  // fills the row.
  const QRect row = option.rect;
  // A third of the row's height, at least 3 pixels: a height of 18 gives 6, a height of 7 gives 3.
  const int size = std::max(3, row.height() / 3);
  const int textEnd = row.left() + 4 + option.fontMetrics.horizontalAdvance(index.data(Qt::DisplayRole).toString());
  // With a row from 0 to 99 and a dot of 6, a text 50 wide ends at 54 and puts the dot at 57; a
  // text 120 wide would put it outside, so it is held at 92.
  const int x = std::min(textEnd + size / 2, row.right() - size - 1);
  const bool selected = option.state & QStyle::State_Selected;
  // The delegate shares the painter with the rows painted after it, so pen, brush and render hint
  // must be restored.
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setPen(Qt::NoPen);
  painter->setBrush(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
  painter->drawEllipse(QRect(x, row.center().y() - size / 2, size, size));
  painter->restore();
}

}  // namespace vt2
