#pragma once
// Text against its ground as a window is painted: every text-bearing control of a window (labels,
// fields, buttons, check boxes, frame captions, tab texts, list and table rows, headers, text
// pages, the menu bar, the key pad's cells) is read from the window's pixels (QWidget::grab) and
// must reach the 4.5:1 that small text needs.
//
// How a piece of text is read: within the box its text is drawn in, the colour most pixels have
// is the ground, and of all the pixels there, the one that stands out most from the ground is the
// ink. The edges of letters are blends of the two and always stand out less than the ink, so
// smoothing cannot make a text look better than it is; a text drawn in its ground's own colour
// reads 1:1. Disabled controls are passed over (they are meant to stand back, and contrast rules
// exempt them); so are pictures.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolButton>
#include <QWidget>
#include <algorithm>
#include <functional>

#include "ui/common/ReadableText.h"

namespace vt2::test {

inline constexpr double kReadableRatio = 4.5;

struct InkAndGround {
  QColor ink;
  QColor ground;
  double Ratio() const { return ContrastRatio(ink, ground); }
};

// The ground and the ink of the text painted inside `area` of `image` (see above).
// Pixels in `skipped` (the text cursors) are not read.
inline InkAndGround ReadInkAndGround(const QImage& image, const QRect& area, const QList<QRect>& skipped = {}) {
  QHash<QRgb, int> counts;
  const QRect inside = area & image.rect();
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x)
      if (std::none_of(skipped.begin(), skipped.end(), [&](const QRect& r) { return r.contains(x, y); }))
        ++counts[image.pixel(x, y) | 0xFF000000u];
  InkAndGround read;
  int most = -1;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
    if (it.value() > most) {
      most = it.value();
      read.ground = QColor::fromRgb(it.key());
    }
  }
  read.ink = read.ground;
  double farthest = 1;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
    const double ratio = ContrastRatio(QColor::fromRgb(it.key()), read.ground);
    if (ratio > farthest) {
      farthest = ratio;
      read.ink = QColor::fromRgb(it.key());
    }
  }
  return read;
}

// One piece of text of a window: what it is (for the report) and the box it is drawn in, in the
// window's coordinates.
struct TextArea {
  QString what;
  QRect box;
};

namespace detail {

// A control's style option as the control paints itself with it (initStyleOption is protected).
template <class W, class O>
O StyleOptionOf(const W* widget) {
  struct Open : W {
    using W::initStyleOption;
  };
  O option;
  (widget->*(&Open::initStyleOption))(&option);
  return option;
}

inline QString Name(const QWidget* widget) {
  return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className()) : widget->objectName();
}
// Whether a text has anything to see: a character that is neither blank nor a control code.
inline bool Visible(const QString& text) {
  return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isPrint() && !c.isSpace(); });
}
inline QString Quoted(const QString& text) {
  QString line = text.simplified();
  if (line.size() > 40) line = line.left(37) + QStringLiteral("...");
  return QStringLiteral(" \"%1\"").arg(line);
}

// A paragraph of a text page as far as it is shown: nothing when it is cut at the top or bottom
// edge (its lines there may be off the page; the next screen shows it whole), unless it is taller
// than the page.
inline QRect WholeIn(const QRect& block, const QRect& page) {
  const bool cut = block.top() < page.top() || block.bottom() > page.bottom();
  if (cut && block.height() <= page.height()) return {};
  return block & page;
}

