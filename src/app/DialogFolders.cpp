/*
 * Chooses the folder a file dialog starts in. FirstFileFolder weighs the program's folder against
 * the user's own, using the system-folder test and a write probe. RememberFileFolder stores a used
 * file's folder in the state, and ProposedFolder prefers that to programDirectory as soon as it is
 * set.
 */
#include "app/DialogFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#include "app/AppState.h"

namespace vt2 {

namespace {

// Where installed programs live on systems other than Windows; a folder inside one counts too.
const char16_t* const kUnixSystemFolders[] = {
    u"/usr", u"/opt",  u"/bin",       u"/sbin", u"/lib",  u"/lib32",          u"/lib64",
    u"/libx32", u"/etc", u"/nix/store", u"/snap", u"/app", u"/var/lib/flatpak",
};

// A prefix match alone is not enough: "/usr/bin" is inside "/usr", "/usrdata" is not. Equal
// lengths are tested first, so the index stays within the text.
bool IsOrIsInside(const QString& folder, QStringView parent, QChar separator, Qt::CaseSensitivity cs) {
  if (!folder.startsWith(parent, cs)) return false;
  return folder.size() == parent.size() || folder[parent.size()] == separator;
}

bool IsWindowsSystemFolder(QString folder) {
  folder.replace(u'/', u'\\');
  // "X:\" and the first folder below it.
  if (folder.size() < 3 || !folder[0].isLetter() || folder[1] != u':' || folder[2] != u'\\') return false;
  // "C:/Windows/Temp" gives "windows" here; a bare "C:\" gives an empty text and so is no system
  // folder.
  const QString first = folder.mid(3).section(u'\\', 0, 0).toLower();
  // "Program Files", "Program Files (x86)", "Program Files (Arm)", and the Windows folder.
  return first == u"program files" || first.startsWith(u"program files (") || first == u"windows";
}

bool IsUnixSystemFolder(const QString& folder) {
  if (!folder.startsWith(u'/')) return false;
  // Resolves ".." and doubled slashes first, otherwise "/home/../usr" would match no entry.
  const QString clean = QDir::cleanPath(folder);
  if (clean == u"/") return true;
  for (const char16_t* parent : kUnixSystemFolders) {
    if (IsOrIsInside(clean, QStringView(parent), u'/', Qt::CaseSensitive)) return true;
  }
  return false;
}

}  // namespace

bool FolderTakesNewFiles(const QString& folder) {
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) return false;
  // The X's become a unique name, so no existing file is touched; the destructor removes the probe
  // on return.
  QTemporaryFile probe(QDir(folder).filePath(QStringLiteral("vt2probe-XXXXXX.tmp")));
  return probe.open();
}

bool IsSystemFolder(const QString& folder, Platform platform) {
  return platform == Platform::Windows ? IsWindowsSystemFolder(folder) : IsUnixSystemFolder(folder);
}

UserFolders SystemUserFolders() {
  UserFolders folders;
  folders.documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  folders.home = QDir::homePath();
  return folders;
}

QString FirstFileFolder(const QString& programFolder, const UserFolders& user, const FolderCheck& takesNewFiles,
                        Platform platform) {
  // The probe comes last because it writes to disk; a system folder is ruled out without trying.
  if (!programFolder.isEmpty() && !IsSystemFolder(programFolder, platform) && takesNewFiles(programFolder))
    return programFolder;
  if (!user.documents.isEmpty() && QFileInfo(user.documents).isDir()) return user.documents;
  return user.home;
}

QString ProposedFolder(const AppState& state) {
  return state.fileFolder.isEmpty() ? state.programDirectory : state.fileFolder;
}

void RememberFileFolder(AppState& state, const QString& fileName) {
  state.fileFolder = QFileInfo(fileName).absolutePath();
}

}  // namespace vt2
