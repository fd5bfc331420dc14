#include "storage/WinePrefixes.h"

#include <QByteArrayView>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <array>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace vt2 {

namespace {

const QString kSystemReg = QStringLiteral("system.reg");
const QString kUserReg = QStringLiteral("user.reg");

// Calls `line` with the start of each line of `device` (at most kRegistryLineKept bytes, without
// its line end) until it returns false, the text ends, `limit` bytes have been read or the deadline
// has passed. The rest of a longer line is read in pieces of the same size and dropped, so memory
// stays bounded whatever the file holds.
template <typename LineFunction>
void ForEachLineStart(QIODevice& device, LineFunction&& line, qint64 limit = kRegistryFileLimit,
                      QDeadlineTimer deadline = QDeadlineTimer(QDeadlineTimer::Forever)) {
  std::array<char, kRegistryLineKept + 1> buffer;  // readLine keeps one byte for its terminating zero
  bool midLine = false;
  qint64 read = 0;
  for (unsigned pieces = 0;; ++pieces) {
    if (read >= limit || (pieces % 256 == 0 && deadline.hasExpired())) return;
    const qint64 got = device.readLine(buffer.data(), static_cast<qint64>(buffer.size()));
    if (got <= 0) return;
    read += got;
    const bool ends = buffer[got - 1] == '\n';
    if (!midLine) {
      qint64 size = ends ? got - 1 : got;
      if (size > 0 && buffer[size - 1] == '\r') --size;
      if (!line(QByteArrayView(buffer.data(), size))) return;
    }
    midLine = !ends;
  }
}

bool StartsWithNoCase(QByteArrayView text, QByteArrayView start) {
  return text.size() >= start.size() && QLatin1StringView(text.first(start.size())).compare(QLatin1StringView(start), Qt::CaseInsensitive) == 0;
}

// The registry file's form of a key path: every backslash doubled.
QString Escaped(QString path) { return path.replace(QStringLiteral("\\"), QStringLiteral("\\\\")); }

bool HoldsRegistryEntry(const QString& folder) {
  const QFileInfo entry(QDir(folder).filePath(kSystemReg));
  return entry.exists() || entry.isSymLink();
}

// The subfolders of `folder` (hidden ones too), by name.
QStringList Subfolders(const QString& folder) {
  QStringList folders;
  const QDir dir(folder);
  for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name))
    folders.append(dir.filePath(name));
  return folders;
}

QStringList LutrisGameFilePrefixes(const QString& gamesFolder, const QString& home, QDeadlineTimer deadline) {
  QStringList prefixes;
  const QDir dir(gamesFolder);
  for (const QString& name : dir.entryList({QStringLiteral("*.yml"), QStringLiteral("*.yaml")}, QDir::Files, QDir::Name)) {
    if (deadline.hasExpired()) break;
    QFile file;
    if (!OpenRegularFile(file, dir.filePath(name), kSmallFileLimit)) continue;
    prefixes += LutrisPrefixEntries(file, home);
  }
  return prefixes;
}

// The libraries of one Steam folder: the folder itself, then those its libraryfolders.vdf names.
QStringList SteamLibraries(const QString& steam) {
  QStringList libraries{steam};
  for (const char* vdf : {"steamapps/libraryfolders.vdf", "config/libraryfolders.vdf"}) {
    QFile file;
    if (!OpenRegularFile(file, QDir(steam).filePath(QLatin1StringView(vdf)), kSmallFileLimit)) continue;
    libraries += SteamLibraryFolders(file.read(kSmallFileLimit));
  }
  return libraries;
}

// Every folder that may hold a prefix, in the order of the places; not yet checked.
QStringList PlacesUnder(const QString& home, QDeadlineTimer deadline) {
  const QDir h(home);
  auto at = [&](const char* relative) { return h.filePath(QLatin1StringView(relative)); };
  QStringList places;

  places.append(at(".wine"));
  for (const QString& name : h.entryList({QStringLiteral(".wine*")}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name))
    places.append(h.filePath(name));
  places += Subfolders(at(".local/share/wineprefixes"));

  // Lutris: the prefixes its game files name (its own and its Flatpak's folders, older and newer
  // releases), and the folder it installs games into by default.
  for (const char* games : {".config/lutris/games", ".local/share/lutris/games", ".var/app/net.lutris.Lutris/config/lutris/games",
                            ".var/app/net.lutris.Lutris/data/lutris/games"})
    places += LutrisGameFilePrefixes(at(games), home, deadline);
  places += Subfolders(at("Games"));

  for (const char* bottles : {".local/share/bottles/bottles", ".var/app/com.usebottles.bottles/data/bottles/bottles"})
    places += Subfolders(at(bottles));

  // Steam's Proton: one prefix per game, in pfx below the game's number, in every library (a
  // second disk's SteamLibrary is named in the main folder's libraryfolders.vdf).
  for (const char* steam : {".local/share/Steam", ".steam/steam", ".steam/root", ".var/app/com.valvesoftware.Steam/.local/share/Steam",
                            ".var/app/com.valvesoftware.Steam/data/Steam"}) {
    for (const QString& library : SteamLibraries(h.filePath(QLatin1StringView(steam)))) {
      if (deadline.hasExpired()) return places;
      for (const QString& game : Subfolders(library + QStringLiteral("/steamapps/compatdata")))
        places.append(game + QStringLiteral("/pfx"));
    }
  }

  places += Subfolders(at(".PlayOnLinux/wineprefix"));
  return places;
}

}  // namespace