// The text boxes of one control, in the control's own coordinates.
inline void AreasOf(QWidget* w, const std::function<void(const QString&, const QRect&)>& add) {
  QStyle* style = w->style();
  if (auto* label = qobject_cast<QLabel*>(w)) {
    if (!label->text().trimmed().isEmpty() && label->pixmap().isNull()) add(Quoted(label->text()), label->contentsRect());
  } else if (auto* box = qobject_cast<QCheckBox*>(w)) {
    const auto option = StyleOptionOf<QCheckBox, QStyleOptionButton>(box);
    if (!box->text().isEmpty()) add(Quoted(box->text()), style->subElementRect(QStyle::SE_CheckBoxContents, &option, box));
  } else if (auto* radio = qobject_cast<QRadioButton*>(w)) {
    const auto option = StyleOptionOf<QRadioButton, QStyleOptionButton>(radio);
    if (!radio->text().isEmpty())
      add(Quoted(radio->text()), style->subElementRect(QStyle::SE_RadioButtonContents, &option, radio));
  } else if (auto* push = qobject_cast<QPushButton*>(w)) {
    const auto option = StyleOptionOf<QPushButton, QStyleOptionButton>(push);
    if (!push->text().isEmpty())
      add(Quoted(push->text()), style->subElementRect(QStyle::SE_PushButtonContents, &option, push));
  } else if (auto* tool = qobject_cast<QToolButton*>(w)) {
    if (!tool->text().isEmpty() && tool->toolButtonStyle() != Qt::ToolButtonIconOnly)
      add(Quoted(tool->text()), tool->rect().adjusted(3, 3, -3, -3));
  } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
    // Inside the frame and its inner shadow line (which styles draw within the contents).
    const auto option = StyleOptionOf<QLineEdit, QStyleOptionFrame>(edit);
    if (Visible(edit->text()) && edit->echoMode() == QLineEdit::Normal)
      add(Quoted(edit->text()), style->subElementRect(QStyle::SE_LineEditContents, &option, edit).adjusted(2, 2, -2, -2));
  } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
    const auto option = StyleOptionOf<QComboBox, QStyleOptionComboBox>(combo);
    if (!combo->isEditable() && !combo->currentText().isEmpty())
      add(Quoted(combo->currentText()),
          style->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo));
  } else if (auto* frame = qobject_cast<QGroupBox*>(w)) {
    const auto option = StyleOptionOf<QGroupBox, QStyleOptionGroupBox>(frame);
    if (!frame->title().isEmpty())
      add(QStringLiteral(" caption") + Quoted(frame->title()),
          style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, frame));
  } else if (auto* bar = qobject_cast<QTabBar*>(w)) {
    for (int i = 0; i < bar->count(); ++i)
      if (bar->isTabEnabled(i) && bar->isTabVisible(i) && !bar->tabText(i).isEmpty())
        add(QStringLiteral(" tab") + Quoted(bar->tabText(i)), bar->tabRect(i).adjusted(3, 3, -3, -3));
  } else if (auto* menus = qobject_cast<QMenuBar*>(w)) {
    for (QAction* action : menus->actions())
      if (action->isVisible() && action->isEnabled() && !action->text().isEmpty())
        add(QStringLiteral(" menu") + Quoted(action->text()), menus->actionGeometry(action));
  } else if (auto* header = qobject_cast<QHeaderView*>(w)) {
    QWidget* port = header->viewport();
    for (int section = 0; section < header->count(); ++section) {
      if (header->isSectionHidden(section) || header->model() == nullptr) continue;
      const QString text = header->model()->headerData(section, header->orientation()).toString();
      const int at = header->sectionViewportPosition(section);
      const QRect box = header->orientation() == Qt::Horizontal ? QRect(at, 0, header->sectionSize(section), port->height())
                                                                : QRect(0, at, port->width(), header->sectionSize(section));
      if (!text.isEmpty())
        add(QStringLiteral(" header") + Quoted(text), QRect(port->mapTo(w, box.topLeft()), box.size()).adjusted(2, 2, -2, -2));
    }
  } else if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
    QAbstractItemModel* model = view->model();
    if (model == nullptr) return;
    QWidget* port = view->viewport();
    const std::function<void(const QModelIndex&, int)> rows = [&](const QModelIndex& parent, int depth) {
      for (int r = 0; r < model->rowCount(parent); ++r) {
        for (int c = 0; c < model->columnCount(parent); ++c) {
          const QModelIndex index = model->index(r, c, parent);
          const QString text = index.data().toString();
          const QRect box = view->visualRect(index) & port->rect();
          if (!text.trimmed().isEmpty() && !box.isEmpty() && (index.flags() & Qt::ItemIsEnabled))
            add(QStringLiteral(" row %1").arg(r) + Quoted(text),
                QRect(port->mapTo(w, box.topLeft()), box.size()).adjusted(1, 1, -1, -1));
        }
        if (depth < 2 && model->hasChildren(model->index(r, 0, parent))) rows(model->index(r, 0, parent), depth + 1);
      }
    };
    rows(view->rootIndex(), 0);
  } else if (auto* page = qobject_cast<QTextEdit*>(w)) {
    QWidget* port = page->viewport();
    const QPoint scrolled(page->horizontalScrollBar()->value(), page->verticalScrollBar()->value());
    for (QTextBlock block = page->document()->begin(); block.isValid(); block = block.next()) {
      const QRect box = WholeIn(
          page->document()->documentLayout()->blockBoundingRect(block).toAlignedRect().translated(-scrolled), port->rect());
      if (!block.text().trimmed().isEmpty() && !box.isEmpty())
        add(QStringLiteral(" line") + Quoted(block.text()), QRect(port->mapTo(w, box.topLeft()), box.size()));
    }
  } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
    struct Open : QPlainTextEdit {
      using QPlainTextEdit::blockBoundingGeometry;
      using QPlainTextEdit::contentOffset;
    };
    QWidget* port = plain->viewport();
    for (QTextBlock block = plain->document()->begin(); block.isValid(); block = block.next()) {
      const QRectF geometry = (plain->*(&Open::blockBoundingGeometry))(block).translated((plain->*(&Open::contentOffset))());
      const QRect box = WholeIn(geometry.toAlignedRect(), port->rect());
      if (!block.text().trimmed().isEmpty() && !box.isEmpty())
        add(QStringLiteral(" line") + Quoted(block.text()), QRect(port->mapTo(w, box.topLeft()), box.size()));
    }
  }
}

}  // namespace detail

