// "Wine Prefix..." in the "Where" menu: the prefixes found, the one in use, another folder.
#include "ui/shell/WinePrefixMenu.h"

#include <QActionGroup>
#include <QDir>
#include <QFileDialog>
#include <QProcessEnvironment>
#include <QThread>
#include <memory>

#include "app/WinePrefixChoice.h"
#include "ui/port/CommandGuard.h"
#include "ui/shell/StatusLine.h"

namespace vt2 {

WinePrefixMenu::WinePrefixMenu(QWidget* parent, RegistryTool& tool, DialogPort& dialogs,
                               std::function<QString()> registryKey, std::function<void()> changed)
    : QMenu(QStringLiteral("Wine &Prefix..."), parent),
      m_tool(tool),
      m_dialogs(dialogs),
      m_registryKey(std::move(registryKey)),
      m_changed(std::move(changed)),
      m_searchPrefixes(WinePrefixMenuEntries) {
  setObjectName(QStringLiteral("mnuWinePrefix"));
  m_chooseFolder = [this](const QString& title, const QString& start) {
    return QFileDialog::getExistingDirectory(parentWidget(), title, start);
  };
  const QString remembered = StartWinePrefix(QProcessEnvironment::systemEnvironment(), *ProgramSettings());
  if (!remembered.isEmpty()) m_tool.SetWinePrefix(remembered);
  // Made when the menu opens: reading the registry files takes a moment, which start-up is spared.
  connect(this, &QMenu::aboutToShow, this, Guarded(m_dialogs, [this] { Refill(); }));
  AddOther();
}

WinePrefixMenu::~WinePrefixMenu() {
  // The search keeps to its own copies and stops at its time budget; its thread ends before the
  // menu goes, and what it found goes nowhere.
  if (m_search != nullptr) {
    m_search->wait();
    delete m_search;
  }
}

WinePrefixMenu* WinePrefixMenu::AddTo(QWidget* window, QMenu* where, StatusLine& status, RegistryTool& tool,
                                      DialogPort& dialogs, std::function<QString()> registryKey) {
  // This lambda is stored in the menu and holds both by reference, so the status line and the tool
  // must live as long as the menu.
  auto showPlace = [&status, &tool] { status.ShowPlace(WinePrefixStatusText(tool)); };
  auto* menu = new WinePrefixMenu(window, tool, dialogs, std::move(registryKey), showPlace);
  where->addSeparator();
  where->addMenu(menu);
  // Comes after the constructor, which may just have put the remembered prefix in use.
  showPlace();
  return menu;
}

QString WinePrefixMenu::TakeFoundPrefix() {
  const QString home = QDir::homePath();
  const QString found = FoundStartWinePrefix(QProcessEnvironment::systemEnvironment(), *ProgramSettings(), home,
                                             QDir(home).filePath(QStringLiteral(".wine")), m_registryKey());
  if (found.isEmpty()) return {};
  m_tool.SetWinePrefix(found);
  if (m_changed) m_changed();
  return FoundWinePrefixStatusText(found);
}

void WinePrefixMenu::Refill() {
  if (m_search != nullptr) return;
  const SearchAsked asked{m_registryKey(), m_tool.WinePrefix()};
  auto found = std::make_shared<QList<WinePrefixFound>>();
  m_search = QThread::create([search = m_searchPrefixes, home = QDir::homePath(), asked, found] {
    *found = search(home, asked.registryKey, asked.inUse);
  });
  m_search->setObjectName(QStringLiteral("WinePrefixSearch"));
  // Sent from the search's thread, taken on the window's.
  connect(m_search, &QThread::finished, this, Guarded(m_dialogs, [this, asked, found] { SearchDone(asked, *found); }));
  ShowSearching();
  m_search->start(QThread::LowPriority);
}

void WinePrefixMenu::SearchDone(const SearchAsked& asked, const QList<WinePrefixFound>& entries) {
  m_search->wait();
  delete m_search;
  m_search = nullptr;
  // The prefix in use or the edition changed meanwhile: the list would mark the wrong one.
  if (asked.inUse != m_tool.WinePrefix() || asked.registryKey != m_registryKey()) {
    Refill();
    return;
  }
  Fill(entries);
  emit filled();
}

void WinePrefixMenu::ShowSearching() {
  clear();
  delete m_group;
  m_group = nullptr;
  QAction* searching = addAction(QStringLiteral("Searching..."));
  searching->setObjectName(QStringLiteral("mnuWinePrefixSearching"));
  searching->setEnabled(false);
  addSeparator()->setObjectName(QStringLiteral("mnuWinePrefixSep"));
  AddOther();
}

void WinePrefixMenu::Fill(const QList<WinePrefixFound>& entries) {
  clear();
  delete m_group;
  m_group = new QActionGroup(this);
  int index = 0;
  for (const WinePrefixFound& entry : entries) {
    // "&&": a folder name's "&" is no accelerator.
    QAction* action = addAction(QDir::toNativeSeparators(entry.path).replace(u'&', QStringLiteral("&&")));
    action->setObjectName(QStringLiteral("mnuWinePrefix_%1").arg(index++));
    action->setCheckable(true);
    action->setChecked(entry.inUse);
    action->setActionGroup(m_group);
    const QString path = entry.path;
    connect(action, &QAction::triggered, this, Guarded(m_dialogs, [this, path] { Choose(path); }));
  }
  if (index > 0) addSeparator()->setObjectName(QStringLiteral("mnuWinePrefixSep"));
  AddOther();
}

void WinePrefixMenu::AddOther() {
  QAction* other = addAction(QStringLiteral("&Other Folder..."));
  other->setObjectName(QStringLiteral("mnuWinePrefixOther"));
  connect(other, &QAction::triggered, this, Guarded(m_dialogs, [this] { ChooseOther(); }));
}

void WinePrefixMenu::Choose(const QString& folder) {
  // The list follows when the menu opens next: the entry that ran this is still being triggered.
  if (ChooseWinePrefix(m_tool, m_dialogs, *ProgramSettings(), folder) && m_changed) m_changed();
}

void WinePrefixMenu::ChooseOther() {
  // The chooser starts in the prefix in use; an empty answer means cancelled and changes nothing.
  const QString folder = m_chooseFolder(QStringLiteral("Wine Prefix"), m_tool.WinePrefix());
  if (!folder.isEmpty()) Choose(folder);
}

}  // namespace vt2
