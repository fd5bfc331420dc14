/*
 * Lists the registry copies found in a folder and writes the chosen one back through
 * RestoreRegistryCopy. Fill builds the rows from SummariseCopies and keeps each copy's file name
 * in its row; Restore reads that name back to know what to restore. The button, Enter and a double
 * click all end in Restore, which closes the window only after success and otherwise fills the
 * list again. Rows that are not whole are disabled, and that flag is what Fill, the button and
 * Restore go by.
 */
#include "ui/windows/RestoreBackupWindow.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/DoneReports.h"
#include "app/RestoreBackupCommand.h"
#include "storage/Platform.h"
#include "ui/port/DialogHelpKeys.h"

namespace vt2 {

namespace {

constexpr int kDriversShown = 6;

const QString kListCaption = QStringLiteral("Copies of the game's registry values, taken before each overwrite (newest first):");

// Eight names give the first six and ", ..."; exactly six are shown without the dots. The full
// list is in the cell's tooltip.
QString DriversText(const QStringList& names) {
  QString text = names.mid(0, kDriversShown).join(QStringLiteral(", "));
  if (names.size() > kDriversShown) text += QStringLiteral(", ...");
  return text;
}

}  // namespace

// The state, the port and the tool are held by reference and must outlive the window; the folder
// is a copy of its own.
frmRestoreBackup::frmRestoreBackup(const AppState& state, DialogPort& port, const RegistryTool& tool, QString folder,
                                   QWidget* parent)
    : QDialog(parent), m_state(state), m_port(port), m_tool(tool), m_folder(std::move(folder)) {
  setObjectName(QStringLiteral("frmRestoreBackup"));
  setWindowTitle(QStringLiteral("Restore from Backup"));
  auto* layout = new QVBoxLayout(this);
  m_lblCopies = new QLabel(this);
  m_lblCopies->setObjectName(QStringLiteral("lblCopies"));
  m_lblCopies->setWordWrap(true);
  layout->addWidget(m_lblCopies);
  m_lstCopies = new QTreeWidget(this);
  m_lstCopies->setObjectName(QStringLiteral("lstCopies"));
  m_lstCopies->setRootIsDecorated(false);
  m_lstCopies->setUniformRowHeights(true);
  // The captions must stay in the order of the Column enum, which Fill uses to place the texts.
  m_lstCopies->setHeaderLabels({QStringLiteral("Taken"), QStringLiteral("Wine prefix"), QStringLiteral("Edition"),
                                QStringLiteral("Value"), QStringLiteral("Drivers")});
  m_lstCopies->header()->setStretchLastSection(true);
  // Windows' own registry has no prefixes: a copy taken there names none.
  m_lstCopies->setColumnHidden(kColPrefix, kHostPlatform == Platform::Windows);
  m_lblCopies->setBuddy(m_lstCopies);
  layout->addWidget(m_lstCopies, 1);
  auto* buttons = new QDialogButtonBox(this);
  m_cmdRestore = buttons->addButton(QStringLiteral("&Restore"), QDialogButtonBox::AcceptRole);
  m_cmdRestore->setObjectName(QStringLiteral("cmdRestore"));
  m_cmdRestore->setDefault(true);
  QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
  cancel->setObjectName(QStringLiteral("cmdCancel"));
  layout->addWidget(buttons);
  // The button box would accept the window on its own; Restore decides whether it closes.
  connect(m_cmdRestore, &QPushButton::clicked, this, [this] { Restore(m_lstCopies->currentItem()); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(m_lstCopies, &QTreeWidget::itemDoubleClicked, this, &frmRestoreBackup::Restore);  // Enter: the default button
  // `current` is null when the list is emptied, and the button is then disabled.
  connect(m_lstCopies, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
    m_cmdRestore->setEnabled(current != nullptr && (current->flags() & Qt::ItemIsEnabled));
  });
  Fill();
  resize(760, 360);
}

// exec() returns when the window closes, so the references given to the window stay valid for its
// whole life.
bool frmRestoreBackup::ShowModal(QWidget* parent, const AppState& state, DialogPort& port, const RegistryTool& tool,
                                 const QString& folder) {
  frmRestoreBackup window(state, port, tool, folder, parent);
  window.exec();
  return window.Restored();
}

void frmRestoreBackup::Fill() {
  m_lstCopies->clear();
  const QString home = QDir::homePath();
  // The rows keep the order in which SummariseCopies gives them; the list does no sorting of its
  // own.
  for (const CopySummary& copy : SummariseCopies(m_folder)) {
    auto* item = new QTreeWidgetItem(m_lstCopies);
    // Local time, the same in every language, so that copies sort by eye too.
    item->setText(kColWhen, copy.when.isValid()
                                ? copy.when.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                : QStringLiteral("unknown"));
    item->setText(kColPrefix, copy.prefix.isEmpty() ? QString() : HomeShortened(copy.prefix, home));
    item->setToolTip(kColPrefix, QDir::toNativeSeparators(copy.prefix));
    item->setText(kColEdition, copy.edition);
    item->setText(kColValue, copy.whole ? copy.value : copy.value + QStringLiteral(" (not whole)"));
    item->setText(kColDrivers, DriversText(copy.names));
    item->setToolTip(kColDrivers, copy.names.join(QStringLiteral(", ")));
    item->setToolTip(kColWhen, QDir::toNativeSeparators(copy.fileName));
    // The file name identifies the copy; the texts shown are shortened or formatted and could not
    // be traced back to it.
    item->setData(kColWhen, Qt::UserRole, copy.fileName);
    if (!copy.whole) item->setFlags(item->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsSelectable));
  }
  const int count = m_lstCopies->topLevelItemCount();
  m_lblCopies->setText(count > 0 ? kListCaption
                                 : QStringLiteral("No copies yet: a copy is taken each time a save overwrites the "
                                                  "game's registry value.\n(") +
                                       QDir::toNativeSeparators(m_folder) + QStringLiteral(")"));
  // The last column is left out because it stretches over the remaining width.
  for (int c = 0; c < kColumns - 1; ++c) m_lstCopies->resizeColumnToContents(c);
  QTreeWidgetItem* first = nullptr;
  // Skips disabled rows, so the row chosen at the start is one that can be restored; `first` stays
  // null when there is none.
  for (int i = 0; i < count && first == nullptr; ++i)
    if (m_lstCopies->topLevelItem(i)->flags() & Qt::ItemIsEnabled) first = m_lstCopies->topLevelItem(i);
  m_lstCopies->setCurrentItem(first);
  // Needed besides the signal: when the current row was null and stays null, no currentItemChanged
  // arrives.
  m_cmdRestore->setEnabled(first != nullptr);
}

void frmRestoreBackup::Restore(QTreeWidgetItem* item) {
  if (item == nullptr || !(item->flags() & Qt::ItemIsEnabled)) return;
  // Copied out of the row now, because Fill deletes every row and `item` must not be used after
  // it.
  const QString file = item->data(kColWhen, Qt::UserRole).toString();
  m_restored = RestoreRegistryCopy(m_state, m_port, m_tool, file, m_folder).restored;
  if (m_restored) {
    accept();
    return;
  }
  // Cancelled or failed: the list as it is now (the copy taken before a failed write is in it),
  // with the same copy chosen.
  Fill();
  for (int i = 0; i < m_lstCopies->topLevelItemCount(); ++i) {
    QTreeWidgetItem* row = m_lstCopies->topLevelItem(i);
    // If the copy is no longer listed, or is no longer whole, the row that Fill chose stays
    // current.
    if (row->data(kColWhen, Qt::UserRole).toString() == file && (row->flags() & Qt::ItemIsEnabled))
      m_lstCopies->setCurrentItem(row);
  }
}

void frmRestoreBackup::keyPressEvent(QKeyEvent* event) {
  // F1 is tried first; other keys, such as Enter and Escape, get the dialog's usual handling.
  if (HandleDialogF1(this, event->key())) return;
  QDialog::keyPressEvent(event);
}

}  // namespace vt2
