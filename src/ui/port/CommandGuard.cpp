// Runs a window command so that any failure ends as a plain message box, never a crash.
#include "ui/port/CommandGuard.h"

#include <new>
#include <stdexcept>

#include "app/Version.h"

namespace vt2 {

Message CommandFailureMessage(const std::exception_ptr& failure) {
  QString text = QStringLiteral("The command was stopped by an unexpected error.");
  try {
    if (failure) std::rethrow_exception(failure);
  } catch (const std::bad_alloc&) {
    text = QStringLiteral("Not enough memory - the command was stopped.");
  } catch (const std::exception& e) {
    text = QStringLiteral("The command was stopped by an unexpected error:\r\n") + QString::fromLocal8Bit(e.what());
  } catch (...) {
  }
  text += QStringLiteral("\r\nThe data of the slots is as it was before the command, unless the command finished.");
  return Message{QString::fromLatin1(kProgramTitle.data(), static_cast<qsizetype>(kProgramTitle.size())), text,
                 MsgIcon::Critical, MsgButtons::Ok, MsgAnswer::Ok};
}

namespace {

// How many commands are running one inside the other (a slot change inside a load).
int g_commandDepth = 0;

struct CommandDepth {
  CommandDepth() { ++g_commandDepth; }
  ~CommandDepth() { --g_commandDepth; }
  CommandDepth(const CommandDepth&) = delete;
  CommandDepth& operator=(const CommandDepth&) = delete;
};

}  // namespace

bool CommandRunning() noexcept { return g_commandDepth > 0; }

void RunCommand(DialogPort& port, const std::function<void()>& command) noexcept {
  std::exception_ptr failure;
  const CommandDepth depth;
  try {
    if (auto* listener = dynamic_cast<CommandStartListener*>(&port); listener != nullptr && g_commandDepth == 1) {
      listener->CommandStarting();
    }
    command();
    return;
  } catch (...) {
    failure = std::current_exception();
  }
  try {
    port.ResetBusy();
    port.Show(CommandFailureMessage(failure));
  } catch (...) {
    // Even the message failed (no memory left for it): the window still goes on.
  }
}

bool GuardedEvent(DialogPort& port, const std::function<bool()>& filter) noexcept {
  bool handled = true;
  RunCommand(port, [&] { handled = filter(); });
  return handled;
}

}  // namespace vt2
