/*
 * Turns a drop on a window into either a load or a message. The event filter accepts the drop,
 * ReadDrop sorts its content into a path or a refusal, and the filter hands the path to the load
 * callback or the refusal to the port.
 */
#include "ui/FileDrop.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include "app/Version.h"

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

// Sets exactly one of the two fields on each path, and eventFilter relies on that when it
// dereferences the refusal untested. A null `mime` or one without URLs counts as an empty list,
// and a single web address fails isLocalFile, so both end in the last branch.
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

// The window owns the handler as its QObject parent. The port is kept by reference and must
// outlive it.
FileDropHandler::FileDropHandler(QWidget* window, DialogPort& port, std::function<void(const QString&)> load)
    : QObject(window), m_port(port), m_load(std::move(load)) {
  window->setAcceptDrops(true);
  window->installEventFilter(this);
}

bool FileDropHandler::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      // Everything is taken, so that a drop the program cannot use still gets its message.
      auto* drag = static_cast<QDragMoveEvent*>(event);
      // Copy tells the source to keep its file; after a move it might delete the original.
      drag->setDropAction(Qt::CopyAction);
      drag->accept();
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      drop->setDropAction(Qt::CopyAction);
      drop->accept();
      const DropContent content = ReadDrop(drop->mimeData());
      if (content.file) m_load(*content.file);
      else m_port.Show(*content.refusal);
      return true;
    }
    default: break;
  }
  return QObject::eventFilter(watched, event);
}

FileDialogResult ChosenFilePort::ChooseOpenFile(const FileDialogRequest& request) {
  if (!m_file) return ForwardingPort::ChooseOpenFile(request);
  // Copied out before the reset destroys the stored value: the file answers one question only.
  FileDialogResult result = *m_file;
  m_file.reset();
  return result;
}

}  // namespace vt2
