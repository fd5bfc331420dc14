#pragma once
// "Restore from Backup...": the copies of registry values in the backups folder, newest first, with
// when each was taken (local time), the Wine prefix, edition and value it came from and the drivers
// in it. "&Restore" (or a double click, or Enter) writes the chosen copy back where it came from
// (app/RestoreBackupCommand.h): after the overwrite question and with a copy of the value it
// overwrites; no slot changes. A copy that is not whole is listed but cannot be chosen. Modal.
#include <QDialog>
#include <QString>

#include "app/AppState.h"
#include "app/DialogPort.h"
#include "storage/RegistryTool.h"

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace vt2 {

class frmRestoreBackup : public QDialog {
  Q_OBJECT

 public:
  // The columns of lstCopies.
  enum Column { kColWhen, kColPrefix, kColEdition, kColValue, kColDrivers, kColumns };

  // `tool`: the window's registry tool (its prefix is the one used when a copy names none);
  // `folder`: the backups folder, where the copy of an overwritten value goes too.
  frmRestoreBackup(const AppState& state, DialogPort& port, const RegistryTool& tool, QString folder,
                   QWidget* parent = nullptr);

  // Opens the window modally over `parent`; true when a copy was written back.
  static bool ShowModal(QWidget* parent, const AppState& state, DialogPort& port, const RegistryTool& tool,
                        const QString& folder);

  // Whether a copy was written back.
  bool Restored() const { return m_restored; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Fill();
  void Restore(QTreeWidgetItem* item);

  const AppState& m_state;
  DialogPort& m_port;
  const RegistryTool& m_tool;
  QString m_folder;
  QLabel* m_lblCopies = nullptr;
  QTreeWidget* m_lstCopies = nullptr;
  QPushButton* m_cmdRestore = nullptr;
  bool m_restored = false;
};

}  // namespace vt2
