#pragma once
// Where the Load and Save dialogs start when a slot has no file of its own. The folder of the last
// file loaded or saved in any slot; before any, the program's own folder where the user keeps
// files beside a program he unpacked himself, and the user's Documents folder (or home) for an
// installed program, whose folder (/usr/bin, C:\Program Files\...) is no place for save games.
#include <QString>
#include <functional>

#include "storage/Platform.h"

namespace vt2 {

struct AppState;

// Whether a new file can be made in the folder. Tried by making (and removing) one: the folder's
// permission bits alone do not say so on every system (access lists, read-only mounts).
bool FolderTakesNewFiles(const QString& folder);
// The same question as a value, so that tests can answer it.
using FolderCheck = std::function<bool(const QString& folder)>;

// A folder where the system keeps installed programs, or inside one: on Windows the Program Files
// folders and the Windows folder of any drive; elsewhere /usr, /opt, /bin, /sbin, /lib*, /etc,
// /snap, /nix/store, /app (Flatpak) and /var/lib/flatpak, and the root folder itself. Cases and
// separators are those of the platform's paths.
bool IsSystemFolder(const QString& folder, Platform platform = kHostPlatform);

// The user's folders the dialogs may start in.
struct UserFolders {
  QString documents;  // the Documents folder as the desktop names it; may not exist
  QString home;
};
UserFolders SystemUserFolders();

// The folder proposed before any file was used: the program's folder, unless it is a system folder
// or takes no new file; then the Documents folder, or home where there is no Documents folder.
QString FirstFileFolder(const QString& programFolder, const UserFolders& user,
                        const FolderCheck& takesNewFiles = FolderTakesNewFiles, Platform platform = kHostPlatform);

// The folder the Load and Save dialogs propose for a slot without a file of its own.
QString ProposedFolder(const AppState& state);

// A file was loaded or saved: its folder is proposed from now on.
void RememberFileFolder(AppState& state, const QString& fileName);

}  // namespace vt2
