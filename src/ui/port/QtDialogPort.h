#pragma once
// The dialogs port of the window: message boxes, the Open and Save file dialogs, the colour
// chooser and the busy pointer, all with Qt's standard dialogs.
#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>

#include "app/DialogPort.h"

class QProgressDialog;

namespace vt2 {

// Message texts come with CR LF line breaks; Qt's widgets want LF.
QString ToDisplayText(const QString& text);

// One entry of a Qt name-filter list for a file dialog filter. Qt reads the patterns from the
// last pair of brackets and splits them at blanks, so the patterns are given there in Qt's form
// ("*.*" matches every file, a blank inside a name becomes "?"), and the dialog is told to hide
// that part: the user sees the description exactly as the program words it.
QString QtNameFilter(const FileFilter& filter);
QStringList QtNameFilters(const QList<FileFilter>& filters);

// A proposed file name split for the dialog: the folder to open and the name to put into the
// name box. A proposal whose name part is a pattern ("C:/Games/*.bin") opens the folder with an
// empty name box; the pattern itself is the one of the remembered filter.
struct FileProposal {
  QString folder;
  QString name;
};
FileProposal SplitFileProposal(const QString& proposal);

class QtDialogPort : public DialogPort {
 public:
  explicit QtDialogPort(QWidget* parent = nullptr);
  ~QtDialogPort() override;

  // The window the dialogs are shown over.
  void SetParentWidget(QWidget* parent) { m_parent = parent; }

  MsgAnswer Show(const Message& message) override;
  FileDialogResult ChooseOpenFile(const FileDialogRequest& request) override;
  FileDialogResult ChooseSaveFile(const FileDialogRequest& request) override;
  std::optional<std::uint32_t> ChooseColour(const QString& title, std::uint32_t initial) override;
  void SetBusy(bool busy) override;
  void ResetBusy() override;
  // A read that has taken DialogPort::kProgressDelayMs shows the progress dialog frmReadProgress
  // (application-modal: the window takes no other input meanwhile) with "Reading <file>..." and
  // Cancel; the window paints and its events run while it shows.
  bool ReadProgress(const QString& fileName, qint64 bytesRead, qint64 size) override;
  void EndProgress() override;

  bool Busy() const { return m_busyDepth > 0; }

 private:
  FileDialogResult RunFileDialog(const FileDialogRequest& request, bool save);

  QPointer<QWidget> m_parent;
  int m_busyDepth = 0;  // the wait cursor is on the application's override stack while above 0
  QElapsedTimer m_readTime;  // since the first ReadProgress of the read under way
  std::unique_ptr<QProgressDialog> m_progress;
};

}  // namespace vt2
