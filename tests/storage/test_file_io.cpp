// Whole-file reads and writes: a refused or failed write leaves the old file exactly as it was.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <string>

#include "../support/FileSizeLimit.h"
#include "storage/FileIo.h"

namespace vt2 {
namespace {

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return "<missing>";
  return file.readAll();
}

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(file.write(bytes), bytes.size());
}

class FileIoTest : public ::testing::Test {
 protected:
  QString Path(const QString& name) const { return m_dir.filePath(name); }
  QStringList Entries() const { return QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden); }
  QTemporaryDir m_dir;
};

TEST_F(FileIoTest, WritesAndReplaces) {
  QString path = Path("a.bin");
  EXPECT_EQ(WriteWholeFile(path, "first"), FileError::None);
  EXPECT_EQ(ReadAll(path), "first");
  EXPECT_EQ(WriteWholeFile(path, "second, longer"), FileError::None);
  EXPECT_EQ(ReadAll(path), "second, longer");
  EXPECT_EQ(Entries(), QStringList{"a.bin"}) << "no temporary file stays beside it";
}

TEST_F(FileIoTest, RefusedWritesLeaveEverythingAlone) {
  const QByteArray old = "old contents";
  WriteFile(Path("readonly.bin"), old);
  QFile::setPermissions(Path("readonly.bin"), QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
  ASSERT_TRUE(QDir(m_dir.path()).mkdir("folder.bin"));
  QString longName = Path(QString(300, QLatin1Char('n')) + ".bin");

  struct Case {
    const char* what;
    QString path;
    FileError error;
  } cases[] = {
      // Refused even for a user (root) whom the system would let write it.
      {"read-only file", Path("readonly.bin"), FileError::PermissionDenied},
      {"a folder named as the file", Path("folder.bin"), FileError::PathFileAccess},
      {"a name with a zero character", Path("readonly.bin") + QChar(0) + "x", FileError::BadFileName},
      {"a name too long for the system", longName, FileError::BadFileName},
      {"an empty name", QString(), FileError::BadFileName},
      {"a folder that does not exist", Path("missing/a.bin"), FileError::PathNotFound},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WriteWholeFile(c.path, "new contents"), c.error) << c.what;
    EXPECT_EQ(ReadAll(Path("readonly.bin")), old) << c.what;
  }
  EXPECT_EQ(Entries(), (QStringList{"folder.bin", "readonly.bin"})) << "nothing was created";
  EXPECT_TRUE(QDir(Path("folder.bin")).isEmpty());
}

// A full disk, for real: a child process may only grow files to 4096 bytes (RLIMIT_FSIZE, with
// SIGXFSZ ignored so that write() fails with EFBIG instead of killing it) and writes 8724 bytes
// over a file of 100 bytes.
TEST_F(FileIoTest, FullDiskKeepsTheOldFile) {
  QString path = Path("full.bin");
  const QByteArray old(100, 'o');
  WriteFile(path, old);
  const std::string reported = test::RunWithFileSizeLimit(4096, [&] {
    return std::to_string(ErrorNumber(WriteWholeFile(path, std::string(8724, 'n'))));
  });
  EXPECT_EQ(reported, std::to_string(ErrorNumber(FileError::DiskFull)));
  EXPECT_EQ(ReadAll(path), old);
  EXPECT_EQ(Entries(), QStringList{"full.bin"}) << "the partly written new file is gone";
}

TEST_F(FileIoTest, ReadsSmallAndLargeFiles) {
  QByteArray small = "abc";
  QByteArray large(3 << 20, '\0');
  for (int i = 0; i < large.size(); ++i) large[i] = static_cast<char>(i * 13);
  WriteFile(Path("small"), small);
  WriteFile(Path("large"), large);
  WriteFile(Path("empty"), QByteArray());
  for (const auto& [name, bytes] : {std::pair{"small", small}, std::pair{"large", large}, std::pair{"empty", QByteArray()}}) {
    InputFile file;
    ASSERT_EQ(file.Open(Path(name)), FileError::None) << name;
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(file.Bytes().data()), static_cast<qsizetype>(file.Bytes().size())),
              bytes)
        << name;
    EXPECT_EQ(FileLengthOf(Path(name)), bytes.size()) << name;
  }
}

TEST_F(FileIoTest, ReadFailures) {
  ASSERT_TRUE(QDir(m_dir.path()).mkdir("folder"));
  struct Case {
    const char* what;
    QString path;
    FileError error;
  } cases[] = {
      {"missing file", Path("missing"), FileError::FileNotFound},
      {"a folder", Path("folder"), FileError::PathFileAccess},
      {"a device", "/dev/zero", FileError::PathFileAccess},
      {"a zero character", Path("x") + QChar(0), FileError::BadFileName},
  };
  for (const auto& c : cases) {
    InputFile file;
    EXPECT_EQ(file.Open(c.path), c.error) << c.what;
    EXPECT_TRUE(file.Bytes().empty()) << c.what;
  }
  EXPECT_EQ(FileLengthOf(Path("missing")), -1);
  EXPECT_EQ(FileLengthOf(Path("folder")), -1);
}

}  // namespace
}  // namespace vt2