WineKeyPlace WineKeyPlaceFor(const QString& registryKey) {
  const qsizetype slash = registryKey.indexOf(u'\\');
  const QString root = slash < 0 ? registryKey : registryKey.left(slash);
  const QString path = slash < 0 ? QString() : registryKey.mid(slash + 1);
  if (root.compare(QStringLiteral("HKEY_CURRENT_USER"), Qt::CaseInsensitive) == 0) return {kUserReg, {Escaped(path)}};
  const QString software = QStringLiteral("Software\\");
  if (path.startsWith(software, Qt::CaseInsensitive)) {
    // The 32-bit view of a 64-bit prefix first, where a 32-bit game's key lies.
    const QString below = path.mid(software.size());
    return {kSystemReg, {Escaped(software + QStringLiteral("Wow6432Node\\") + below), Escaped(path)}};
  }
  return {kSystemReg, {Escaped(path)}};
}

bool OpenRegularFile(QFile& file, const QString& path, qint64 limit) {
  if (file.isOpen()) file.close();
#ifdef _WIN32
  const QFileInfo info(path);
  if (!info.isFile() || info.size() > limit) return false;
  file.setFileName(path);
  return file.open(QIODevice::ReadOnly);
#else
  // Not blocking: a pipe opened for reading would otherwise wait for a writer for ever. The file
  // is judged by what was opened, so nothing can be swapped in between.
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > limit) {
    ::close(fd);
    return false;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return false;
  }
  return true;
#endif
}

QStringList SteamLibraryFolders(QByteArrayView vdf) {
  // KeyValues: quoted strings (backslash escapes), braces, and // comments.
  struct Token {
    bool brace = false;
    char which = 0;
    QByteArray text;
  };
  QList<Token> tokens;
  for (qsizetype i = 0; i < vdf.size();) {
    const char c = vdf[i];
    if (c == '{' || c == '}') {
      tokens.append({true, c, {}});
      ++i;
    } else if (c == '"') {
      QByteArray text;
      ++i;
      while (i < vdf.size() && vdf[i] != '"') {
        if (vdf[i] == '\\' && i + 1 < vdf.size()) ++i;
        text.append(vdf[i]);
        ++i;
      }
      if (i >= vdf.size()) break;  // cut inside a string: not taken
      ++i;
      tokens.append({false, 0, text});
    } else if (c == '/' && i + 1 < vdf.size() && vdf[i + 1] == '/') {
      while (i < vdf.size() && vdf[i] != '\n') ++i;
    } else {
      ++i;
    }
  }
  QStringList folders;
  int depth = 0;
  for (qsizetype i = 0; i < tokens.size(); ++i) {
    if (tokens[i].brace) {
      depth += tokens[i].which == '{' ? 1 : -1;
      continue;
    }
    if (i + 1 >= tokens.size() || tokens[i + 1].brace) continue;
    const QByteArray& key = tokens[i].text;
    bool numbered = false;
    key.toUInt(&numbered);
    if (key.compare("path", Qt::CaseInsensitive) == 0 || (numbered && depth == 1)) {
      const QString folder = QString::fromUtf8(tokens[i + 1].text);
      if (folder.startsWith(u'/') && !folders.contains(QDir::cleanPath(folder))) folders.append(QDir::cleanPath(folder));
    }
    ++i;  // the value
  }
  return folders;
}

RegistryFileScan ScanRegistryText(QIODevice& device, const QStringList& sections, qint64 limit,
                                  QDeadlineTimer deadline) {
  RegistryFileScan scan;
  scan.readable = true;
  const qint64 start = device.pos();
  QList<QByteArray> wanted;
  for (const QString& section : sections) wanted.append(section.toUtf8());
  QList<bool> seen(wanted.size(), false);
  bool inKey = false;
  ForEachLineStart(device, [&](QByteArrayView line) {
    if (line.startsWith('[')) {
      // The key's section has ended: done when it held a value or no other section is left.
      if (inKey && (scan.hasSaveGame || scan.hasOptions || !seen.contains(false))) return false;
      inKey = false;
      const qsizetype close = line.indexOf(']');
      if (close < 0) return true;
      const QByteArrayView name = line.sliced(1, close - 1);
      for (qsizetype i = 0; i < wanted.size(); ++i) {
        if (name.size() == wanted[i].size() && StartsWithNoCase(name, wanted[i])) {
          inKey = true;
          seen[i] = true;
          scan.hasKey = true;
        }
      }
      return true;
    }
    if (!inKey) return true;
    if (StartsWithNoCase(line, "\"DataPSX\"=")) scan.hasSaveGame = true;
    if (StartsWithNoCase(line, "\"DataPC\"=")) scan.hasOptions = true;
    return !(scan.hasSaveGame && scan.hasOptions);
  }, limit, deadline);
  scan.bytesRead = device.pos() - start;
  return scan;
}

