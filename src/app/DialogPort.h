#pragma once
// How commands talk to the user. The window implements this with QMessageBox, QFileDialog and
// QColorDialog; tests implement it with a scripted fake that records the whole conversation.
//
// Texts are passed exactly as the program composes them: line breaks are CR LF ("\r\n").
// The window turns them into what its widgets expect.
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

namespace vt2 {

enum class MsgIcon { None, Information, Question, Exclamation, Critical };
enum class MsgButtons { Ok, OkCancel };
enum class MsgAnswer { Ok = 1, Cancel = 2 };

struct Message {
  QString title;
  QString text;
  MsgIcon icon = MsgIcon::None;
  MsgButtons buttons = MsgButtons::Ok;
  MsgAnswer defaultButton = MsgAnswer::Ok;
  bool operator==(const Message&) const = default;
};

// One entry of a file dialog's type list: "Registry files (*.reg)" with the patterns "*.reg".
struct FileFilter {
  QString description;
  QString patterns;  // separated by ';', as "*.reg;*.bin;Configuration Data"
  bool operator==(const FileFilter&) const = default;
};

struct FileDialogRequest {
  QString title;
  QList<FileFilter> filters;
  int filterIndex = 1;   // 1-based, as the remembered indices count
  QString fileName;      // proposed name (may be a folder + pattern such as ".../*.bin")
  bool operator==(const FileDialogRequest&) const = default;
};

struct FileDialogResult {
  bool accepted = false;
  QString fileName;
  int filterIndex = 1;  // 1-based
};

class DialogPort {
 public:
  virtual ~DialogPort() = default;

  // Shows a message box and returns the button chosen (Ok for a box that only has OK).
  virtual MsgAnswer Show(const Message& message) = 0;

  // The Open and Save file dialogs. The Save dialog asks before it replaces an existing file.
  virtual FileDialogResult ChooseOpenFile(const FileDialogRequest& request) = 0;
  virtual FileDialogResult ChooseSaveFile(const FileDialogRequest& request) = 0;

  // The colour chooser; colours are 0x00BBGGRR. Empty when cancelled.
  virtual std::optional<std::uint32_t> ChooseColour(const QString& title, std::uint32_t initial) = 0;

  // The busy pointer: on for long operations, off again before any message box.
  virtual void SetBusy(bool busy) = 0;
  // The normal pointer again, however many times the busy one was asked for: after a command
  // that failed half-way.
  virtual void ResetBusy() {}

  // A long read of a file: asked before every piece of it with the bytes read so far and the
  // file's size (-1 when it has none); false when the user cancelled the read. The window shows a
  // progress dialog with Cancel once the read has taken kProgressDelayMs; EndProgress closes it
  // (called after the read, before any message). Ports without such a dialog never cancel.
  static constexpr int kProgressDelayMs = 500;
  virtual bool ReadProgress(const QString& fileName, qint64 bytesRead, qint64 size) {
    (void)fileName;
    (void)bytesRead;
    (void)size;
    return true;
  }
  virtual void EndProgress() {}

  // A word on what a command has just done and where ("Saved to /home/anna/mix.bin"), shown
  // without stopping the user: the window's status line. Never a question and never an error
  // (those are message boxes). Ports without such a line ignore it.
  virtual void ReportDone(const QString& text) { (void)text; }

  // Conveniences over Show().
  void Inform(const QString& title, const QString& text, MsgIcon icon = MsgIcon::Information) {
    Show(Message{title, text, icon, MsgButtons::Ok, MsgAnswer::Ok});
  }
  bool Confirm(const QString& title, const QString& text, MsgIcon icon,
               MsgAnswer defaultButton = MsgAnswer::Ok) {
    return Show(Message{title, text, icon, MsgButtons::OkCancel, defaultButton}) == MsgAnswer::Ok;
  }
};

// Shows the busy pointer for the life of the guard, so an early return cannot leave it on.
class BusyGuard {
 public:
  explicit BusyGuard(DialogPort& port) : m_port(port) { m_port.SetBusy(true); }
  ~BusyGuard() { m_port.SetBusy(false); }
  BusyGuard(const BusyGuard&) = delete;
  BusyGuard& operator=(const BusyGuard&) = delete;

 private:
  DialogPort& m_port;
};

}  // namespace vt2
