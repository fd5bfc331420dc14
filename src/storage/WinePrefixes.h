#pragma once
// Finding the Wine prefixes that hold the game's key, without starting Wine: each prefix's
// registry file is read as text.
//
// Wine keeps a prefix's registry in text files beside its drive_c: system.reg for
// HKEY_LOCAL_MACHINE, user.reg for HKEY_CURRENT_USER. A key is a section line naming the key
// relative to its hive, each backslash doubled, followed by the time it was written:
//
//   [Software\\Wow6432Node\\Orvex\\Veltrane\\BootSys] 1700000000
//   #time=1da0...
//   "DataPC"=hex:00,01,...   (long values go on in lines that start with blanks)
//   "DataPSX"=hex:...
//
// A 32-bit game's HKEY_LOCAL_MACHINE\Software key lies under Software\Wow6432Node in a 64-bit
// prefix and under Software in a 32-bit one. Registry files can be tens of megabytes: they are read
// line by line, keeping only the start of a line (section and value names stand there), and the
// reading stops once the key's section has been read.
#include <QByteArrayView>
#include <QDeadlineTimer>
#include <QList>
#include <QString>
#include <QStringList>

class QFile;
class QIODevice;

namespace vt2 {

// Every file the finder reads is opened only when it is a regular file (links followed) no larger
// than its limit, without ever waiting on a pipe or a device, and is read no further than that
// limit (a file such as /proc/self/pagemap says it is empty and never ends). The whole search stops
// at a time budget: what it has not looked at by then is passed over.
inline constexpr qint64 kRegistryFileLimit = 256 * 1024 * 1024;  // a prefix's system.reg or user.reg
inline constexpr qint64 kSmallFileLimit = 1024 * 1024;           // a Lutris game file, libraryfolders.vdf
inline constexpr int kPrefixSearchBudgetMs = 5000;

// Opens `path` for reading as described above; false (and `file` closed) for anything else.
bool OpenRegularFile(QFile& file, const QString& path, qint64 limit);

// What a registry file says about the game's key.
struct RegistryFileScan {
  bool readable = false;     // the file was opened and read
  bool hasKey = false;       // a section of the key is there
  bool hasSaveGame = false;  // its "DataPSX" value
  bool hasOptions = false;   // its "DataPC" value
  qint64 bytesRead = 0;      // how far the reading went before it stopped
  bool operator==(const RegistryFileScan&) const = default;
};

// The bytes of a line that are looked at; the rest of a longer line is passed over unread into
// memory.
inline constexpr qint64 kRegistryLineKept = 1024;

// Where a registry key lies in a prefix: the file (relative to the prefix) and the section names
// it may have there, as the file writes them (backslashes doubled).
struct WineKeyPlace {
  QString fileName;
  QStringList sections;
  bool operator==(const WineKeyPlace&) const = default;
};
WineKeyPlace WineKeyPlaceFor(const QString& registryKey);

// Reads registry text from `device` (open for reading) until a section named in `sections`
// (compared without regard to case) has been read, the text ends, `limit` bytes have been read or
// the deadline has passed.
RegistryFileScan ScanRegistryText(QIODevice& device, const QStringList& sections, qint64 limit = kRegistryFileLimit,
                                  QDeadlineTimer deadline = QDeadlineTimer(QDeadlineTimer::Forever));
// The registry file of `prefix` that holds `registryKey`; not readable when it is not a regular
// file of a sane size or cannot be opened.
RegistryFileScan ScanWinePrefix(const QString& prefix, const QString& registryKey,
                                QDeadlineTimer deadline = QDeadlineTimer(QDeadlineTimer::Forever));

// The library folders Steam's libraryfolders.vdf (KeyValues text) names: every "path" entry, and
// in the older form every numbered entry's folder. Escapes (\\) undone; only absolute folders.
QStringList SteamLibraryFolders(QByteArrayView vdf);

// The folders named by the "prefix:" entries of a Lutris game file (YAML), read from `device`:
// quotes removed, a leading "~" replaced by `home`.
QStringList LutrisPrefixEntries(QIODevice& device, const QString& home);

// The folders under `home` that look like Wine prefixes (they hold a "system.reg" entry), in the
// places players keep them: ~/.wine and ~/.wine*, ~/.local/share/wineprefixes/*, Lutris (the
// prefixes its game files name, and ~/Games/*), Bottles (also its Flatpak data folder), Steam's
// Proton (steamapps/compatdata/*/pfx in the usual Steam folders, also Flatpak, and in every
// library their libraryfolders.vdf names), PlayOnLinux.
// Each folder once (a folder reached twice through links counts once), in that order; the walk
// stops at the deadline.
QStringList WinePrefixCandidates(const QString& home,
                                 QDeadlineTimer deadline = QDeadlineTimer(QDeadlineTimer::Forever));

struct WinePrefixFound {
  QString path;
  RegistryFileScan scan;
  bool inUse = false;  // the prefix the registry tool uses
};
// Every candidate with what its registry says about `registryKey`, within the time budget (a
// candidate reached after it is listed unread).
QList<WinePrefixFound> ScanWinePrefixes(const QString& home, const QString& registryKey,
                                        int budgetMs = kPrefixSearchBudgetMs);
// The same with the prefix in use marked; one that lies elsewhere comes first, when it holds a
// registry entry.
QList<WinePrefixFound> ScanWinePrefixes(const QString& home, const QString& registryKey, const QString& inUse,
                                        int budgetMs = kPrefixSearchBudgetMs);
// Whether two names lead to the same folder (through links too).
bool SameFolder(const QString& a, const QString& b);
// The prefixes whose registry holds `registryKey`.
QStringList WinePrefixesHoldingKey(const QString& home, const QString& registryKey);

}  // namespace vt2
