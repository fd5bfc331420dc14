// Runs the registry tool while the window keeps painting and drops the user's input.
#include "ui/port/ToolWaitRunner.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QLabel>
#include <QProcess>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

namespace vt2 {

namespace {

// Drops every input event and every request to close a window while it is installed.
class InputBlocker : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::Wheel:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::ShortcutOverride:
      case QEvent::Shortcut:
      case QEvent::ContextMenu:
      case QEvent::TouchBegin:
      case QEvent::TouchUpdate:
      case QEvent::TouchEnd:
      case QEvent::TabletPress:
      case QEvent::TabletRelease:
      case QEvent::Drop: return true;
      case QEvent::Close:
        event->ignore();
        return true;
      default: return QObject::eventFilter(watched, event);
    }
  }
};

// The small note: a frameless box with one line of text, centred over the window.
std::unique_ptr<QWidget> MakeNote(QWidget* window, const QString& text) {
  auto note = std::make_unique<QWidget>(window, Qt::Tool | Qt::FramelessWindowHint);
  note->setObjectName(QStringLiteral("frmToolWait"));
  note->setAttribute(Qt::WA_ShowWithoutActivating);
  note->setAutoFillBackground(true);
  auto* label = new QLabel(text, note.get());
  label->setObjectName(QStringLiteral("lblToolWait"));
  label->setFrameShape(QFrame::Box);
  label->setMargin(12);
  auto* layout = new QVBoxLayout(note.get());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(label);
  note->adjustSize();
  if (window != nullptr) {
    QRect area = note->rect();
    area.moveCenter(window->frameGeometry().center());
    note->move(area.topLeft());
  }
  return note;
}

}  // namespace

ToolWaitRunner::ToolWaitRunner(QWidget* window) : m_window(window) {}

ToolRun ToolWaitRunner::Run(const ProcessCommand& command) {
  if (command.program.isEmpty()) return {};
  QProcess process;
  PrepareToolProcess(process, command);
  QEventLoop loop;
  QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
  process.start();
  if (!process.waitForStarted(-1)) return {};

  InputBlocker blocker;
  qApp->installEventFilter(&blocker);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  std::unique_ptr<QWidget> note;
  QTimer noteTimer;
  noteTimer.setSingleShot(true);
  QObject::connect(&noteTimer, &QTimer::timeout, [&] {
    note = MakeNote(m_window, WaitingNoteText(command));
    note->show();
  });
  noteTimer.start(kNoteDelayMs);
  // Paints, timers and the tool's end are handled while waiting; input is dropped by the blocker.
  if (process.state() != QProcess::NotRunning) loop.exec();
  noteTimer.stop();
  note.reset();
  QApplication::restoreOverrideCursor();
  qApp->removeEventFilter(&blocker);
  return FinishedRun(process);
}

}  // namespace vt2
