#pragma once
// Files dropped on the main window. A drop of one local file is handed to the window, which
// loads it into the shown slot as its Load command would with that file chosen in the Open
// dialog; a drop of several files, or of something that is not a file, gets a plain message.
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "app/DialogPort.h"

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

// Watches `window` for drags and drops (and makes it accept them). A drop of one local file goes
// to `load`; any other drop is refused through `port` with a message.
class FileDropHandler : public QObject {
  Q_OBJECT

 public:
  FileDropHandler(QWidget* window, DialogPort& port, std::function<void(const QString&)> load);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  DialogPort& m_port;
  std::function<void(const QString&)> m_load;
};

// Answers the next Open dialog with a file given beforehand, as if the user had chosen it there,
// and passes every other question and message on.
class ChosenFilePort : public DialogPort {
 public:
  ChosenFilePort(DialogPort& out, const QString& fileName, int filterIndex)
      : m_out(out), m_file(FileDialogResult{true, fileName, filterIndex}) {}

  MsgAnswer Show(const Message& message) override { return m_out.Show(message); }
  FileDialogResult ChooseOpenFile(const FileDialogRequest& request) override;
  FileDialogResult ChooseSaveFile(const FileDialogRequest& request) override { return m_out.ChooseSaveFile(request); }
  std::optional<std::uint32_t> ChooseColour(const QString& title, std::uint32_t initial) override {
    return m_out.ChooseColour(title, initial);
  }
  void SetBusy(bool busy) override { m_out.SetBusy(busy); }
  void ResetBusy() override { m_out.ResetBusy(); }
  void ReportDone(const QString& text) override { m_out.ReportDone(text); }

 private:
  DialogPort& m_out;
  std::optional<FileDialogResult> m_file;
};

}  // namespace vt2
