/*
 * Looks after the temporary file through which registry data is exchanged, from choosing its
 * folder to removing it, and words the failures of that file and of the registry tool.
 * SetUpStatePaths has to run first, since it fills in the start directory and the temporary path
 * that the other functions read from the state. RemoveTempFile works without dialogs and returns
 * an outcome; DeleteTempFile adds the message for callers with a window. The private folder is
 * made at most once and shared by later calls.
 */
#include "app/SlotFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <filesystem>
#include <memory>
#include <system_error>

#include "app/DialogFolders.h"
#include "storage/FileIo.h"

#ifdef _WIN32
#include "storage/WindowsCalls.h"
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace vt2 {

namespace {

#ifndef _WIN32
// A folder other users can write to (or one they own) lets them put a link where the program's
// temporary file will be.
bool IsSharedFolder(const QString& folder) {
  struct stat st {};
  // A folder that cannot be examined counts as shared, so the caller turns to the private one.
  if (::stat(QFile::encodeName(folder).constData(), &st) != 0) return true;
  // The two bits together are octal 022: mode 0755 gives 0 and goes on to the owner test, while
  // 0775 gives 020 and is shared.
  if (st.st_mode & (S_IWGRP | S_IWOTH)) return true;
  return st.st_uid != ::geteuid();
}
#endif

}  // namespace

qint64 FileLength(const QString& path) { return FileLengthOf(path); }

TempDeleteResult RemovalResultOf(FileError error) {
  return error == FileError::PermissionDenied ? TempDeleteResult::AccessDenied : TempDeleteResult::Failed;
}

TempDeleteOutcome RemoveTempFile(const QString& path) {
  TempDeleteOutcome outcome;
  // The system's calls end a name at a zero character, so such a path could name a different file
  // than the one meant.
  if (path.isEmpty() || path.contains(QChar(0))) {
    outcome.result = TempDeleteResult::Failed;
    outcome.error = FileError::BadFileName;
    return outcome;
  }
  std::error_code ec;
  auto fsPath = FsPath(path);
  // The link itself is examined, not its target, so a link left at this path counts as present
  // even when it points nowhere, and the link is what gets removed.
  auto status = std::filesystem::symlink_status(fsPath, ec);
  if (ec || !std::filesystem::exists(status)) {
    // Only "no such file" is taken for absence. Another error, such as a folder that may not be
    // searched, is a failure, because a file may still be there.
    if (ec && ec != std::errc::no_such_file_or_directory) {
      outcome.result = TempDeleteResult::Failed;
      outcome.error = FileErrorFromErrorCode(ec);
    }
    return outcome;  // NoFile
  }
  // Refused explicitly, since std::filesystem::remove would delete an empty folder.
  if (std::filesystem::is_directory(status)) {
    outcome.result = TempDeleteResult::Failed;
    outcome.error = FileError::PathFileAccess;
    return outcome;
  }
  // A read-only mark would stop the removal on Windows.
  if (std::filesystem::is_regular_file(status))
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner | QFileDevice::WriteUser);
#ifdef _WIN32
  // The system's own code tells a file in use from one it refuses access to; the C runtime behind
  // std::filesystem in some toolchains reports both as "permission denied".
  const unsigned long code = DeleteFileNow(QDir::toNativeSeparators(path).toStdWString());
  if (code == 0) {
    outcome.result = TempDeleteResult::Deleted;
    return outcome;
  }
  if (code == kNoSuchFile) return outcome;  // gone in between
  outcome.error = FileErrorFromWin32(code);
#else
  // remove returns false both for an error and for a file that was not there; `ec` tells them
  // apart.
  if (std::filesystem::remove(fsPath, ec)) {
    outcome.result = TempDeleteResult::Deleted;
    return outcome;
  }
  if (!ec) return outcome;  // gone in between
  outcome.error = FileErrorFromErrorCode(ec);
#endif
  outcome.result = RemovalResultOf(outcome.error);
  return outcome;
}

Message TempFileMessage(const TempDeleteOutcome& outcome, const QString& path) {
  QString text = outcome.result == TempDeleteResult::AccessDenied
                     ? QStringLiteral("Temporary file is read only!")
                     : QStringLiteral("Temporary file ERROR no. %1").arg(ErrorNumber(outcome.error));
  text += QStringLiteral("\r\n(") + path + QStringLiteral(")");
  return Message{QStringLiteral("ERROR"), text, MsgIcon::Critical, MsgButtons::Ok, MsgAnswer::Ok};
}

TempDeleteOutcome DeleteTempFile(const AppState& state, DialogPort& port, bool showErrors) {
  TempDeleteOutcome outcome = RemoveTempFile(state.tempFilePath);
  if (showErrors && outcome.Blocked()) {
    // The busy state is ended before the message and not set again, so a caller that goes on
    // working must set it itself.
    port.SetBusy(false);
    port.Show(TempFileMessage(outcome, state.tempFilePath));
  }
  return outcome;
}

