#pragma once
// Runs the registry tool for the window. The tool can take seconds (Wine starts its server first),
// so the window does not freeze while it waits: it keeps painting, its input is blocked (clicks,
// keys and closing are dropped, not kept for later), the busy pointer shows, and after about half
// a second a small note says what the program is waiting for.
#include <QPointer>
#include <QWidget>

#include "storage/RegistryTool.h"

namespace vt2 {

class ToolWaitRunner : public ProcessRunner {
 public:
  static constexpr int kNoteDelayMs = 500;

  // `window` is the window the note is centred over; it may be null.
  explicit ToolWaitRunner(QWidget* window);
  ToolRun Run(const ProcessCommand& command) override;

 private:
  QPointer<QWidget> m_window;
};

}  // namespace vt2
