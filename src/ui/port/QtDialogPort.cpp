// The dialogs port on Qt's standard message boxes, file dialogs, colour chooser and pointer.
#include "ui/port/QtDialogPort.h"

#include <QApplication>
#include <QColorDialog>
#include <QCursor>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <algorithm>

#include "app/Version.h"

namespace vt2 {

// Only CR LF pairs are changed, so a lone CR or LF passes through as it is. The work is done on a
// copy, and the caller's text keeps its line breaks.
QString ToDisplayText(const QString& text) {
  QString shown = text;
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return shown;
}

// Builds one filter entry from a description and patterns separated by semicolons. With the
// description "Binary" and the patterns "*.bin; *.*" the result is "Binary (*.bin *)". Empty
// pieces, as a trailing semicolon leaves, are skipped.
QString QtNameFilter(const FileFilter& filter) {
  QStringList patterns;
  for (QString pattern : filter.patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    // Trimming has to come before the blanks are replaced, or the blank after a semicolon would
    // turn into a leading "?" and demand one more character in the name.
    pattern = pattern.trimmed();
    if (pattern == QStringLiteral("*.*")) pattern = QStringLiteral("*");  // every file, dot or not
    pattern.replace(QLatin1Char(' '), QLatin1Char('?'));                   // "Configuration Data"
    patterns << pattern;
  }
  return filter.description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

QStringList QtNameFilters(const QList<FileFilter>& filters) {
  QStringList list;
  for (const FileFilter& filter : filters) list << QtNameFilter(filter);
  return list;
}

// Backslashes are turned into slashes first, so one search finds the last separator of either
// kind. "C:\Games\save.bin" gives the folder "C:/Games" and the name "save.bin"; a bare "save.bin"
// gives an empty folder, and an empty proposal gives two empty parts.
FileProposal SplitFileProposal(const QString& proposal) {
  if (proposal.isEmpty()) return {};
  QString normal = proposal;
  normal.replace(QLatin1Char('\\'), QLatin1Char('/'));
  const int slash = normal.lastIndexOf(QLatin1Char('/'));
  FileProposal split;
  split.folder = slash >= 0 ? normal.left(slash) : QString();
  // For "/save.bin" the part left of the slash is empty, which would read as "no folder", so the
  // root is put in by hand.
  if (slash == 0) split.folder = QStringLiteral("/");
  split.name = normal.mid(slash + 1);
  if (split.name.contains(QLatin1Char('*')) || split.name.contains(QLatin1Char('?'))) split.name.clear();
  return split;
}

QtDialogPort::QtDialogPort(QWidget* parent) : m_parent(parent) {}

// However deep the busy count is, SetBusy has put only one cursor on the stack, so one restore is
// enough.
QtDialogPort::~QtDialogPort() {
  if (m_busyDepth > 0) QApplication::restoreOverrideCursor();
}

// Returns false once the user has cancelled, otherwise true. The first call of a read starts the
// clock, and calls before the delay has passed return without making a dialog, so a quick read
// shows nothing.
bool QtDialogPort::ReadProgress(const QString& fileName, qint64 bytesRead, qint64 size) {
  constexpr int kSteps = 1000;
  if (!m_readTime.isValid()) m_readTime.start();
  if (!m_progress) {
    if (m_readTime.elapsed() < kProgressDelayMs) return true;
    m_progress = std::make_unique<QProgressDialog>(m_parent);
    m_progress->setObjectName(QStringLiteral("frmReadProgress"));
    m_progress->setWindowTitle(QString::fromUtf8(kProgramTitle.data(), static_cast<qsizetype>(kProgramTitle.size())));
    m_progress->setLabelText(QStringLiteral("Reading ") + QDir::toNativeSeparators(fileName) + QStringLiteral("..."));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("cmdReadCancel"));
    m_progress->setCancelButton(cancel);
    m_progress->setWindowModality(Qt::ApplicationModal);
    // With closing and resetting off, the dialog stays up when the bar reaches its end;
    // EndProgress() is what takes it away.
    m_progress->setAutoClose(false);
    m_progress->setAutoReset(false);
    // The delay has already been waited out above, so Qt's own waiting time is switched off.
    m_progress->setMinimumDuration(0);
    m_progress->setRange(0, size > 0 ? kSteps : 0);  // no size: a bar that only says it goes on
    m_progress->show();
  }
  // The position is scaled to 1000 steps: 512 bytes of 2048 give 512 * 1000 / 2048 = 250. The cap
  // holds the bar at its end if more bytes arrive than the stated size.
  if (size > 0) m_progress->setValue(static_cast<int>(std::min<qint64>(kSteps, bytesRead * kSteps / size)));
  // The click on Cancel is delivered here, so the events must run before the answer is read.
  QCoreApplication::processEvents();
  return !m_progress->wasCanceled();
}

// Stopping the clock matters as much as removing the dialog: were it left running, the next read
// would count its delay from the start of this one.
void QtDialogPort::EndProgress() {
  m_progress.reset();
  m_readTime.invalidate();
}

// Drops all open busy levels at once, for a command that failed before its own "off" calls.
// RunCommand calls this before it shows the failure message, so Show() then finds no busy level
// and leaves the cursor stack alone.
void QtDialogPort::ResetBusy() {
  if (m_busyDepth > 0) QApplication::restoreOverrideCursor();
  m_busyDepth = 0;
}

void QtDialogPort::SetBusy(bool busy) {
  // Nested on/off pairs (a command inside a command) keep the pointer busy until the outer one
  // ends; a stray "off" never unbalances Qt's cursor stack.
  if (busy) {
    // Only the step from 0 to 1 sets the cursor and only the step from 1 to 0 removes it. For on,
    // on, off, off the count goes 1, 2, 1, 0, with one push and one restore.
    if (m_busyDepth++ == 0) QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  } else if (m_busyDepth > 0) {
    if (--m_busyDepth == 0) QApplication::restoreOverrideCursor();
  }
}

namespace {

// Takes the wait cursor away while a dialog is up, so the user never answers a question under
// an hourglass, and puts it back afterwards if the command is still busy.
class CursorPause {
 public:
  // The busy state is noted once, so the destructor puts back exactly what was taken. The port's
  // busy count is not touched.
  explicit CursorPause(bool busy) : m_busy(busy) {
    if (m_busy) QApplication::restoreOverrideCursor();
  }
  ~CursorPause() {
    if (m_busy) QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  }
  CursorPause(const CursorPause&) = delete;
  CursorPause& operator=(const CursorPause&) = delete;

