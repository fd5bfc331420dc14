/*
 * Tries three folders in a fixed order and returns a cleaned path, whether or not the document
 * exists.
 */
#include "app/HelpDocument.h"

#include <QDir>
#include <QFileInfo>

namespace vt2 {

QString FindHelpDocument(const QString& relative, const QString& startDirectory, const QString& programDirectory) {
  QString path = relative;
  // Outside Windows a backslash is an ordinary character in a file name, so ".\HELP\Vt2Mixer.htm"
  // would name no folder.
  path.replace(u'\\', u'/');
  const QString candidates[] = {
      QDir(startDirectory).absoluteFilePath(path),
      QDir(programDirectory).absoluteFilePath(path),
      QDir(QDir(programDirectory).absoluteFilePath(QString::fromLatin1(kInstalledDataFolder))).absoluteFilePath(path),
  };
  for (const QString& candidate : candidates)
    if (QFileInfo::exists(candidate)) return QDir::cleanPath(candidate);
  return QDir::cleanPath(candidates[0]);
}

}  // namespace vt2
