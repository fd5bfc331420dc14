#pragma once
// Files dropped on the main window. A drop of one local file is handed to the window, which
// loads it into the shown slot as its Load command would with that file chosen in the Open
// dialog; a drop of several files, or of something that is not a file, gets a plain message.
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "app/DialogPort.h"
#include "app/ForwardingPort.h"

class QMimeData;
class QWidget;

namespace vt2 {

// What a drop holds: exactly one local file (its path), or the message that says what is taken.
struct DropContent {
  std::optional<QString> file;
  std::optional<Message> refusal;
};
DropContent ReadDrop(const QMimeData* mime);

// The message for a file dropped on the Mixed slot, which is made by mixing, not loaded.
Message MixedSlotDropMessage();

// Watches `window` and its controls for drags and drops (and makes the window accept them). A drop
// of one local file anywhere on the window goes to `load`; a drop of text on a text field is the
// field's; any other drop is refused through `port` with a message.
class FileDropHandler : public QObject {
  Q_OBJECT

 public:
  FileDropHandler(QWidget* window, DialogPort& port, std::function<void(const QString&)> load);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* m_window;
  DialogPort& m_port;
  std::function<void(const QString&)> m_load;
};

// Answers the next Open dialog with a file given beforehand, as if the user had chosen it there,
// and passes every other question and message on.
class ChosenFilePort : public ForwardingPort {
 public:
  ChosenFilePort(DialogPort& out, const QString& fileName, int filterIndex)
      : ForwardingPort(out), m_file(FileDialogResult{true, fileName, filterIndex}) {}

  FileDialogResult ChooseOpenFile(const FileDialogRequest& request) override;

 private:
  std::optional<FileDialogResult> m_file;
};

}  // namespace vt2
