#pragma once
// Loading a block into a slot: from the game's registry key (through the registry tool) or from a
// file (REGEDIT4 text, the raw block, the game's cache file "Configuration Data", the older 8740-
// and 8736-byte forms). On the Mixed slot the Load command builds the mix instead.
//
// The pieces without dialogs (LoadFileIntoSlot, LoadRegistryIntoSlot) keep the same rules for the
// command-line tool: they change the slot only when the whole load succeeded, remember the
// slot's file settings and return an outcome; LoadMessage turns an outcome into the program's message.
#include <QString>
#include <functional>
#include <optional>
#include <span>

#include "app/AppState.h"
#include "app/DialogPort.h"
#include "app/SlotFiles.h"
#include "storage/BlockFile.h"
#include "storage/FileErrors.h"
#include "storage/FileIo.h"
#include "storage/RegistryCopy.h"
#include "storage/RegistryTool.h"

namespace vt2 {

// What the Load command has the window do. All calls but MixOnMixedSlot come with the normal
// pointer and may show messages.
class LoadHooks {
 public:
  virtual ~LoadHooks() = default;
  // The slot tab change with the current tab: every view shows the slot's block again.
  virtual void SlotTabChanged() = 0;
  // The car check in its after-load mode; run for Save Game 1 and 2 only.
  virtual void CheckCarsAfterLoad() = 0;
  // The automatic mix, which checks its own conditions.
  virtual void RunAutoMix() = 0;
  // The mix itself, when Load is used on the Mixed slot (with the busy pointer on).
  virtual void MixOnMixedSlot() = 0;
  // Where the user chooses the Wine prefix, as the messages name it.
  virtual PrefixChooser Chooser() const { return PrefixChooser::Window; }
};

// The Open dialog's filters, 1-based as the slot memories count them.
inline constexpr int kLoadFilterRegistry = 1;  // *.reg
inline constexpr int kLoadFilterBinary = 2;    // *.bin
inline constexpr int kLoadFilterThird = 3;     // "Configuration Data", or *.txt on the options slot
inline constexpr int kLoadFilterAllSupported = 4;
inline constexpr int kLoadFilterAllFiles = 5;

// "save game" for slots 0 to 2, "options" for slot 3.
QString KindOfSlot(int slot);

// The Open dialog as the slot's memory sets it up; a slot without a file of its own proposes its
// patterns in ProposedFolder.
FileDialogRequest LoadDialogRequest(const AppState& state, int slot);

enum class LoadReader { Binary, Text };
// The reader the name and filter choose: Binary for ".bin", for filter 2, and on save game slots
// for filter 3 or a name ending in "configuration data" (any case); the REGEDIT4 text reader
// otherwise. A file is read by what it holds (storage/InputForm.h): this choice only decides where
// the content fits both readers or neither.
LoadReader ChooseLoadReader(int slot, const QString& fileName, int filterIndex);
// A text lines file chosen for the options slot (".txt" or filter 3): not imported this way; the
// command says so and then reads the file as registry text.
bool IsTextLinesChoice(int slot, const QString& fileName, int filterIndex);

enum class LoadStatus {
  Loaded,
  FileNotFound,     // no such file (binary size check, or a text file that is not there)
  WrongSize,        // a binary file of a size the slot does not take (`fileSize`)
  EmptyFile,        // a text with nothing in it
  ValueNotFound,    // the text holds no value of the slot's kind
  NameWithoutData,  // the text ends right after the value's name
  DataTooShort,     // the text ends inside the value
  TooBig,           // larger than any input the reader takes (`fileSize`, or -1 past `sizeLimit`)
  CopyNotWhole,     // a copy of a registry value that is not whole (`copyDefect`)
  NoRegistryData,   // the registry tool exported nothing: the game's key does not exist
  TempFileBlocked,  // the old temporary file could not be removed (`tempDelete`)
  ToolFailed,       // the registry tool could not be run (`run`)
  SystemError,      // any other failure while opening or reading (`error`)
  Cancelled,        // the user cancelled a long read (no message: the slot stays as it was)
};

struct LoadOutcome {
  LoadStatus status = LoadStatus::Loaded;
  DataSource source = DataSource::File;
  qint64 fileSize = -1;               // WrongSize, TooBig
  qint64 sizeLimit = 0;               // TooBig
  FileError error = FileError::None;  // SystemError
  TempDeleteOutcome tempDelete;       // TempFileBlocked
  ToolRun run;                        // ToolFailed
  std::optional<BlockFileForm> form;  // binary loads that got as far as the conversion
  bool oldDefaultsReplaced = false;   // 8736-byte form: the old default records were swapped
  QString searchedPlace;              // registry loads: the line naming the Wine prefix searched
  QStringList otherPrefixes;          // no data in the registry, or no Wine prefix: the other Wine
                                      // prefixes that hold the game's key
  CopyDefect copyDefect = CopyDefect::None;  // CopyNotWhole
  QString fileName;                   // file loads: the file as it was named (empty for standard input)
  QString otherKind;                  // a file of the other kind: "options" or "save game"

