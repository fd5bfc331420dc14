// Where the help document is found: under the start folder, beside the program (a build folder),
// or in the installed data folder beside the program's bin folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "app/HelpDocument.h"

namespace vt2::test {
namespace {

const QString kRelative = QStringLiteral(".\\HELP\\Vt2Mixer.htm");

void Touch(const QString& path) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

TEST(HelpDocument, FirstExistingPlaceWins) {
  QTemporaryDir root;
  const QString start = root.filePath("start");
  const QString bin = root.filePath("usr/bin");
  const QString installed = root.filePath("usr/share/vt2-save-mixer/HELP/Vt2Mixer.htm");
  QDir().mkpath(start);
  QDir().mkpath(bin);

  // Nowhere: the start folder's path, which the shell then fails to open quietly.
  EXPECT_EQ(FindHelpDocument(kRelative, start, bin), QDir::cleanPath(start + "/HELP/Vt2Mixer.htm"));

  Touch(installed);
  EXPECT_EQ(FindHelpDocument(kRelative, start, bin), QDir::cleanPath(installed)) << "the installed way";

  Touch(bin + "/HELP/Vt2Mixer.htm");
  EXPECT_EQ(FindHelpDocument(kRelative, start, bin), QDir::cleanPath(bin + "/HELP/Vt2Mixer.htm"))
      << "beside the program, as in the build folder";

  Touch(start + "/HELP/Vt2Mixer.htm");
  EXPECT_EQ(FindHelpDocument(kRelative, start, bin), QDir::cleanPath(start + "/HELP/Vt2Mixer.htm"));
  EXPECT_EQ(FindHelpDocument("./HELP/Vt2Mixer.htm", start, bin), QDir::cleanPath(start + "/HELP/Vt2Mixer.htm"));
}

}  // namespace
}  // namespace vt2::test