// Every piece of text shown in `window` (a top-level window): its visible, enabled controls and,
// for a control drawn in code, its own pieces (`extra`, in the control's coordinates).
inline QList<TextArea> TextAreasOf(QWidget* window) {
  QList<TextArea> areas;
  const QList<QWidget*> controls = window->findChildren<QWidget*>();
  for (QWidget* w : controls) {
    if (w->window() != window || !w->isVisible() || !w->isEnabled()) continue;
    // What of the control its parents show (a scroll area's page is cut at the area's edges).
    QRect shown(w->mapTo(window, QPoint(0, 0)), w->size());
    for (QWidget* up = w->parentWidget(); up != nullptr && up != window; up = up->parentWidget())
      shown &= QRect(up->mapTo(window, QPoint(0, 0)), up->size());
    shown &= window->rect();
    auto add = [&](const QString& what, const QRect& box) {
      const QRect clipped = QRect(w->mapTo(window, box.topLeft()), box.size()) & shown;
      if (clipped.width() < 4 || clipped.height() < 4) return;
      areas.append({detail::Name(w) + what, clipped});
    };
    detail::AreasOf(w, add);
    // The key pad's grid: 49 cells of 27 pixels, each one character.
    if (w->objectName() == QLatin1String("picTable"))
      for (int n = 0; n < 49; ++n)
        add(QStringLiteral(" cell %1").arg(n), QRect((n % 7) * 27, (n / 7) * 27, 27, 27).adjusted(2, 2, -1, -1));
  }
  return areas;
}

// The text cursors shown in `window`, in its coordinates, a pixel wider each side: a cursor is
// drawn by inverting what is under it, which is no text colour.
inline QList<QRect> TextCursorsOf(QWidget* window) {
  struct OpenLine : QLineEdit {
    using QLineEdit::cursorRect;
  };
  QList<QRect> cursors;
  auto add = [&](QWidget* in, const QRect& box) {
    cursors.append(QRect(in->mapTo(window, box.topLeft()), box.size()).adjusted(-2, -1, 2, 1));
  };
  for (QLineEdit* edit : window->findChildren<QLineEdit*>())
    if (edit->hasFocus() && !edit->isReadOnly()) add(edit, (edit->*(&OpenLine::cursorRect))());
  for (QTextEdit* page : window->findChildren<QTextEdit*>())
    if (page->hasFocus()) add(page->viewport(), page->cursorRect());
  for (QPlainTextEdit* page : window->findChildren<QPlainTextEdit*>())
    if (page->hasFocus()) add(page->viewport(), page->cursorRect());
  return cursors;
}

// The pieces of text of `window` that do not read, each as "what: ink on ground, ratio", and in
// `count` how many were read. With VT2_CONTRAST_LOG set, every piece read is logged (run the test
// with -maxwarnings 0 to see them all).
inline QStringList UnreadableText(QWidget* window, int* count = nullptr) {
  // A field's selected text stands on the highlight, not on the field: the fields are painted
  // without their selections (the highlight's own pair is the palette's), which come back after.
  QList<std::pair<QLineEdit*, std::pair<int, int>>> selections;  // from where, how far (negative: backwards)
  for (QLineEdit* edit : window->findChildren<QLineEdit*>()) {
    if (!edit->hasSelectedText()) continue;
    const int start = edit->selectionStart();
    const int length = edit->selectionLength();
    const int cursor = edit->cursorPosition();
    selections.append({edit, cursor == start ? std::pair{start + length, -length} : std::pair{start, length}});
    edit->deselect();
    edit->setCursorPosition(cursor);
  }
  QCoreApplication::processEvents();
  const QImage image = window->grab().toImage();
  for (const auto& [edit, selection] : selections) edit->setSelection(selection.first, selection.second);
  const qreal scale = image.devicePixelRatio();
  const auto pixelsOf = [scale](const QRect& box) {
    return QRect(QPoint(qRound(box.left() * scale), qRound(box.top() * scale)),
                 QSize(qRound(box.width() * scale), qRound(box.height() * scale)));
  };
  QList<QRect> cursors;
  for (const QRect& cursor : TextCursorsOf(window)) cursors.append(pixelsOf(cursor));
  QStringList unreadable;
  const bool log = qEnvironmentVariableIsSet("VT2_CONTRAST_LOG");
  const QList<TextArea> areas = TextAreasOf(window);
  for (const TextArea& area : areas) {
    const InkAndGround read = ReadInkAndGround(image, pixelsOf(area.box), cursors);
    if (log)
      qInfo("%s: %s on %s, %.2f:1", qPrintable(area.what), qPrintable(read.ink.name()), qPrintable(read.ground.name()),
            read.Ratio());
    if (read.Ratio() < kReadableRatio)
      unreadable << QStringLiteral("%1: %2 on %3, %4:1")
                        .arg(area.what, read.ink.name(), read.ground.name())
                        .arg(read.Ratio(), 0, 'f', 2);
  }
  if (count != nullptr) *count = int(areas.size());
  return unreadable;
}

}  // namespace vt2::test