RegistryFileScan ScanWinePrefix(const QString& prefix, const QString& registryKey, QDeadlineTimer deadline) {
  if (deadline.hasExpired()) return {};
  const WineKeyPlace place = WineKeyPlaceFor(registryKey);
  QFile file;
  if (!OpenRegularFile(file, QDir(prefix).filePath(place.fileName), kRegistryFileLimit)) return {};
  // Read no further than the size the file had when opened (and a little more, for a file being
  // written): a file that says it is empty and never ends (/proc) costs a megabyte, not the limit.
  const qint64 limit = qMin(kRegistryFileLimit, file.size() + kSmallFileLimit);
  return ScanRegistryText(file, place.sections, limit, deadline);
}

QStringList LutrisPrefixEntries(QIODevice& device, const QString& home) {
  QStringList prefixes;
  ForEachLineStart(device, [&](QByteArrayView line) {
    QString text = QString::fromUtf8(line).trimmed();
    if (!text.startsWith(QStringLiteral("prefix:"))) return true;
    text = text.mid(7).trimmed();
    if (text.size() >= 2 && (text.front() == u'"' || text.front() == u'\'')) {
      const qsizetype close = text.indexOf(text.front(), 1);
      text = close < 0 ? QString() : text.mid(1, close - 1);
    }
    if (text == QStringLiteral("~")) text = home;
    else if (text.startsWith(QStringLiteral("~/"))) text = QDir(home).filePath(text.mid(2));
    // A folder on disk only: Qt would also take ":name" (its resource paths) as absolute.
    if (text.startsWith(u'/')) prefixes.append(QDir::cleanPath(text));
    return true;
  }, kSmallFileLimit);
  return prefixes;
}

QStringList WinePrefixCandidates(const QString& home, QDeadlineTimer deadline) {
  QStringList candidates;
  QSet<QString> known;
  for (const QString& place : PlacesUnder(home, deadline)) {
    if (deadline.hasExpired()) break;
    if (!HoldsRegistryEntry(place)) continue;
    const QFileInfo info(place);
    const QString identity = info.canonicalFilePath().isEmpty() ? info.absoluteFilePath() : info.canonicalFilePath();
    if (known.contains(identity)) continue;
    known.insert(identity);
    candidates.append(QDir::cleanPath(place));
  }
  return candidates;
}

QList<WinePrefixFound> ScanWinePrefixes(const QString& home, const QString& registryKey, int budgetMs) {
  const QDeadlineTimer deadline(budgetMs);
  QList<WinePrefixFound> found;
  for (const QString& prefix : WinePrefixCandidates(home, deadline))
    found.append({prefix, ScanWinePrefix(prefix, registryKey, deadline), false});
  return found;
}

bool SameFolder(const QString& a, const QString& b) {
  const QString canonicalA = QFileInfo(a).canonicalFilePath();
  const QString canonicalB = QFileInfo(b).canonicalFilePath();
  if (canonicalA.isEmpty() || canonicalB.isEmpty()) return QDir::cleanPath(a) == QDir::cleanPath(b);
  return canonicalA == canonicalB;
}

QList<WinePrefixFound> ScanWinePrefixes(const QString& home, const QString& registryKey, const QString& inUse,
                                        int budgetMs) {
  QList<WinePrefixFound> found = ScanWinePrefixes(home, registryKey, budgetMs);
  bool listed = false;
  for (WinePrefixFound& prefix : found) {
    prefix.inUse = !inUse.isEmpty() && SameFolder(prefix.path, inUse);
    listed = listed || prefix.inUse;
  }
  if (!inUse.isEmpty() && !listed && HoldsRegistryEntry(inUse))
    found.prepend({QDir::cleanPath(inUse), ScanWinePrefix(inUse, registryKey), true});
  return found;
}

QStringList WinePrefixesHoldingKey(const QString& home, const QString& registryKey) {
  QStringList holding;
  for (const WinePrefixFound& prefix : ScanWinePrefixes(home, registryKey))
    if (prefix.scan.hasKey) holding.append(prefix.path);
  return holding;
}

}  // namespace vt2
