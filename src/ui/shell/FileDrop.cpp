// Files dropped on the main window, handed to it one at a time to load.
#include "ui/shell/FileDrop.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include "app/Version.h"
#include "ui/port/CommandGuard.h"

namespace vt2 {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString Title() { return QString::fromLatin1(kProgramTitle.data(), static_cast<qsizetype>(kProgramTitle.size())); }

const QString kWhatIsTaken = QStringLiteral(
    "Drop one file: a save game on \"Save Game 1\" or \"Save Game 2\", the options on \"Game Options\"" "\r\n"
    "(a registry file, a binary file or the game's \"Configuration Data\"), as Load reads it.");

Message Refusal(const QString& what) {
  return Message{Title(), what + kCrLf + kWhatIsTaken, MsgIcon::Information, MsgButtons::Ok, MsgAnswer::Ok};
}

}  // namespace

DropContent ReadDrop(const QMimeData* mime) {
  DropContent content;
  const QList<QUrl> urls = mime != nullptr && mime->hasUrls() ? mime->urls() : QList<QUrl>{};
  if (urls.size() > 1) {
    content.refusal = Refusal(QStringLiteral("%1 files were dropped; only one can be loaded at a time.").arg(urls.size()));
  } else if (urls.size() == 1 && urls[0].isLocalFile() && !urls[0].toLocalFile().isEmpty()) {
    content.file = urls[0].toLocalFile();
  } else {
    content.refusal = Refusal(QStringLiteral("What was dropped is not a file."));
  }
  return content;
}

Message MixedSlotDropMessage() {
  return Message{Title(),
                 QStringLiteral("The Mixed Save Game is made by mixing, not loaded from a file.") + kCrLf + kWhatIsTaken,
                 MsgIcon::Information, MsgButtons::Ok, MsgAnswer::Ok};
}

FileDropHandler::FileDropHandler(QWidget* window, DialogPort& port, std::function<void(const QString&)> load)
    : QObject(window), m_window(window), m_port(port), m_load(std::move(load)) {
  window->setAcceptDrops(true);
  // A drag goes to the control under the cursor that takes drops (a text field does), not to the
  // window: the application's events are watched, and those of this window's controls handled.
  qApp->installEventFilter(this);
}

bool FileDropHandler::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (widget == nullptr || widget->window() != m_window) return false;
  auto* drag = static_cast<QDropEvent*>(event);
  const bool files = drag->mimeData() != nullptr && drag->mimeData()->hasUrls();
  // A text field keeps taking dropped text; a file is loaded wherever it is dropped, never typed
  // into a field as its path.
  if (!files && widget != m_window) return false;
  // Everything else is taken, so that a drop the program cannot use still gets its message.
  drag->setDropAction(Qt::CopyAction);
  drag->accept();
  if (type != QEvent::Drop) return true;
  return GuardedEvent(m_port, [&] {
    const DropContent content = ReadDrop(drag->mimeData());
    if (content.file) m_load(*content.file);
    else m_port.Show(*content.refusal);
    return true;
  });
}

FileDialogResult ChosenFilePort::ChooseOpenFile(const FileDialogRequest& request) {
  if (!m_file) return ForwardingPort::ChooseOpenFile(request);
  FileDialogResult result = *m_file;
  m_file.reset();
  return result;
}

}  // namespace vt2
