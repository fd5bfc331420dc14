#pragma once
// No failure leaves a command of the window: whatever a command throws (out of memory included)
// ends as a message box with the program's title and a plain text, the busy pointer is put back,
// and the window goes on running. A command changes a slot's data only when it finishes (loads
// read into a block of their own), so the slot keeps what it held.
#include <concepts>
#include <exception>
#include <functional>
#include <utility>

#include "app/DialogPort.h"

namespace vt2 {

// A port that wants to know when a command of the user's begins (not one run inside another):
// the status line's port, for which the word on the last command is then old news.
class CommandStartListener {
 public:
  virtual ~CommandStartListener() = default;
  virtual void CommandStarting() = 0;
};

// The message for a failure that escaped a command: `failure` is what was thrown (may be null).
Message CommandFailureMessage(const std::exception_ptr& failure);

// Runs `command`; a failure it throws is shown through `port` and goes no further. A command
// that is not run inside another one first tells `port` that it starts, when `port` listens.
void RunCommand(DialogPort& port, const std::function<void()>& command) noexcept;

// Whether a command is running now (a nested event loop of one, a modal question, a tool wait).
bool CommandRunning() noexcept;

// `handler` as a slot for a control's signal, run inside the guard: every button, box and field
// of the windows connects through this, so nothing a handler throws reaches the event loop. The
// slot takes the signal's arguments that `handler` takes (none, or all of them).
template <class Handler>
auto Guarded(DialogPort& port, Handler handler) {
  return [&port, handler = std::move(handler)](auto&&... args)
    requires std::invocable<const Handler&, decltype(args)...>
  { RunCommand(port, [&] { handler(std::forward<decltype(args)>(args)...); }); };
}

// For an event filter or event handler that starts commands: runs `filter` inside the guard and
// returns its answer; after a failure the event counts as handled.
bool GuardedEvent(DialogPort& port, const std::function<bool()>& filter) noexcept;

}  // namespace vt2
