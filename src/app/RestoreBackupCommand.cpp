#include "app/RestoreBackupCommand.h"

#include <QDir>

#include "app/ForwardingPort.h"

namespace vt2 {

namespace {

// Passes everything on, with the Open dialog proposed in the backups folder.
class BackupsFolderPort : public ForwardingPort {
 public:
  BackupsFolderPort(DialogPort& out, QString folder) : ForwardingPort(out), m_folder(std::move(folder)) {}
  FileDialogResult ChooseOpenFile(const FileDialogRequest& request) override {
    FileDialogRequest inBackups = request;
    inBackups.fileName = QDir(m_folder).filePath(QStringLiteral("*.reg"));
    inBackups.filterIndex = kLoadFilterRegistry;
    return ForwardingPort::ChooseOpenFile(inBackups);
  }

 private:
  QString m_folder;
};

}  // namespace

void RunRestoreFromBackupCommand(AppState& state, DialogPort& port, LoadHooks& hooks, RegistryTool& tool,
                                 const QString& backupFolder) {
  const int slot = state.currentSlot;
  if (!CanRestoreFromBackup(slot)) return;
  // The folder exists before the first copy too, so that the dialog opens there.
  QDir().mkpath(backupFolder);
  const DataSource source = state.memory[slot].source;
  state.memory[slot].source = DataSource::File;
  BackupsFolderPort inBackups(port, backupFolder);
  struct SourceBack {
    AppState& state;
    int slot;
    DataSource source;
    ~SourceBack() { state.memory[slot].source = source; }
  } back{state, slot, source};
  RunLoadCommand(state, inBackups, hooks, tool);
}

}  // namespace vt2