  bool Succeeded() const { return status == LoadStatus::Loaded; }
};

// Runs on a save game block after a file of the older 8736-byte form was converted; by default
// ReplaceOldDefaultRecords. Returns whether it changed the block.
using OldDefaultsReplacer = std::function<bool(std::span<std::uint8_t>)>;

// Loads `fileName` into `slot` by what it holds (the name and filter deciding only where the content
// fits both readers or neither). Every form is read into a
// block of its own, which becomes the slot's block (and the slot loaded) only when the whole load
// succeeded: any failure leaves the slot's block and loaded flag exactly as they were. On success
// the slot's Load and Save memories take the file, and the dialogs propose its folder from now on.
// `reader` forces a reader whatever the name and filter say (the command-line tool's --binary/--reg).
// `watch` is asked before every piece of the file is read (InputFile::Watch): false cancels the
// load (Cancelled).
LoadOutcome LoadFileIntoSlot(AppState& state, int slot, const QString& fileName, int filterIndex,
                             const OldDefaultsReplacer& replaceOldDefaults = {},
                             std::optional<LoadReader> reader = std::nullopt,
                             const InputFile::ReadWatch& watch = {});

// Loads standard input into `slot` by what it holds (registry text where it fits neither reader
// or both), or with the forced `reader`. The slot's file memories stay as they were.
LoadOutcome LoadStandardInputIntoSlot(AppState& state, int slot, std::optional<LoadReader> reader = std::nullopt);

// Loads the slot's value from the game's registry key: removes an old temporary file, has the
// tool export the key, reads the value and removes the temporary file again. Same slot rules; on
// success the slot's Save memory goes back to the program's folder and "Binary files". When the
// key or value is not there, another Wine prefix that holds the key is looked for.
LoadOutcome LoadRegistryIntoSlot(AppState& state, int slot, RegistryTool& tool);

// The lines a registry message ends with: the Wine prefix searched, and the other prefixes that
// hold the game's key, with how to choose one; none for a file load.
QString RegistryPlaceLines(const LoadOutcome& outcome, PrefixChooser chooser = PrefixChooser::Window);

// The message for an outcome (none for Loaded). A message about a file names the file on a line
// of its own after the text; a file of the other kind says which kind it is.
std::optional<Message> LoadMessage(const LoadOutcome& outcome, const AppState& state, int slot,
                                   PrefixChooser chooser = PrefixChooser::Window);

// The Load command on the current slot with `fileName` chosen in its Open dialog with
// `filterIndex`: everything that follows the dialog, its messages and the window's hooks included.
// The file is read with the busy pointer and the port's progress (DialogPort::ReadProgress), so a
// long read can be cancelled. Returns whether the slot was loaded.
bool LoadChosenFile(AppState& state, DialogPort& port, LoadHooks& hooks, const QString& fileName, int filterIndex,
                    const OldDefaultsReplacer& replaceOldDefaults = {});

// The Load command on the current slot, with its dialogs, questions and messages.
void RunLoadCommand(AppState& state, DialogPort& port, LoadHooks& hooks, RegistryTool& tool,
                    const OldDefaultsReplacer& replaceOldDefaults = {});

}  // namespace vt2
