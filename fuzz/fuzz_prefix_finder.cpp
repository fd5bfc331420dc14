// Feeds any bytes to the Wine prefix finder: Steam's libraryfolders.vdf reader, and the walk over a
// home folder built from the input (folders, files, pipes and links to devices in the places the
// finder looks), which must end within its budget, list each prefix once and only folders that
// hold a registry entry.
//
// The input is lines "path<TAB>content"; the path is kept to letters, digits and "._-/" below the
// scratch home. A content of "@fifo" makes a pipe, "@zero" a link to /dev/zero, "@dir" a folder.
#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <sys/stat.h>

#include "FuzzSupport.h"
#include "storage/WinePrefixes.h"

namespace {

QString SafePath(const QByteArray& raw) {
  QString path;
  for (char c : raw.left(120)) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
        c == '-' || c == '/')
      path.append(QLatin1Char(c));
  }
  path = QDir::cleanPath(path);
  while (path.startsWith(u'/')) path.remove(0, 1);
  if (path.isEmpty() || path == u'.' || path.startsWith(QStringLiteral(".."))) return {};
  return path;
}

void Build(const QString& home, const QByteArray& input) {
  int entries = 0;
  for (const QByteArray& line : input.split('\n')) {
    if (++entries > 12) break;
    const qsizetype tab = line.indexOf('\t');
    const QString path = SafePath(tab < 0 ? line : line.left(tab));
    if (path.isEmpty()) continue;
    const QByteArray content = tab < 0 ? QByteArray() : line.mid(tab + 1);
    const QString full = QDir(home).filePath(path);
    QDir().mkpath(QFileInfo(full).path());
    if (content == "@dir") {
      QDir().mkpath(full);
    } else if (content == "@fifo") {
      ::mkfifo(QFile::encodeName(full).constData(), 0600);
    } else if (content == "@zero") {
      QFile::link(QStringLiteral("/dev/zero"), full);
    } else {
      // Never into a pipe an earlier line made (opening it to write would wait for a reader for
      // ever) nor a device: only a new or a regular file gets the content.
      struct stat existing {};
      if (::stat(QFile::encodeName(full).constData(), &existing) == 0 && !S_ISREG(existing.st_mode)) continue;
      QFile file(full);
      if (file.open(QIODevice::WriteOnly)) file.write(content);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

  for (const QString& folder : vt2::SteamLibraryFolders(bytes))
    if (!folder.startsWith(u'/') || folder != QDir::cleanPath(folder)) std::abort();

  static const QString home = vt2::fuzz::MemoryFolder() + QStringLiteral("/home");
  QDir(home).removeRecursively();
  QDir().mkpath(home);
  Build(home, bytes);

  QElapsedTimer timer;
  timer.start();
  const QStringList candidates = vt2::WinePrefixCandidates(home, QDeadlineTimer(200));
  const QList<vt2::WinePrefixFound> found =
      vt2::ScanWinePrefixes(home, QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Orvex\\Veltrane\\BootSys"), 200);
  if (timer.elapsed() > 5000) std::abort();  // far beyond the two budgets
  QSet<QString> seen;
  for (const QString& candidate : candidates) {
    if (seen.contains(candidate)) std::abort();
    seen.insert(candidate);
    const QFileInfo entry(QDir(candidate).filePath(QStringLiteral("system.reg")));
    if (!entry.exists() && !entry.isSymLink()) std::abort();
  }
  for (const vt2::WinePrefixFound& prefix : found)
    if ((prefix.scan.hasSaveGame || prefix.scan.hasOptions) && !prefix.scan.hasKey) std::abort();
  return 0;
}
