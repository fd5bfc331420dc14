#pragma once
// A dialogs port that passes every call on to another port; a port that answers one kind of call
// itself (a file chosen beforehand, a status line that shows the reports) derives from it and
// overrides that call only.
#include "app/DialogPort.h"

namespace vt2 {

class ForwardingPort : public DialogPort {
 public:
  explicit ForwardingPort(DialogPort& out) : m_out(out) {}

  MsgAnswer Show(const Message& message) override { return m_out.Show(message); }
  FileDialogResult ChooseOpenFile(const FileDialogRequest& request) override { return m_out.ChooseOpenFile(request); }
  FileDialogResult ChooseSaveFile(const FileDialogRequest& request) override { return m_out.ChooseSaveFile(request); }
  std::optional<std::uint32_t> ChooseColour(const QString& title, std::uint32_t initial) override {
    return m_out.ChooseColour(title, initial);
  }
  void SetBusy(bool busy) override { m_out.SetBusy(busy); }
  void ResetBusy() override { m_out.ResetBusy(); }
  void ReportDone(const QString& text) override { m_out.ReportDone(text); }
  bool ReadProgress(const QString& fileName, qint64 bytesRead, qint64 size) override {
    return m_out.ReadProgress(fileName, bytesRead, size);
  }
  void EndProgress() override { m_out.EndProgress(); }

 private:
  DialogPort& m_out;
};

}  // namespace vt2
