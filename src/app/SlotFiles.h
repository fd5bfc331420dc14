#pragma once
// The small file operations that loading and saving share: the length of a file, the temporary
// exchange file for the registry tool, and the return to the start folder after every file dialog
// and file operation. Also the set-up of the state's folders at start-up.
#include <QProcessEnvironment>
#include <QString>
#include <cstdint>

#include "app/AppState.h"
#include "app/DialogPort.h"
#include "storage/FileErrors.h"
#include "storage/RegistryTool.h"

namespace vt2 {

inline constexpr const char* kTempFileName = "Vt2SMtmp.tmp";

// The length of the file in bytes, or -1 when it cannot be had for any reason (missing file,
// a folder, a bad name, no access). Never fails otherwise.
qint64 FileLength(const QString& path);

// What DeleteTempFile found. The numbers are the ones the program has always used.
enum class TempDeleteResult : std::uint8_t {
  Deleted = 0,       // the file was there and is gone
  NoFile = 1,        // there was no such file
  AccessDenied = 2,  // the system refused access to the file or its folder
  Failed = 3,        // any other failure (in use by another program, a folder of that name, ...)
};

struct TempDeleteOutcome {
  TempDeleteResult result = TempDeleteResult::NoFile;
  FileError error = FileError::None;  // for AccessDenied and Failed
  // Callers go on only after Deleted or NoFile.
  bool Blocked() const { return result == TempDeleteResult::AccessDenied || result == TempDeleteResult::Failed; }
};

// A failed removal: access refused (a read-only file or folder) is AccessDenied; everything else,
// a file another program holds open among it, is Failed with its number.
TempDeleteResult RemovalResultOf(FileError error);

// Removes the file at `path` after clearing its read-only mark. Shows nothing.
TempDeleteOutcome RemoveTempFile(const QString& path);

// The message for a blocked removal: "Temporary file is read only!" or "Temporary file ERROR no. N",
// each with the path in brackets on a second line; title "ERROR", critical icon, OK.
Message TempFileMessage(const TempDeleteOutcome& outcome, const QString& path);

// Removes the state's temporary file. With `showErrors`, a blocked removal puts the busy pointer
// off and shows TempFileMessage.
TempDeleteOutcome DeleteTempFile(const AppState& state, DialogPort& port, bool showErrors);

// Who chooses the Wine prefix when a message asks for one: the window's Where > Wine Prefix menu,
// or the tool's --prefix option.
enum class PrefixChooser { Window, Tool };

// The registry tool could not be run (export or import), or its import failed: "Registry tool could
// not be run!" / "Registry tool failed!" with the tool's name or exit status on a second line; a
// Wine prefix without a registry (nothing was run) and an import under HKEY_LOCAL_MACHINE refused
// for lack of rights each say so and what to do. Title "ERROR", critical icon, OK.
// `prefixesWithKey`: for a missing Wine prefix, the prefixes found that hold the game's key.
Message RegistryToolMessage(const ToolRun& run, PrefixChooser chooser = PrefixChooser::Window,
                            const QStringList& prefixesWithKey = {});

// The lines that tell where the game's key was found instead (`prefixes`, the Wine prefixes that
// hold it) and how to choose one: the window's Where > Wine Prefix menu, or the tool's --prefix.
QString FoundPrefixesLines(const QStringList& prefixes, PrefixChooser chooser);
// Whether an import run by the tool must be reported as failed (`reg` reports failures in its exit
// status on Windows and under Wine alike).
bool ImportFailed(const ToolRun& run);

// Makes the state's start folder the current folder again.
void ReturnToStartDirectory(const AppState& state);

// The folder for the temporary file: TMP, or TEMP when TMP is empty; the program's folder when
// both are empty or the name found does not exist. On systems other than Windows a private folder
// (mode 0700, created for this run) takes the place of a missing TMP/TEMP and of any folder other
// users can write to (such as /tmp), so that nobody else can swap the file for a link.
QString ChooseTempFolder(const QProcessEnvironment& environment, const QString& programDirectory);

// The private folder of this run, created on first use and removed when the program ends.
// Empty if it cannot be created.
QString PrivateTempFolder();

// `folder` + "/Vt2SMtmp.tmp".
QString TempFilePathIn(const QString& folder);

// Start-up: the start folder is the current folder, the program folder is `programDirectory`, the
// temporary file is chosen from the process environment, and the file dialogs' first folder from
// the program's folder and the user's (FirstFileFolder).
void SetUpStatePaths(AppState& state, const QString& programDirectory);

}  // namespace vt2
