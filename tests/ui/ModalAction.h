#pragma once
// The one way the window tests meet a modal window. The test's `open` starts the window (a click,
// a key, a call that runs exec()); the test's `act` works on it once it is up and active and
// decides how it ends (OK, Cancel, Escape, the close box). The helper only records: whether a
// window came, what it was called, and whether `act` closed it. It fails the test when no window
// opened. A window `act` left open is closed afterwards only so that the test cannot hang, and the
// outcome says so (`closedByAct` false): a test of Cancel asserts that its own action closed it.
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QtTest>
#include <functional>
#include <source_location>
#include <type_traits>

namespace vt2::test {

struct ModalOutcome {
  bool opened = false;       // a new modal window of the asked type came up
  bool closedByAct = false;  // the test's action ended it (hidden or deleted when `act` returned)
  QString title;             // its caption when it came up
};

namespace detail {
inline void CloseLeftOpen(QWidget* window) {
  if (auto* dialog = qobject_cast<QDialog*>(window))
    dialog->reject();
  else
    window->close();
}
}  // namespace detail

// The close box of a window's title bar: the window system's close request, which goes to the
// window's handle (not straight to the widget).
inline void ClickCloseBox(QWidget* window) {
  QCloseEvent close;
  QCoreApplication::sendEvent(window->windowHandle(), &close);
}

// Makes `window` the active window again once a window over it went: the offscreen platform may
// hand the activation back late (to the main window), and the window's fields get the focus back
// only once it is active.
inline void Activate(QWidget* window) {
  for (int tries = 0; tries < 10; ++tries) {
    QTest::qWait(5);  // activations still on their way arrive first
    if (window->isActiveWindow()) return;
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window)) qWarning("window not active");
  }
}

// Runs `open`, and `act` on the first modal window of type W that comes up while (or shortly
// after) `open` runs; a modal window that was already up before (the window that opens this one)
// is not taken for it. `waitMs` is how long a window may take to come once `open` returned.
template <class W = QWidget>
ModalOutcome RunModal(const std::function<void()>& open, const std::function<void(std::type_identity_t<W>*)>& act,
                      int waitMs = 3000,
                      std::source_location where = std::source_location::current()) {
  ModalOutcome outcome;
  QPointer<QWidget> before = QApplication::activeModalWidget();
  bool finished = false;
  QString stray;  // a modal window of another type that nobody acted on
  QElapsedTimer clock;
  QTimer poll;
  poll.setInterval(5);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* top = QApplication::activeModalWidget();
    auto* window = qobject_cast<W*>(top);
    if (top == nullptr || top == before.data() || !top->isVisible()) return;
    if (window == nullptr) {
      // Not the window the test waits for: after the wait it is closed, so the test cannot hang.
      if (clock.elapsed() > waitMs) {
        poll.stop();
        stray = top->windowTitle();
        detail::CloseLeftOpen(top);
        finished = true;
      }
      return;
    }
    poll.stop();
    outcome.opened = true;
    outcome.title = window->windowTitle();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window)) qWarning("modal window not active");
    QPointer<QWidget> guard(window);
    act(window);
    outcome.closedByAct = guard.isNull() || !guard->isVisible();
    if (!outcome.closedByAct) detail::CloseLeftOpen(guard);
    finished = true;
  });
  clock.start();
  poll.start();
  open();
  if (!finished) (void)QTest::qWaitFor([&] { return finished; }, waitMs);
  poll.stop();
  if (!stray.isEmpty())
    QTest::qFail(qPrintable(QStringLiteral("a modal window of another kind opened: \"%1\"").arg(stray)), where.file_name(),
                 int(where.line()));
  else if (!outcome.opened)
    QTest::qFail("no modal window opened", where.file_name(), int(where.line()));
  return outcome;
}

// For a test that no window opens: runs `open` and returns the captions of the modal windows that
// came up meanwhile (and within `settleMs` after), each closed so that the test cannot hang.
inline QStringList ModalWindowsOpenedBy(const std::function<void()>& open, int settleMs = 50) {
  QStringList seen;
  QPointer<QWidget> before = QApplication::activeModalWidget();
  QTimer poll;
  poll.setInterval(5);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* top = QApplication::activeModalWidget();
    if (top == nullptr || top == before.data() || !top->isVisible()) return;
    seen << top->windowTitle();
    detail::CloseLeftOpen(top);
  });
  poll.start();
  open();
  QTest::qWait(settleMs);
  return seen;
}

}  // namespace vt2::test
