#pragma once
// The help window: the program's help document shown inside the program, so that help opens on
// any machine, with or without a browser. Its links lead within the help; an address outside it
// is handed to the program's opener (never loaded here). Back and Forward (Alt+Left, Alt+Right),
// find (Ctrl+F, then Enter or F3, Shift+F3 backwards; the search goes round the end), Escape
// closes. Text and tables take the window's palette, so the help reads in dark themes too.
//
// One window per main window, built when first asked for and raised when asked again. Asked for
// from a modal window (a dialog's F1), it opens modal over that window, so that it can be used
// while the dialog waits under it.
//
// The logging category "vt2.help" (off by default; QT_LOGGING_RULES="vt2.help.info=true") names
// the document each time the window shows it: "Help document shown: /abs/path/Vt2Mixer.htm".
#include <QLoggingCategory>
#include <QString>
#include <QUrl>
#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTextBrowser;

namespace vt2 {

Q_DECLARE_LOGGING_CATEGORY(lcHelp)

class HelpBrowser;

class frmHelp : public QWidget {
  Q_OBJECT

 public:
  // Hands an address outside the help to a program that can show it.
  using OutsideOpener = std::function<void(const QUrl&)>;

  // `owner` is the main window: it lends its icon and keeps the window.
  explicit frmHelp(QWidget* owner, OutsideOpener openOutside = {});

  // Shows the help document at `path` in the help window of `owner` (built on first use), at the
  // section `anchor` when one is given, and brings the window to the front.
  static frmHelp* ShowHelp(QWidget* owner, const QString& path, OutsideOpener openOutside,
                           const QString& anchor = QString());

  // Shows the document at `path`, or, when there is no such file, a message that names the path.
  // With an `anchor` the page turns to that section and the note of an earlier find is cleared;
  // without one, the page on show stays when it is the same document.
  void ShowDocument(const QString& path, const QString& anchor = QString());
  // The document asked for last.
  QString DocumentPath() const { return m_path; }

  // Finds the find field's text after (or before) the cursor, going round the end of the page;
  // the line beside the field says when the text is not there. True when found.
  bool FindNext(bool backward = false);

 protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void CreateWidgets();
  void ConnectWidgets();
  void ShowMissing(const QString& path);
  void ApplyPaletteStyle();
  void UpdateTitle();
  void FocusFind();

  QString m_path;
  bool m_missing = false;  // the page shown says that the document was not found
  bool m_placed = false;
  HelpBrowser* m_txtHelp = nullptr;
  QPushButton* m_cmdBack = nullptr;
  QPushButton* m_cmdForward = nullptr;
  QLineEdit* m_txtFind = nullptr;
  QPushButton* m_cmdFindNext = nullptr;
  QLabel* m_lblFindResult = nullptr;
  QPushButton* m_cmdClose = nullptr;
};

}  // namespace vt2