 private:
  bool m_busy;
};

QMessageBox::Icon ToQtIcon(MsgIcon icon) {
  switch (icon) {
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::None: break;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

// The pause is declared before the box and so is destroyed after it, on every way out.
MsgAnswer QtDialogPort::Show(const Message& message) {
  CursorPause pause(m_busyDepth > 0);
  QMessageBox box(ToQtIcon(message.icon), message.title.isEmpty() ? QString::fromUtf8(kProgramTitle.data(), qsizetype(kProgramTitle.size())) : message.title,
                  ToDisplayText(message.text), QMessageBox::NoButton, m_parent);
  // Without this Qt guesses the format, and a text that looks like HTML would be shown as markup.
  box.setTextFormat(Qt::PlainText);
  QPushButton* ok = box.addButton(QMessageBox::Ok);
  QPushButton* cancel = nullptr;
  if (message.buttons == MsgButtons::OkCancel) {
    cancel = box.addButton(QMessageBox::Cancel);
    box.setEscapeButton(cancel);
  } else {
    // With Ok alone, Escape and the close button count as Ok.
    box.setEscapeButton(ok);
  }
  box.setDefaultButton(cancel != nullptr && message.defaultButton == MsgAnswer::Cancel ? cancel : ok);
  box.exec();
  if (cancel != nullptr && box.clickedButton() != ok) return MsgAnswer::Cancel;
  return MsgAnswer::Ok;
}

// Open and Save share this code. A dialog that is cancelled returns the default result, with
// nothing taken from the request.
FileDialogResult QtDialogPort::RunFileDialog(const FileDialogRequest& request, bool save) {
  CursorPause pause(m_busyDepth > 0);
  QFileDialog dialog(m_parent, request.title);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  // The descriptions already name their patterns; Qt's copy of them stays out of sight.
  dialog.setOption(QFileDialog::HideNameFilterDetails, true);
  const QStringList filters = QtNameFilters(request.filters);
  dialog.setNameFilters(filters);
  // The filter index counts from 1, so 2 selects filters.at(1). An index outside the list leaves
  // Qt's own choice.
  if (request.filterIndex >= 1 && request.filterIndex <= filters.size()) {
    dialog.selectNameFilter(filters.at(request.filterIndex - 1));
  }
  const FileProposal proposal = SplitFileProposal(request.fileName);
  // A folder that no longer exists is passed over, and the dialog opens where Qt would by itself.
  if (!proposal.folder.isEmpty() && QFileInfo(proposal.folder).isDir()) dialog.setDirectory(proposal.folder);
  if (!proposal.name.isEmpty()) dialog.selectFile(proposal.name);

  FileDialogResult result;
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return result;
  result.accepted = true;
  result.fileName = dialog.selectedFiles().constFirst();
  // With the details hidden, Qt reports the chosen filter by its description alone.
  const QString selected = dialog.selectedNameFilter();
  // The full filter text is tried first, then the description. A match at position 1 is returned
  // as index 2; with no match the requested index goes back unchanged. Of two equal descriptions
  // the first wins.
  int chosen = int(filters.indexOf(selected));
  for (int i = 0; chosen < 0 && i < int(request.filters.size()); ++i) {
    if (request.filters.at(i).description == selected) chosen = i;
  }
  result.filterIndex = chosen >= 0 ? chosen + 1 : request.filterIndex;
  return result;
}

FileDialogResult QtDialogPort::ChooseOpenFile(const FileDialogRequest& request) { return RunFileDialog(request, false); }

FileDialogResult QtDialogPort::ChooseSaveFile(const FileDialogRequest& request) { return RunFileDialog(request, true); }

std::optional<std::uint32_t> QtDialogPort::ChooseColour(const QString& title, std::uint32_t initial) {
  CursorPause pause(m_busyDepth > 0);
  // 0x00BBGGRR on our side.
  const QColor start(int(initial & 0xFF), int((initial >> 8) & 0xFF), int((initial >> 16) & 0xFF));
  const QColor colour = QColorDialog::getColor(start, m_parent, title);
  // An invalid colour is how Qt reports that the chooser was cancelled.
  if (!colour.isValid()) return std::nullopt;
  return std::uint32_t(colour.red()) | (std::uint32_t(colour.green()) << 8) | (std::uint32_t(colour.blue()) << 16);
}

}  // namespace vt2
