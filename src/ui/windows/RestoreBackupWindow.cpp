#include "ui/windows/RestoreBackupWindow.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/DoneReports.h"
#include "app/RestoreBackupCommand.h"

namespace vt2 {

frmRestoreBackup::frmRestoreBackup(const AppState& state, DialogPort& port, const RegistryTool& tool, QString folder,
                                   QWidget* parent)
    : QDialog(parent), m_state(state), m_port(port), m_tool(tool), m_folder(std::move(folder)) {
  setObjectName(QStringLiteral("frmRestoreBackup"));
  setWindowTitle(tr("Restore from Backup"));
  auto* layout = new QVBoxLayout(this);
  auto* label = new QLabel(tr("Copies of the game's registry values, taken before each overwrite (newest first):"), this);
  label->setObjectName(QStringLiteral("lblCopies"));
  layout->addWidget(label);
  m_lstCopies = new QTreeWidget(this);
  m_lstCopies->setObjectName(QStringLiteral("lstCopies"));
  m_lstCopies->setRootIsDecorated(false);
  m_lstCopies->setHeaderLabels({tr("Taken"), tr("Wine prefix"), tr("Edition"), tr("Value"), tr("Drivers")});
  m_lstCopies->header()->setStretchLastSection(true);
  label->setBuddy(m_lstCopies);
  layout->addWidget(m_lstCopies, 1);
  auto* buttons = new QDialogButtonBox(this);
  m_cmdRestore = buttons->addButton(tr("&Restore"), QDialogButtonBox::AcceptRole);
  m_cmdRestore->setObjectName(QStringLiteral("cmdRestore"));
  QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
  cancel->setObjectName(QStringLiteral("cmdCancel"));
  layout->addWidget(buttons);
  connect(m_cmdRestore, &QPushButton::clicked, this, &frmRestoreBackup::Restore);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(m_lstCopies, &QTreeWidget::itemDoubleClicked, this, &frmRestoreBackup::Restore);
  connect(m_lstCopies, &QTreeWidget::currentItemChanged, this,
          [this] { m_cmdRestore->setEnabled(m_lstCopies->currentItem() != nullptr); });
  Fill();
  resize(760, 360);
}

void frmRestoreBackup::Fill() {
  m_lstCopies->clear();
  for (const CopySummary& copy : SummariseCopies(m_folder)) {
    auto* item = new QTreeWidgetItem(m_lstCopies);
    item->setText(kColWhen, copy.when.isValid() ? QLocale().toString(copy.when.toLocalTime(), QLocale::ShortFormat)
                                                : tr("unknown"));
    item->setText(kColPrefix, copy.prefix.isEmpty() ? QString() : HomeShortened(copy.prefix, QDir::homePath()));
    item->setText(kColEdition, copy.edition);
    item->setText(kColValue, copy.value + (copy.whole ? QString() : tr(" (not whole)")));
    item->setText(kColDrivers, copy.names.mid(0, 6).join(QStringLiteral(", ")) +
                                   (copy.names.size() > 6 ? QStringLiteral(", ...") : QString()));
    item->setToolTip(kColWhen, QDir::toNativeSeparators(copy.fileName));
    item->setData(kColWhen, Qt::UserRole, copy.fileName);
    if (!copy.whole) item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
  }
  for (int c = 0; c < kColumns - 1; ++c) m_lstCopies->resizeColumnToContents(c);
  for (int i = 0; i < m_lstCopies->topLevelItemCount(); ++i) {
    if (m_lstCopies->topLevelItem(i)->flags() & Qt::ItemIsEnabled) {
      m_lstCopies->setCurrentItem(m_lstCopies->topLevelItem(i));
      break;
    }
  }
  m_cmdRestore->setEnabled(m_lstCopies->currentItem() != nullptr);
}

void frmRestoreBackup::Restore() {
  QTreeWidgetItem* item = m_lstCopies->currentItem();
  if (!item) return;
  const QString file = item->data(kColWhen, Qt::UserRole).toString();
  m_restored = RestoreRegistryCopy(m_state, m_port, m_tool, file, m_folder).restored;
  if (m_restored) accept();
  else Fill();  // a Cancel or a failure: the list as it is now (a copy may have been added)
}

}  // namespace vt2
