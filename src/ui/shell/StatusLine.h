#pragma once
// The line at the bottom of the main window that says what the last command did and where
// ("Saved to /home/anna/mix.bin"). It never asks and never warns (message boxes do that); the
// next command clears it, and nothing else does: the status tips of menus are not shown on it.
#include <QPointer>
#include <QStatusBar>
#include <QString>

#include "app/ForwardingPort.h"
#include "ui/port/CommandGuard.h"

class QLabel;

namespace vt2 {

class StatusLine : public QStatusBar {
  Q_OBJECT

 public:
  explicit StatusLine(QWidget* parent = nullptr);

  void ShowText(const QString& text);
  void Clear() { ShowText(QString()); }
  // The whole text, also the line's tooltip; when the window is too narrow the line shows it with
  // the names in it shortened in their middle (FitStatusText).
  QString Text() const { return m_text; }
  // Where the registry road goes ("Wine prefix: /home/anna/.wine"), at the line's right end; it
  // stays until the place changes.
  void ShowPlace(const QString& text);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Elide();
  void FitPlace();
  static void KeepLineHeight(QLabel& label);

  QLabel* m_label = nullptr;
  QLabel* m_place = nullptr;
  QString m_text;
  QString m_placeText;
};

// The window's port: every call goes to the port the window was given (Qt's dialogs, or the
// tests' scripted ones); the words on what a command did also show on the status line, and a
// command that starts clears it.
class StatusLinePort : public ForwardingPort, public CommandStartListener {
 public:
  using ForwardingPort::ForwardingPort;
  void SetStatusLine(StatusLine* line) { m_line = line; }

  void ReportDone(const QString& text) override;
  void CommandStarting() override;

 private:
  QPointer<StatusLine> m_line;
};

}  // namespace vt2
