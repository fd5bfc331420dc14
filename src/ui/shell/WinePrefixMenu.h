#pragma once
// "Wine Prefix..." in the "Where" menu (systems other than Windows): the Wine prefixes found that
// hold the game's key, the one in use checked, and "Other Folder..." to pick any prefix folder.
// The list is made each time the menu opens, by reading the prefixes' registry files. Made, the
// menu puts the remembered prefix in use (WINEPREFIX given at start wins).
#include <QMenu>
#include <functional>

#include "storage/Platform.h"

class QActionGroup;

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

  // `registryKey` gives the current edition's key; `changed` runs after the prefix in use changed.
  WinePrefixMenu(QWidget* parent, RegistryTool& tool, DialogPort& dialogs, std::function<QString()> registryKey,
                 std::function<void()> changed);

  // Puts the menu of `window` at the end of `where`, after a separator, and shows the prefix in
  // use on the status line now and after every change.
  static WinePrefixMenu* AddTo(QWidget* window, QMenu* where, StatusLine& status, RegistryTool& tool, DialogPort& dialogs,
                               std::function<QString()> registryKey);

  // Fills the list; opening the menu does this.
  void Refill();
  void SetFolderChooser(FolderChooser chooser) { m_chooseFolder = std::move(chooser); }

 private:
  void Choose(const QString& folder);
  void ChooseOther();

  RegistryTool& m_tool;
  DialogPort& m_dialogs;
  std::function<QString()> m_registryKey;
  std::function<void()> m_changed;
  FolderChooser m_chooseFolder;
  QActionGroup* m_group = nullptr;
};

}  // namespace vt2
