/*
 * Writes a list of full paths as lines of text, reads such text back while it is still arriving,
 * and derives the socket name by which two starts of the program find each other. Writer and
 * reader agree through the shared first line and the percent-encoding. The reader keeps nothing
 * between calls: it begins at the first byte each time, so it needs everything received so far,
 * and it hands out files only with Complete.
 */
#include "app/OpenRequest.h"

#include <QCryptographicHash>
#include <QDir>

namespace vt2 {

namespace {

const QByteArray kFirstLine = QByteArrayLiteral("vt2-open");

bool IsFullPath(const QString& path) {
  // A decoded "%00" puts a null character into the path, which the test for a relative path does
  // not look for.
  if (path.isEmpty() || path.contains(QChar(u'\0'))) return false;
  return !QDir::isRelativePath(path);
}

}  // namespace

QByteArray EncodeOpenRequest(const QStringList& files) {
  QByteArray request = kFirstLine + '\n';
  // Encoding turns a line break inside a file name into "%0A", so it cannot end the line early;
  // slashes stay readable.
  for (const QString& file : files) request += file.toUtf8().toPercentEncoding("/") + '\n';
  return request + '\n';
}

OpenRequestParse ParseOpenRequest(const QByteArray& received) {
  OpenRequestParse parse;
  if (received.size() > kMaxOpenRequestSize) {
    parse.state = OpenRequestState::Invalid;
    return parse;
  }
  qsizetype start = 0;
  bool first = true;
  while (true) {
    const qsizetype end = received.indexOf('\n', start);
    // No line break yet: "vt2-o" can still grow into the first line and stays Incomplete, while
    // "vt3" is Invalid at once.
    if (end < 0) {
      // A first line that cannot become the right one is no request.
      if (first && !kFirstLine.startsWith(received.mid(start))) parse.state = OpenRequestState::Invalid;
      parse.files.clear();
      return parse;
    }
    const QByteArray line = received.mid(start, end - start);
    start = end + 1;
    if (first) {
      if (line != kFirstLine) {
        parse.state = OpenRequestState::Invalid;
        return parse;
      }
      first = false;
      continue;
    }
    if (line.isEmpty()) {
      if (start != received.size()) break;  // bytes after the end
      parse.state = OpenRequestState::Complete;
      return parse;
    }
    const QByteArray bytes = QByteArray::fromPercentEncoding(line);
    const QString file = QString::fromUtf8(bytes);
    // Malformed UTF-8 decodes to replacement characters, so encoding the text again gives other
    // bytes and the request is refused. The count is tested before the append: file 64 still fits,
    // file 65 does not.
    if (parse.files.size() == kMaxOpenRequestFiles || !IsFullPath(file) || file.toUtf8() != bytes) break;
    parse.files.append(file);
  }
  parse.state = OpenRequestState::Invalid;
  parse.files.clear();
  return parse;
}

QString OpenRequestServerName(Platform platform, const QString& userName, const QString& runtimeFolder,
                              const QString& homeFolder) {
  if (platform != Platform::Windows) {
    if (runtimeFolder.isEmpty() || QDir::isRelativePath(runtimeFolder)) return {};
    return QDir(runtimeFolder).filePath(QStringLiteral("vt2-save-mixer.socket"));
  }
  // Only letters and digits of the name go into the pipe's name.
  QString user;
  for (const QChar c : userName)
    if (c.isLetterOrNumber() && c.unicode() < 128) user += c;
  // Windows names folders without regard to case or to the kind of slash.
  const QByteArray home = QDir::cleanPath(QString(homeFolder).replace(u'\\', u'/')).toLower().toUtf8();
  // Twelve hex digits keep 48 bits of the digest. The home folder alone feeds it, so users whose
  // names both shrink to "user" still differ by their homes.
  const QByteArray digest = QCryptographicHash::hash(home, QCryptographicHash::Sha256).toHex().left(12);
  return QStringLiteral("vt2-save-mixer-") + (user.isEmpty() ? QStringLiteral("user") : user) + u'-' +
         QString::fromLatin1(digest);
}

}  // namespace vt2
