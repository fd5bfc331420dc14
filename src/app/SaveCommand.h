#pragma once
// Saving the current slot's block: into the game's registry key (a REGEDIT4 file imported by the
// registry tool, after telling the user whether data is already there) or into a file (the raw
// block, REGEDIT4 text, or for the options slot the text lines file).
//
// The pieces without dialogs (SaveSlotToFile, ProbeRegistryKey, SaveSlotToRegistry) keep the same
// rules for the command-line tool; SaveMessage turns an outcome into the program's message.
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/AppState.h"
#include "app/DialogFolders.h"
#include "app/DialogPort.h"
#include "app/SlotFiles.h"
#include "storage/FileErrors.h"
#include "storage/RegistryTool.h"

namespace vt2 {

// The Save dialog's filters, 1-based as the slot memories count them.
inline constexpr int kSaveFilterRegistry = 1;  // *.reg
inline constexpr int kSaveFilterBinary = 2;    // *.bin
inline constexpr int kSaveFilterThird = 3;     // "All files", or the text lines file on the options slot

// The Save dialog as the slot's memory sets it up; a slot without a file of its own proposes
// "*.bin" in ProposedFolder.
FileDialogRequest SaveDialogRequest(const AppState& state, int slot);

enum class SaveForm {
  Binary,     // the block's bytes exactly (8724 or 5888)
  TextLines,  // the options slot's text lines file
  RegText,    // REGEDIT4 text
};
// The first rule that applies: ".bin", filter 2, or on a save game slot a name ending in
// "configuration data" -> Binary; on the options slot ".txt" or filter 3 -> TextLines; otherwise
// RegText.
SaveForm ChooseSaveForm(int slot, const QString& fileName, int filterIndex);

enum class SaveStatus {
  Saved,
  WriteFailed,      // the output could not be written (`error`); an old file is unchanged
  TempFileBlocked,  // the old temporary file could not be removed (`tempDelete`)
  ToolFailed,       // the registry tool could not be run, or its import failed (`run`)
};

struct SaveOutcome {
  SaveStatus status = SaveStatus::Saved;
  SaveForm form = SaveForm::RegText;
  FileError error = FileError::None;
  QString fileName;           // the file written (file saves)
  QString registryKey;        // the key written (registry saves)
  QString winePrefix;         // registry saves under Wine: the prefix that holds the key
  QString backupFile;         // registry saves: the copy of the value overwritten, if one was taken
  bool wroteInPlace = false;  // the folder took no new file: the file itself was overwritten
  QString readOnlyFolder;     // a new file was refused by its folder, which takes no new file
  TempDeleteOutcome tempDelete;
  ToolRun run;
  bool Succeeded() const { return status == SaveStatus::Saved; }
};

// Called once for each warning of the text lines export (a leading ";" written as "_", a line
// break inside a text written as "?"), before the text lines file is written.
using ExportWarningNotice = std::function<void(const std::string& warning)>;

// The bytes of the slot's block in `form`, as a file of that form holds them; the text lines form
// calls `exportWarning` for each of its warnings.
std::string SlotBytesIn(const AppState& state, int slot, SaveForm form, const ExportWarningNotice& exportWarning = {});

// Writes the slot's block to `fileName` in the form the name and filter choose. A new file in a
// folder that takes none (`takesNewFiles`) is refused before anything is written. On success the
// slot's Save memory takes the name and filter, and the dialogs propose its folder from now on.
SaveOutcome SaveSlotToFile(AppState& state, int slot, const QString& fileName, int filterIndex,
                           const ExportWarningNotice& exportWarning = {},
                           const FolderCheck& takesNewFiles = FolderTakesNewFiles);

// Whether the game's key exists, found by exporting it into the temporary file. Unknown (the
// export's file could not be removed) counts as present: the overwrite question is asked.
enum class RegistryPresence { Present, Absent, Unknown };
struct RegistryProbe {
  TempDeleteOutcome before;  // removing an old temporary file first; Blocked() stops the save
  ToolRun run;               // the export
  RegistryPresence presence = RegistryPresence::Unknown;
  std::vector<std::uint8_t> value;  // the value the save would overwrite, when it was read whole
};
RegistryProbe ProbeRegistryKey(const AppState& state, RegistryTool& tool);

// Writes the slot's REGEDIT4 text into the temporary file, has the tool import it and removes the
// temporary file.
SaveOutcome SaveSlotToRegistry(const AppState& state, int slot, RegistryTool& tool);

// The message for a failed outcome (none for Saved). An existing file that may not be written
// is "File read only - can't save!"; a new file in a folder that takes none is "Folder read only -
// can't save a new file there!" with the folder on a second line in brackets.
std::optional<Message> SaveMessage(const SaveOutcome& outcome, const AppState& state);

// The questions before a registry save (OK and Cancel, Cancel the default). `searchedPlace` is the
// line naming the Wine prefix searched (RegistryTool::SearchedPlaceText).
Message RegistryOverwriteQuestion(int slot);
// The overwrite question for the Mixed Save Game when the save it would overwrite is another
// player's than the one whose progress and cars the mix carries (the save game block keeps no
// player name: each save's player is the driver with more rows in its tables than in the other's,
// SavePlayer, so that the game's default drivers in both count for neither). Names are the game's
// bytes; the plain question when either is empty or both are the same.
Message RegistryOverwriteQuestion(int slot, const std::string& mixPlayer, const std::string& registryPlayer);
// The block whose progress and cars the Mixed Save Game carries: Save Game 1's, which the mix
// starts from, while it is loaded; else the Mixed block itself.
std::span<const std::uint8_t> MixProgressBlock(const AppState& state);
Message NoPreviousRegistryDataQuestion(int slot, const QString& searchedPlace);

// The existence test and the question before a write into the game's key (`state.registryKey`):
// the overwrite question, or the one for a key that is not there yet. Returns whether the user
// agreed; every failure and a Cancel ("Nothing saved") have been told.
bool AskBeforeRegistryWrite(const AppState& state, DialogPort& port, RegistryTool& tool, int slot,
                            PrefixChooser chooser = PrefixChooser::Window);

// The Save command on the current slot, with its dialogs, questions and messages. A registry save
// first copies the value it overwrites into `backupFolder` (when given), read from the registry
// after the question was answered, and overwrites nothing if the copy cannot be written; the
// status line names the copy.
// `chooser`: where the user chooses the Wine prefix, as a message about a missing prefix says.
void RunSaveCommand(AppState& state, DialogPort& port, RegistryTool& tool, const QString& backupFolder = QString(),
                    const FolderCheck& takesNewFiles = FolderTakesNewFiles,
                    PrefixChooser chooser = PrefixChooser::Window);

}  // namespace vt2