// Each text begins with a line break, so the result can be joined straight onto a message. No
// prefix, one and several get their own wording, each for the window or the command line.
QString FoundPrefixesLines(const QStringList& prefixes, PrefixChooser chooser) {
  const bool window = chooser == PrefixChooser::Window;
  if (prefixes.isEmpty()) {
    return window ? QStringLiteral("\r\nChoose the Wine prefix the game is installed in: Where > Wine Prefix.")
                  : QStringLiteral("\r\nName the Wine prefix the game is installed in with --prefix DIR.");
  }
  if (prefixes.size() == 1) {
    const QString prefix = QDir::toNativeSeparators(prefixes.first());
    // The prefix at the end belongs to the command-line branch alone, giving an option that can be
    // typed as shown; the window text has named the prefix already.
    return QStringLiteral("\r\nThe game's key is in the Wine prefix ") + prefix +
           (window ? QStringLiteral("\r\nChoose it in Where > Wine Prefix.")
                   : QStringLiteral("\r\nName it with --prefix ") + prefix);
  }
  QString lines = QStringLiteral("\r\nThe game's key is in these Wine prefixes:");
  for (const QString& prefix : prefixes) lines += QStringLiteral("\r\n  ") + QDir::toNativeSeparators(prefix);
  return lines + (window ? QStringLiteral("\r\nChoose one in Where > Wine Prefix.")
                         : QStringLiteral("\r\nName one with --prefix DIR."));
}

Message RegistryToolMessage(const ToolRun& run, PrefixChooser chooser, const QStringList& prefixesWithKey) {
  QString text;
  switch (run.problem) {
    case ToolProblem::WinePrefixMissing:
      text = QStringLiteral("No Wine prefix with a registry found!\r\n(") + QDir::toNativeSeparators(run.prefix) +
             QStringLiteral(")\r\nNothing was run.") + FoundPrefixesLines(prefixesWithKey, chooser);
      break;
    case ToolProblem::MachineKeyNeedsRights:
      text = QStringLiteral("Registry access denied - can't save!\r\nSaving under HKEY_LOCAL_MACHINE needs "
                            "administrator rights: close the program, right-click it, choose \"Run as "
                            "administrator\" and save again.");
      break;
    case ToolProblem::None:
      // ToolProblem::None covers two cases: a tool that ran, reported with its exit code, and one
      // that never started and so has no code to show.
      text = run.Ran() ? QStringLiteral("Registry tool failed!\r\n(%1 exit code %2)")
                             .arg(RegistryTool::ToolName())
                             .arg(run.exitCode)
                       : QStringLiteral("Registry tool could not be run!\r\n(%1)").arg(RegistryTool::ToolName());
      // What the tool or Wine said, in its own words ("wine: '/x' is not owned by you").
      if (run.Ran() && !run.firstLine.isEmpty()) text += QStringLiteral("\r\n") + run.firstLine;
      break;
  }
  return Message{QStringLiteral("ERROR"), text, MsgIcon::Critical, MsgButtons::Ok, MsgAnswer::Ok};
}

// Ran() is tested first because the exit code means something only after a run; a run ending with
// 1 fails just like no run at all.
bool ImportFailed(const ToolRun& run) { return !run.Ran() || run.exitCode != 0; }

void ReturnToStartDirectory(const AppState& state) {
  if (!state.startDirectory.isEmpty()) QDir::setCurrent(state.startDirectory);
}

QString PrivateTempFolder() {
  // Static, so the folder lasts until the program ends, when QTemporaryDir removes it with its
  // contents.
  static std::unique_ptr<QTemporaryDir> folder;
  if (!folder) {
    folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/vt2-save-mixer-XXXXXX"));
    if (!folder->isValid()) {
      // Dropping the invalid object lets a later call try again instead of returning the path of a
      // folder that was not made.
      folder.reset();
      return {};
    }
  }
  return folder->path();
}

QString ChooseTempFolder(const QProcessEnvironment& environment, const QString& programDirectory) {
  QString folder = environment.value(QStringLiteral("TMP"));
  if (folder.isEmpty()) folder = environment.value(QStringLiteral("TEMP"));
#ifdef _WIN32
  if (folder.isEmpty() || !QFileInfo::exists(folder)) folder = programDirectory;
  return folder;
#else
  if (folder.isEmpty()) folder = PrivateTempFolder();
  else if (!QFileInfo::exists(folder)) folder = programDirectory;
  // A folder named by the environment is tested as well: TMP=/tmp with the usual mode 1777 is
  // writable by others, so the private folder takes its place.
  if (IsSharedFolder(folder)) {
    QString privateFolder = PrivateTempFolder();
    if (!privateFolder.isEmpty()) folder = privateFolder;
  }
  return folder;
#endif
}

QString TempFilePathIn(const QString& folder) {
  return QDir(folder).filePath(QString::fromLatin1(kTempFileName));
}

void SetUpStatePaths(AppState& state, const QString& programDirectory) {
  // Taken from the current directory at this moment, so the call must come before anything that
  // changes it; ReturnToStartDirectory goes back to this value.
  state.startDirectory = QDir::currentPath();
  state.programDirectory = programDirectory;
  state.tempFilePath =
      TempFilePathIn(ChooseTempFolder(QProcessEnvironment::systemEnvironment(), programDirectory));
  state.fileFolder = FirstFileFolder(programDirectory, SystemUserFolders());
}

}  // namespace vt2
