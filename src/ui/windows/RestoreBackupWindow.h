#pragma once
// "Restore from Backup...": the copies of registry values in the backups folder, newest first, with
// when each was taken, the Wine prefix, edition and value it came from and the drivers in it.
// "&Restore" writes the chosen copy back where it came from (app/RestoreBackupCommand.h): after the
// overwrite question and with a copy of the value it overwrites; no slot changes. Modal.
#include <QDialog>
#include <QString>

#include "app/AppState.h"
#include "app/DialogPort.h"
#include "storage/RegistryTool.h"

class QPushButton;
class QTreeWidget;

namespace vt2 {

class frmRestoreBackup : public QDialog {
  Q_OBJECT

 public:
  // The columns of lstCopies.
  enum Column { kColWhen, kColPrefix, kColEdition, kColValue, kColDrivers, kColumns };

  frmRestoreBackup(const AppState& state, DialogPort& port, const RegistryTool& tool, QString folder,
                   QWidget* parent = nullptr);

  // Whether a copy was written back.
  bool Restored() const { return m_restored; }

 private:
  void Fill();
  void Restore();

  const AppState& m_state;
  DialogPort& m_port;
  const RegistryTool& m_tool;
  QString m_folder;
  QTreeWidget* m_lstCopies = nullptr;
  QPushButton* m_cmdRestore = nullptr;
  bool m_restored = false;
};

}  // namespace vt2
