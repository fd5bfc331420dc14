#include "app/OpenRequest.h"

#include <QDir>

namespace vt2 {

namespace {

const QByteArray kFirstLine = QByteArrayLiteral("vt2-open");

bool IsFullPath(const QString& path) {
  if (path.isEmpty() || path.contains(QChar(u'\0'))) return false;
  return !QDir::isRelativePath(path);
}

}  // namespace

QByteArray EncodeOpenRequest(const QStringList& files) {
  QByteArray request = kFirstLine + '\n';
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
    if (parse.files.size() == kMaxOpenRequestFiles || !IsFullPath(file) || file.toUtf8() != bytes) break;
    parse.files.append(file);
  }
  parse.state = OpenRequestState::Invalid;
  parse.files.clear();
  return parse;
}

QString OpenRequestServerName(const QString& userName, const QString& runtimeFolder) {
  // Only letters and digits of the name go into the socket's name.
  QString user;
  for (const QChar c : userName)
    if (c.isLetterOrNumber() && c.unicode() < 128) user += c;
  const QString name = QStringLiteral("vt2-save-mixer-") + (user.isEmpty() ? QStringLiteral("user") : user);
  if (runtimeFolder.isEmpty()) return name;
  return QDir(runtimeFolder).filePath(QStringLiteral("vt2-save-mixer.socket"));
}

}  // namespace vt2
