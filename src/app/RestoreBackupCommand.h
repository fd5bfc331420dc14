#pragma once
// "Restore from Backup...": the Load command from a file on the shown slot, with the Load dialog
// opened in the backups folder on the registry files. The slot's source stays as it was, so that
// the player then saves the value back into the registry as usual.
#include "app/AppState.h"
#include "app/DialogPort.h"
#include "app/LoadCommand.h"

namespace vt2 {

// Whether the command can run on `slot`: not on the Mixed slot, whose Load mixes.
constexpr bool CanRestoreFromBackup(int slot) { return slot != kMixedSaveGame; }

// `backupFolder`: where the copies taken before registry saves lie (RegistryBackup.h).
void RunRestoreFromBackupCommand(AppState& state, DialogPort& port, LoadHooks& hooks, RegistryTool& tool,
                                 const QString& backupFolder);

}  // namespace vt2
