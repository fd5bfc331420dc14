#pragma once
// Messages about a file name the file: the message's own text, then the file's name on a line of
// its own. The command-line tool shows the name in front instead ("friend.reg: ERROR: ...").
#include <QDir>
#include <QString>
#include <QStringList>

#include "app/DialogPort.h"

namespace vt2 {

// The name as a message shows it.
inline QString ShownFileName(const QString& fileName) { return QDir::toNativeSeparators(fileName); }

// `message` about the file `fileName`: its text, then the file's name on the next line. An empty
// name (standard input) adds nothing.
inline Message AboutFile(Message message, const QString& fileName) {
  if (!fileName.isEmpty()) message.text += QStringLiteral("\r\n") + ShownFileName(fileName);
  return message;
}

// For the tool: a message about `fileName` as one line that starts with the name, its file line
// taken out. Whether it was about the file: false leaves `message` as it was.
inline bool NameFileInFront(Message& message, const QString& fileName) {
  if (fileName.isEmpty()) return false;
  const QString shown = ShownFileName(fileName);
  QStringList lines = message.text.split(QStringLiteral("\r\n"));
  const qsizetype at = lines.indexOf(shown, 1);
  if (at < 1) return false;
  lines.removeAt(at);
  message.text = lines.join(QStringLiteral("\r\n"));
  message.title = message.title.isEmpty() ? shown : shown + QStringLiteral(": ") + message.title;
  return true;
}

}  // namespace vt2
