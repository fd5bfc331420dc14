#pragma once
// "Wine Prefix..." in the "Where" menu (systems other than Windows): the Wine prefixes found that
// hold the game's key, the one in use checked, and "Other Folder..." to pick any prefix folder.
// The list is made each time the menu opens, by reading the prefixes' registry files on a thread
// of its own: meanwhile the menu shows "Searching..." (and "Other Folder...") and the window goes
// on; the entries arrive on the window's thread. Made, the menu puts the remembered prefix in use
// (WINEPREFIX given at start wins).
#include <QList>
#include <QMenu>
#include <QPointer>
#include <functional>

#include "app/WinePrefixChoice.h"
#include "storage/Platform.h"

class QActionGroup;
class QThread;

namespace vt2 {

class DialogPort;
class RegistryTool;
class StatusLine;

// Whether the window offers the menu: only where the game's registry lives in a Wine prefix.
constexpr bool WinePrefixMenuWanted(Platform platform) { return platform == Platform::Wine; }

class WinePrefixMenu : public QMenu {
  Q_OBJECT

 public:
  // Asks for a folder (title, folder to start in); empty when cancelled. Tests put a scripted one
  // in place of Qt's folder dialog.
  using FolderChooser = std::function<QString(const QString& title, const QString& start)>;
  // The search for the prefixes (home, registry key, prefix in use); runs off the window's thread,
  // so it must touch nothing of the window. Tests put a slow one in place of the real one.
  using PrefixSearch =
      std::function<QList<WinePrefixFound>(const QString& home, const QString& registryKey, const QString& inUse)>;

  // `registryKey` gives the current edition's key; `changed` runs after the prefix in use changed.
  WinePrefixMenu(QWidget* parent, RegistryTool& tool, DialogPort& dialogs, std::function<QString()> registryKey,
                 std::function<void()> changed);

  // Puts the menu of `window` at the end of `where`, after a separator, and shows the prefix in
  // use on the status line now and after every change.
  static WinePrefixMenu* AddTo(QWidget* window, QMenu* where, StatusLine& status, RegistryTool& tool, DialogPort& dialogs,
                               std::function<QString()> registryKey);

  ~WinePrefixMenu() override;

  // The first start: with no WINEPREFIX, no prefix chosen before and no ~/.wine, the one prefix
  // under the home folder that holds the game's key is put in use (not remembered: that stays the
  // user's choice); returns the status line's word on it (empty: none taken). Several such
  // prefixes: nothing changes, and the registry road's not-found message lists them.
  QString TakeFoundPrefix();

  // Starts the search for the list (opening the menu does this); until it ends the menu shows
  // "Searching...". A search already under way is not started twice.
  void Refill();
  // Whether a search is under way.
  bool Searching() const { return m_search != nullptr; }
  void SetFolderChooser(FolderChooser chooser) { m_chooseFolder = std::move(chooser); }
  void SetSearch(PrefixSearch search) { m_searchPrefixes = std::move(search); }

 signals:
  // The entries of a search are in the menu.
  void filled();

 private:
  struct SearchAsked {
    QString registryKey;
    QString inUse;
  };
  void ShowSearching();
  void Fill(const QList<WinePrefixFound>& entries);
  void SearchDone(const SearchAsked& asked, const QList<WinePrefixFound>& entries);
  void AddOther();
  void Choose(const QString& folder);
  void ChooseOther();

  RegistryTool& m_tool;
  DialogPort& m_dialogs;
  std::function<QString()> m_registryKey;
  std::function<void()> m_changed;
  FolderChooser m_chooseFolder;
  PrefixSearch m_searchPrefixes;
  QActionGroup* m_group = nullptr;
  QThread* m_search = nullptr;  // the search under way
};

}  // namespace vt2
