#pragma once
// The steps of batch work (vt2-save-tool in src/cli runs them): thin steps over the window's Load,
// Save, mix and text file code, so that the tool follows the very same rules and shows the very
// same message texts as the window.
//
// The tool never asks. Every step talks through a DialogPort: the tool's port prints what the
// window would show, and answers a question with OK only when the user said so beforehand
// (--yes, --fix), else with Cancel, which makes the step fail.
#include <QString>
#include <QStringList>
#include <optional>
#include <span>
#include <string_view>

#include "app/AppState.h"
#include "app/DialogPort.h"
#include "app/ForwardingPort.h"
#include "app/LoadCommand.h"
#include "storage/RegistryTool.h"

namespace vt2 {

// The file reader: by the Load rules with the "All supported" filter, or forced.
enum class ReaderChoice { ByName, Binary, RegText };

// Answers the Open and Save dialogs of one step from the command line and notes whether the
// step failed: an "ERROR" message (or any with the critical icon) was shown, or a question was
// answered with Cancel. Everything else (messages, the busy pointer, the words on what was done)
// is passed on to the tool's own port.
class BatchDialogPort : public ForwardingPort {
 public:
  explicit BatchDialogPort(DialogPort& out) : ForwardingPort(out) {}

  // The file the next file dialog answers with; without one it is cancelled.
  void AnswerFile(const QString& fileName, int filterIndex) { m_file = FileDialogResult{true, fileName, filterIndex}; }
  bool Failed() const { return m_failed; }

  MsgAnswer Show(const Message& message) override;
  FileDialogResult ChooseOpenFile(const FileDialogRequest& request) override;
  FileDialogResult ChooseSaveFile(const FileDialogRequest& request) override;
  std::optional<std::uint32_t> ChooseColour(const QString& title, std::uint32_t initial) override;

 private:
  FileDialogResult TakeFile();
  std::optional<FileDialogResult> m_file;
  bool m_failed = false;
};

// A state for one run of the tool: the edition with its registry key, the start folder and the
// program folder; with `registry` also the temporary file as the window would choose it (which
// may create a private folder for the run, so commands without the registry tool skip it).
void SetUpBatchState(AppState& state, const QString& edition, const QString& programDirectory, bool registry);

// The Open dialog filter the tool answers with: "All supported", or for a forced binary reader
// "Binary files", for a forced text reader "Registry files".
int BatchLoadFilter(ReaderChoice reader);
// The Save dialog's "All files (*.*)": 3 on a save game slot, 4 on the options slot.
int AllFilesSaveFilter(int slot);

// Loads `fileName` into `slot` as the window's Load command does with the file chosen in its Open
// dialog (on slots 0, 1 and 3 it runs that command; on the Mixed slot, where Load would mix, the
// command's own file step): by what the file holds. A forced reader reads the file its way,
// whatever it holds and whatever its name. Messages go to `port`. Returns whether it loaded.
bool LoadFileStep(AppState& state, DialogPort& port, int slot, const QString& fileName, ReaderChoice reader);

// Loads standard input into `slot` the same way (by what it holds, or by the forced reader).
bool LoadStandardInputStep(AppState& state, DialogPort& port, int slot, ReaderChoice reader);

// Loads the slot's value from the game's registry key, as the Load command with the registry
// source does. Returns whether it loaded.
bool LoadRegistryStep(AppState& state, DialogPort& port, int slot, RegistryTool& tool);

// Saves the slot to `fileName` as the Save command does with the "All files" filter: ".bin" and
// (for save games) "Configuration Data" raw, ".txt" on the options slot as the text lines file,
// anything else as REGEDIT4 text with the edition's key. Returns whether it saved.
bool SaveFileStep(AppState& state, DialogPort& port, int slot, const QString& fileName);

// Saves the slot into the game's registry key as the Save command with the registry source does,
// with its existence test and its question. Returns whether it saved.
bool SaveRegistryStep(AppState& state, DialogPort& port, int slot, RegistryTool& tool,
                      const QString& backupFolder = QString());

// Builds the mix in the Mixed slot from Save Game 1 and 2 as the mix button does; with
// `mixedIsBase` (and a loaded Mixed slot) Save Game 2 is merged into the existing mix, as with
// "Keep mixed data". Returns whether the Mixed slot holds the mix.
bool MixStep(AppState& state, DialogPort& port, bool mixedIsBase);

// Writes the options slot's text lines file to `fileName` (whatever its name), as the text
// export does; the warning for a line starting with ";" goes to `port`.
bool ExportTextLinesStep(AppState& state, DialogPort& port, const QString& fileName);

// Reads the text lines file `fileName` into the options slot as the text import does: "File not
// found!", the size limit, then the warnings of the import (the import still succeeds). With
// `standardInput` the file is read from standard input instead.
bool ImportTextLinesStep(AppState& state, DialogPort& port, const QString& fileName, bool standardInput = false);


}  // namespace vt2
