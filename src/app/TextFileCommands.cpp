/*
 * Carries out the window's export, import and clear commands for the options slot's text lines.
 * Export and import hand the given path to the shared steps, so the caller should use TextOutPath
 * for both to meet the same file. Replacing existing text and clearing the lines are confirmed
 * first, with Cancel as the default answer.
 */
#include "app/TextFileCommands.h"

#include <QDir>
#include <QStandardPaths>

#include "app/BatchCommands.h"
#include "app/DialogFolders.h"
#include "app/DoneReports.h"
#include "app/SlotFiles.h"
#include "texts/TextLines.h"

namespace vt2 {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

}  // namespace

QString TextOutPath(const AppState& state) {
  const QString name = QString::fromLatin1(kTextOutFileName);
  if (FolderTakesNewFiles(state.programDirectory)) return QDir(state.programDirectory).filePath(name);
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  // The location Qt names need not exist yet, so it is created before a path inside it is
  // returned.
  QDir().mkpath(folder);
  return QDir(folder).filePath(name);
}

bool ExportTextOut(AppState& state, DialogPort& port, const QString& path) {
  // FileLength gives -1 for a missing file and 0 for an empty one, so neither raises the question;
  // a single byte does.
  if (FileLength(path) >= 1) {
    const QString question = QStringLiteral("\"textout.txt\" already exist.") + kCrLf + QStringLiteral("Are you sure?") +
                             kCrLf + QStringLiteral("You want to overwrite existing file.");
    if (!port.Confirm(QStringLiteral("WARNING: \"textout.txt\" overwrite"), question, MsgIcon::Question,
                      MsgAnswer::Cancel)) {
      port.ReportDone(NothingSavedReport());
      return false;
    }
  }
  return ExportTextLinesStep(state, port, path);
}

bool ImportTextOut(AppState& state, DialogPort& port, const QString& path) {
  return ImportTextLinesStep(state, port, path);
}

bool ClearAllTextLines(AppState& state, DialogPort& port) {
  const QString question =
      QStringLiteral("Are you sure you want to clear all text messages in options data?") + kCrLf + kCrLf +
      QStringLiteral("Note: This may be useful if you want to restore original text messages") + kCrLf +
      QStringLiteral("To do that answer \"OK\", save this options data to registry, run the game and quit") + kCrLf +
      QStringLiteral("Go back to Vt2 Save Mixer then reload options data from registry.") + kCrLf + kCrLf +
      QStringLiteral("Of course you may want to store your text messages before clear") + kCrLf +
      QStringLiteral("To do this answer \"Cancel\" now and export text to file (save as .txt)") + kCrLf +
      QStringLiteral("then go back here and follow instruction above.");
  // Cancel leaves the block untouched and, unlike a refused export, reports nothing.
  if (!port.Confirm(QStringLiteral("CLEAR TEXT MESSAGES"), question, MsgIcon::Question, MsgAnswer::Cancel)) return false;
  ClearTextLines(state.Block(kGameOptions));
  // The state is told after the edit, so that whatever it does in response finds the lines already
  // emptied.
  state.BlockChanged(kGameOptions);
  return true;
}

}  // namespace vt2
