#pragma once
// The Wine prefix the window's registry road uses: WINEPREFIX given at start wins for that run;
// otherwise the prefix last chosen in the "Where" menu ("Wine Prefix..."), kept in the program's
// settings; otherwise Wine's default ~/.wine.
#include <QList>
#include <QProcessEnvironment>
#include <QSettings>
#include <QString>
#include <memory>

#include "app/DialogPort.h"
#include "storage/RegistryTool.h"
#include "storage/WinePrefixes.h"

namespace vt2 {

// The settings key of the chosen prefix.
inline constexpr const char* kWinePrefixSetting = "Wine/Prefix";

// The program's settings, under its own name.
std::unique_ptr<QSettings> ProgramSettings();

// The prefix to set on the registry tool at start: empty while WINEPREFIX is given (the tool takes
// it from the environment), else the remembered choice (empty: none).
QString StartWinePrefix(const QProcessEnvironment& environment, const QSettings& settings);

// The prefix a first start finds on its own: with no WINEPREFIX, no remembered choice and no Wine
// prefix at Wine's default place (`defaultPrefix`, ~/.wine), the one prefix under `home` whose
// registry holds `registryKey`. Empty when there is none or several (the not-found message lists
// them), or when the user has a prefix already.
QString FoundStartWinePrefix(const QProcessEnvironment& environment, const QSettings& settings, const QString& home,
                             const QString& defaultPrefix, const QString& registryKey);

// The status line's word for a prefix found that way.
QString FoundWinePrefixStatusText(const QString& prefix);

// The menu's entries: the prefixes under `home` whose registry holds `registryKey`, and the prefix
// in use (checked), first when it lies elsewhere or lacks the key.
QList<WinePrefixFound> WinePrefixMenuEntries(const QString& home, const QString& registryKey, const QString& inUse);

// Makes `folder` the prefix in use and remembers it. A folder that holds no Wine registry is
// refused with a message, and nothing changes.
bool ChooseWinePrefix(RegistryTool& tool, DialogPort& port, QSettings& settings, const QString& folder);

// The status line's word on the prefix in use: "Wine prefix: /home/anna/.wine".
QString WinePrefixStatusText(const RegistryTool& tool);

}  // namespace vt2
