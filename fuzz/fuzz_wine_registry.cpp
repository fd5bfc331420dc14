// Feeds any bytes to the readers of a Wine prefix's files: the registry file scan that looks for
// the game's key (as system.reg and as user.reg name it), and the "prefix:" entries of a Lutris
// game file. The scan's findings must be ones a plain reading of every line start also finds.
#include <QBuffer>
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "storage/WinePrefixes.h"

namespace {

// Every line's start, as the scan sees it: at most kRegistryLineKept bytes, without its line end.
QList<QByteArrayView> LineStarts(QByteArrayView text) {
  QList<QByteArrayView> lines;
  while (!text.isEmpty()) {
    qsizetype end = text.indexOf('\n');
    QByteArrayView line = end < 0 ? text : text.first(end);
    text = end < 0 ? QByteArrayView() : text.sliced(end + 1);
    line = line.first(std::min<qsizetype>(line.size(), vt2::kRegistryLineKept));
    if (line.endsWith('\r')) line.chop(1);
    lines.append(line);
  }
  return lines;
}

bool NoCaseStart(QByteArrayView line, QByteArrayView start) {
  return line.size() >= start.size() && line.first(start.size()).toByteArray().toLower() == start.toByteArray().toLower();
}

void ScanAndCheck(const QByteArray& bytes, const QString& registryKey) {
  const vt2::WineKeyPlace place = vt2::WineKeyPlaceFor(registryKey);
  QByteArray copy = bytes;
  QBuffer buffer(&copy);
  buffer.open(QIODevice::ReadOnly);
  const vt2::RegistryFileScan scan = vt2::ScanRegistryText(buffer, place.sections);
  if (!scan.readable || scan.bytesRead < 0 || scan.bytesRead > bytes.size()) std::abort();
  if ((scan.hasSaveGame || scan.hasOptions) && !scan.hasKey) std::abort();

  // A plain reading of the whole text: what the scan found must be there.
  bool key = false, save = false, options = false, inKey = false;
  for (QByteArrayView line : LineStarts(bytes)) {
    if (line.startsWith('[')) {
      inKey = false;
      for (const QString& section : place.sections)
        if (NoCaseStart(line, "[" + section.toUtf8() + "]")) inKey = key = true;
      continue;
    }
    if (inKey && NoCaseStart(line, "\"DataPSX\"=")) save = true;
    if (inKey && NoCaseStart(line, "\"DataPC\"=")) options = true;
  }
  if ((scan.hasKey && !key) || (scan.hasSaveGame && !save) || (scan.hasOptions && !options)) std::abort();
  // Without a stop, nothing found is missed.
  if (scan.bytesRead == bytes.size() && (scan.hasKey != key)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  ScanAndCheck(bytes, QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Orvex\\Veltrane\\BootSys"));
  ScanAndCheck(bytes, QStringLiteral("HKEY_CURRENT_USER\\Software\\Orvex\\Veltrane\\BootSys"));

  QByteArray copy = bytes;
  QBuffer buffer(&copy);
  buffer.open(QIODevice::ReadOnly);
  for (const QString& prefix : vt2::LutrisPrefixEntries(buffer, QStringLiteral("/home/p")))
    if (!prefix.startsWith(u'/')) std::abort();
  return 0;
}
