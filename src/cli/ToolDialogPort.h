#pragma once
// The dialogs port of vt2-save-tool. It shows nothing and asks nothing: a message box becomes
// lines of text (the title, a colon and the text, line breaks as the system writes them), and a
// question is answered from the command line (--yes, --fix) instead of by the user.
#include <QString>
#include <cstdio>

#include "app/DialogPort.h"

namespace vt2 {

struct ToolPortSettings {
  bool answerOk = false;           // questions get OK (the user gave --yes or --fix)
  bool reportsToStdout = false;    // information that is the command's result goes to stdout
  QString refusedHint;             // printed after a question answered with Cancel
  QString answeredNote = QStringLiteral("Answered OK (--yes).");  // printed after a question answered with OK
};

class ToolDialogPort : public DialogPort {
 public:
  ToolDialogPort(std::FILE* out, std::FILE* err, ToolPortSettings settings)
      : m_out(out), m_err(err), m_settings(std::move(settings)) {}

  MsgAnswer Show(const Message& message) override;
  // The tool never shows a file dialog; the steps answer them from the command line.
  FileDialogResult ChooseOpenFile(const FileDialogRequest&) override { return {}; }
  FileDialogResult ChooseSaveFile(const FileDialogRequest&) override { return {}; }
  std::optional<std::uint32_t> ChooseColour(const QString&, std::uint32_t) override { return std::nullopt; }
  void SetBusy(bool) override {}

 private:
  std::FILE* m_out;
  std::FILE* m_err;
  ToolPortSettings m_settings;
};

// Writes `text` in UTF-8, CR LF line breaks as "\n".
void WriteText(std::FILE* stream, const QString& text);

// A message as the tool prints it: "TITLE: text", with a line break at the end.
QString MessageLines(const Message& message);

}  // namespace vt2
