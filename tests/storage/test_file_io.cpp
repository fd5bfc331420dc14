// Whole-file reads and writes: a refused or failed write leaves the old file exactly as it was.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "../support/FileSizeLimit.h"
#include "storage/FileIo.h"

namespace vt2 {
namespace {

// A file that cannot be opened reads as the text <missing>, so a comparison with expected contents
// fails visibly and an absent file is never mistaken for an empty one.
QByteArray ReadAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return "<missing>";
  return file.readAll();
}

// Sets files up without the writer under test. A failed ASSERT leaves only this helper: the
// failure is recorded, but the calling test runs on.
void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(file.write(bytes), bytes.size());
}

// GoogleTest builds a new fixture for each test, so each one starts with its own empty folder, and
// QTemporaryDir removes that folder when the fixture goes.
class FileIoTest : public ::testing::Test {
 protected:
  QString Path(const QString& name) const { return m_dir.filePath(name); }
  // Hidden files are listed too, so a leftover temporary file with a leading dot would show. QDir
  // sorts by name by default, which is why expected lists are written in alphabetical order.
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
  // 304 characters with the extension, over the 255 that common file systems allow for one name.
  QString longName = Path(QString(300, QLatin1Char('n')) + ".bin");

  // In the zero character case the part before the zero names an existing file. A path cut off
  // there, as C functions would cut it, would reach readonly.bin instead of being refused as a bad
  // name.
  struct Case {
    const char* what;
    QString path;
    FileError error;
  } cases[] = {
      // Refused even for a user (root) whom the system would let write it.
      {"read-only file", Path("readonly.bin"), FileError::PermissionDenied},
      {"a folder named as the file", Path("folder.bin"), FileError::PathFileAccess},
      {"a name with a zero character", Path("readonly.bin") + QChar(0) + "x", FileError::BadFileName},
#ifndef _WIN32
      // Windows (and Wine) name a too long name in ways that depend on the file system.
      {"a name too long for the system", longName, FileError::BadFileName},
#endif
      {"an empty name", QString(), FileError::BadFileName},
      {"a folder that does not exist", Path("missing/a.bin"), FileError::PathNotFound},
  };
  // The old file is read again after every case, so a case that damages it is named in the
  // failure.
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
#ifdef _WIN32
  GTEST_SKIP() << "not on Windows: a full disk is made with fork and a file size limit (RLIMIT_FSIZE), which Windows lacks";
#else
  QString path = Path("full.bin");
  const QByteArray old(100, 'o');
  WriteFile(path, old);
  // The write happens in the child, so its result comes back as text: the error number turned into
  // a string. The limit of 4096 lies between the old size (100) and the new one (8724), so the
  // write has to fail partway.
  const std::string reported = test::RunWithFileSizeLimit(4096, [&] {
    return std::to_string(ErrorNumber(WriteWholeFile(path, std::string(8724, 'n'))));
  });
  EXPECT_EQ(reported, std::to_string(ErrorNumber(FileError::DiskFull)));
  EXPECT_EQ(ReadAll(path), old);
  EXPECT_EQ(Entries(), QStringList{"full.bin"}) << "the partly written new file is gone";
#endif
}

// Reads until the first empty chunk. An empty chunk also follows a failed open or a stop by the
// watch, so the joined bytes alone do not prove a complete read; the caller checks Error() as
// well.
QByteArray ReadInChunks(InputFile& file, std::size_t* largestChunk = nullptr) {
  QByteArray all;
  for (auto chunk = file.NextChunk(); !chunk.empty(); chunk = file.NextChunk()) {
    all.append(reinterpret_cast<const char*>(chunk.data()), static_cast<qsizetype>(chunk.size()));
    if (largestChunk) *largestChunk = std::max(*largestChunk, chunk.size());
  }
  return all;
}

TEST_F(FileIoTest, ReadsSmallAndLargeFilesInBoundedPieces) {
  QByteArray small = "abc";
  QByteArray large(3 << 20, '\0');
  // 13 is odd, so the pattern runs through all 256 byte values before it repeats (i = 20 gives
  // 260, stored as 4). Pieces swapped or shifted by anything but a multiple of 256 bytes change
  // the contents.
  for (int i = 0; i < large.size(); ++i) large[i] = static_cast<char>(i * 13);
  WriteFile(Path("small"), small);
  WriteFile(Path("large"), large);
  WriteFile(Path("empty"), QByteArray());
  // The elements of a braced list in a range for must have one type, hence the explicit
  // QByteArray() for the empty file.
  for (const auto& [name, bytes] : {std::pair{"small", small}, std::pair{"large", large}, std::pair{"empty", QByteArray()}}) {
    InputFile file;
    ASSERT_EQ(file.Open(Path(name)), FileError::None) << name;
    EXPECT_EQ(file.Size(), bytes.size()) << name;
    std::size_t largest = 0;
    EXPECT_EQ(ReadInChunks(file, &largest), bytes) << name;
    EXPECT_LE(largest, InputFile::kChunkSize) << name;
    EXPECT_EQ(file.Error(), FileError::None) << name;
    EXPECT_EQ(FileLengthOf(Path(name)), bytes.size()) << name;
  }
}

// The extra byte lets a caller tell a file that just fits from one that is too long: with ten
// bytes in the file, limit 10 returns 10 bytes, while limit 4 returns 5, one more than allowed.
TEST_F(FileIoTest, ReadRestStopsOneBytePastItsLimit) {
  WriteFile(Path("ten"), "0123456789");
  for (const auto& [limit, expected] : {std::pair{std::size_t{20}, QByteArray("0123456789")},
                                        std::pair{std::size_t{10}, QByteArray("0123456789")},
                                        std::pair{std::size_t{4}, QByteArray("01234")}}) {
    InputFile file;
    ASSERT_EQ(file.Open(Path("ten")), FileError::None);
    std::vector<std::uint8_t> bytes;
    EXPECT_EQ(file.ReadRest(limit, bytes), FileError::None);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())), expected)
        << limit;
  }
}

// The watch is asked before every read with what was read so far; false stops the reading there.
TEST_F(FileIoTest, AWatchedReadStopsWhenTheWatchSaysSo) {
  constexpr std::size_t kChunk = InputFile::kChunkSize;
  const QString path = Path("three");
  WriteFile(path, QByteArray(static_cast<qsizetype>(3 * kChunk + 10), 'w'));
  for (int stopAt : {0, 1, 3}) {  // the call that says stop (1-based); 0: none
    SCOPED_TRACE(stopAt);
    InputFile file;
    ASSERT_EQ(file.Open(path), FileError::None);
    std::vector<std::pair<qint64, qint64>> calls;
    // The call is recorded before the answer is worked out, so the call that says stop is counted
    // too. With stopAt 3, calls 1 and 2 return true and call 3 returns false.
    file.Watch([&](qint64 read, qint64 size) {
      calls.emplace_back(read, size);
      return stopAt == 0 || static_cast<int>(calls.size()) < stopAt;
    });
    std::vector<std::uint8_t> bytes;
    // A stop is not an error: ReadRest returns None for it as well, and only Cancelled() tells a
    // shortened result from a whole one.
    EXPECT_EQ(file.ReadRest(1 << 30, bytes), FileError::None);
    EXPECT_EQ(file.Cancelled(), stopAt != 0);
    // The watch is asked before a read, so stopping at call n leaves n - 1 chunks: none for 1, two
    // for 3.
    const std::size_t expected = stopAt == 0 ? 3 * kChunk + 10 : (static_cast<std::size_t>(stopAt) - 1) * kChunk;
    EXPECT_EQ(bytes.size(), expected);
    // Four reads of data and the one that finds the end; a stop ends the calls.
    ASSERT_EQ(calls.size(), stopAt == 0 ? 5u : static_cast<std::size_t>(stopAt));
    // Call i sees i whole chunks read: 0, 1, 2, 3 chunks. The fifth call (i = 4) comes after the
    // last 10 bytes, so the minimum caps it at the file size.
    for (std::size_t i = 0; i < calls.size(); ++i) {
      EXPECT_EQ(calls[i].first, static_cast<qint64>(std::min(i * kChunk, 3 * kChunk + 10)));
      EXPECT_EQ(calls[i].second, static_cast<qint64>(3 * kChunk + 10));
    }
    EXPECT_TRUE(file.NextChunk().empty()) << "nothing more after a stop or the end";
  }
}

// A file that shrinks while it is read ends the reading early; nothing is mapped, so nothing breaks.
TEST_F(FileIoTest, AFileThatShrinksWhileReadJustEnds) {
  QString path = Path("shrinking");
  WriteFile(path, QByteArray(4 * static_cast<qsizetype>(InputFile::kChunkSize), 'z'));
  InputFile file;
  ASSERT_EQ(file.Open(path), FileError::None);
  EXPECT_EQ(file.NextChunk().size(), InputFile::kChunkSize);
  // One chunk has been read, so the read position now lies far behind the new end at byte 10. The
  // next read finds nothing and counts as the end of the file, not as a failure.
  ASSERT_TRUE(QFile::resize(path, 10));
  EXPECT_TRUE(file.NextChunk().empty());
  EXPECT_EQ(file.Error(), FileError::None);
}

TEST_F(FileIoTest, ReadFailures) {
#ifdef _WIN32
  GTEST_SKIP() << "not on Windows: named pipes (mkfifo), devices (/dev) and symbolic links are POSIX files";
#else
  ASSERT_TRUE(QDir(m_dir.path()).mkdir("folder"));
  // Nobody writes to this pipe. A plain blocking open for reading would wait for a writer forever,
  // so the pipe has to be recognised before such an open.
  ASSERT_EQ(::mkfifo(QFile::encodeName(Path("pipe")).constData(), 0600), 0);
  struct Case {
    const char* what;
    QString path;
    FileError error;
  } cases[] = {
      {"missing file", Path("missing"), FileError::FileNotFound},
      {"a folder", Path("folder"), FileError::PathFileAccess},
      {"a device", "/dev/zero", FileError::PathFileAccess},
      {"a named pipe", Path("pipe"), FileError::PathFileAccess},
      {"a zero character", Path("x") + QChar(0), FileError::BadFileName},
  };
  // CheckInputPath must give the same answer as Open for each path, and a file object whose Open
  // failed must still be usable: it just yields no data.
  for (const auto& c : cases) {
    InputFile file;
    EXPECT_EQ(file.Open(c.path), c.error) << c.what;
    EXPECT_EQ(CheckInputPath(c.path), c.error) << c.what;
    EXPECT_TRUE(file.NextChunk().empty()) << c.what;
  }
  // -1 means no length at all, distinct from the 0 of an empty file.
  EXPECT_EQ(FileLengthOf(Path("missing")), -1);
  EXPECT_EQ(FileLengthOf(Path("folder")), -1);
#endif
}

// Only regular files are replaced; a link to one is written through and stays a link; anything
// else is refused and left as it was.
TEST_F(FileIoTest, WritesOnlyOverRegularFiles) {
#ifdef _WIN32
  GTEST_SKIP() << "not on Windows: named pipes (mkfifo), devices (/dev) and symbolic links are POSIX files";
#else
  namespace fs = std::filesystem;
  const fs::path dir = FsPath(m_dir.path());
  WriteFile(Path("target.bin"), "old");
  ASSERT_EQ(::mkfifo(QFile::encodeName(Path("pipe")).constData(), 0600), 0);
  ASSERT_TRUE(QDir(m_dir.path()).mkdir("folder"));
  fs::create_symlink(dir / "target.bin", dir / "link-to-file");
  // A relative target counts from the folder that holds the link, not from the working directory
  // of the test.
  fs::create_symlink("target.bin", dir / "relative-link");
  fs::create_symlink(dir / "pipe", dir / "link-to-pipe");
  fs::create_symlink("/dev/null", dir / "link-to-device");
  fs::create_symlink(dir / "folder", dir / "link-to-folder");
  // Creating a link does not check its target, so loop-a can point to loop-b before that exists.
  fs::create_symlink(dir / "loop-b", dir / "loop-a");
  fs::create_symlink(dir / "loop-a", dir / "loop-b");
  fs::create_symlink(dir / "missing-folder" / "x.bin", dir / "dangling-into-missing");
  fs::create_symlink(dir / "new-by-link.bin", dir / "dangling-into-folder");

  // PathFileAccess covers both special files and folders; the expected WriteTarget keeps the two
  // apart.
  struct Case {
    const char* what;
    const char* name;
    FileError error;
    WriteTarget target;
  } refused[] = {
      {"a named pipe", "pipe", FileError::PathFileAccess, WriteTarget::SpecialFile},
      {"a link to a pipe", "link-to-pipe", FileError::PathFileAccess, WriteTarget::SpecialFile},
      {"a link to a device", "link-to-device", FileError::PathFileAccess, WriteTarget::SpecialFile},
      {"a link to a folder", "link-to-folder", FileError::PathFileAccess, WriteTarget::Folder},
      {"links that loop", "loop-a", FileError::PathFileAccess, WriteTarget::SpecialFile},
      {"a link into a missing folder", "dangling-into-missing", FileError::PathNotFound, WriteTarget::MissingFolder},
  };
  for (const auto& c : refused) {
    EXPECT_EQ(ClassifyWriteTarget(Path(c.name)), c.target) << c.what;
    EXPECT_EQ(WriteWholeFile(Path(c.name), "new"), c.error) << c.what;
  }
  EXPECT_EQ(ClassifyWriteTarget("/dev/null"), WriteTarget::SpecialFile);
  EXPECT_EQ(WriteWholeFile("/dev/null", "new"), FileError::PathFileAccess);
  // Run as root, a writer that renames a new file over its target could turn the device into a
  // regular file; this would show it.
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  EXPECT_TRUE(fs::is_fifo(dir / "pipe"));
  // symlink_status looks at the link itself, where status would follow it, and fail on the loop.
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / "link-to-pipe")));
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / "loop-a")));
  EXPECT_EQ(ReadAll(Path("target.bin")), "old");

  // Each link writes its own name, so the second pass cannot succeed on contents left by the
  // first.
  for (const char* link : {"link-to-file", "relative-link"}) {
    EXPECT_EQ(ClassifyWriteTarget(Path(link)), WriteTarget::RegularFile) << link;
    EXPECT_EQ(WriteWholeFile(Path(link), link), FileError::None) << link;
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / link))) << link << " stays a link";
    EXPECT_EQ(ReadAll(Path("target.bin")), link) << link;
  }
  // The target is missing but its folder exists, so the write creates the target and keeps the
  // link.
  EXPECT_EQ(ClassifyWriteTarget(Path("dangling-into-folder")), WriteTarget::NewFile);
  EXPECT_EQ(WriteWholeFile(Path("dangling-into-folder"), "made"), FileError::None);
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / "dangling-into-folder")));
  EXPECT_EQ(ReadAll(Path("new-by-link.bin")), "made");
#endif
}

// A writable file in a folder that takes no new file: written in place. Run by a user without root
// rights (a child that gives them up when the test runs as root), since root may write any folder.
TEST_F(FileIoTest, WritesInPlaceWhereTheFolderTakesNoNewFile) {
#ifdef _WIN32
  GTEST_SKIP() << "not on Windows: a folder that refuses new files is made with POSIX modes and another user (chmod, setuid)";
#else
  QString folder = Path("locked");
  ASSERT_TRUE(QDir(m_dir.path()).mkdir("locked"));
  QString path = folder + "/save.bin";
  WriteFile(path, QByteArray(100, 'o'));
  const uid_t nobody = 65534;
  // Root prepares the ground for the other user: the temporary folder is opened so that the path
  // can be reached, and the file is handed over so that its new owner may write it.
  if (::geteuid() == 0) {
    ASSERT_EQ(::chmod(QFile::encodeName(m_dir.path()).constData(), 0755), 0);
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), nobody, nobody), 0);
  }
  // Mode 0555 forbids creating or renaming entries in the folder, but an existing file can still
  // be opened for writing. The file therefore has to be made before this line.
  ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);

  // Rights are given up inside the child, so the test process keeps its own. Trouble with the
  // setup comes back as text in place of the result.
  auto asUser = [&](rlim_t limit, const std::function<std::string()>& work) {
    return test::RunWithFileSizeLimit(limit, [&] {
      // The group goes first: after setuid the process no longer has the right to change its
      // group.
      if (::geteuid() == 0 && (::setgid(nobody) != 0 || ::setuid(nobody) != 0)) return std::string("no user");
      if (::access(QFile::encodeName(folder).constData(), W_OK) == 0) return std::string("folder writable");
      return work();
    });
  };
  // Error number and in-place flag travel in one string, as the child can only hand back text;
  // success in place reads "0 in place".
  const std::string shorter = asUser(RLIM_INFINITY, [&] {
    bool inPlace = false;
    FileError error = WriteWholeFile(path, "new and shorter", &inPlace);
    return std::to_string(ErrorNumber(error)) + (inPlace ? " in place" : "");
  });
  if (shorter == "no user") GTEST_SKIP() << "cannot run as an unprivileged user here";
  EXPECT_EQ(shorter, "0 in place");
  // 15 bytes over 100: an in-place write that did not cut the file would leave old bytes behind
  // the new text.
  EXPECT_EQ(ReadAll(path), "new and shorter");
  EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"save.bin"});

  // A failed in-place write says so (the caller names the file).
  const std::string full = asUser(4096, [&] {
    bool inPlace = false;
    FileError error = WriteWholeFile(path, std::string(8724, 'n'), &inPlace);
    return std::to_string(ErrorNumber(error)) + (inPlace ? " in place" : "");
  });
  // The contents are not compared here: writing in place gives up the old bytes, unlike the
  // replacement on a full disk above.
  EXPECT_EQ(full, std::to_string(ErrorNumber(FileError::DiskFull)) + " in place");

  // A read-only file there is still refused, untouched.
  ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
  WriteFile(path, "kept");
  ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
  // The folder stays locked until the mode is set back at the end, without which the temporary
  // folder could not be emptied by an ordinary user.
  ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
  const std::string readOnly = asUser(RLIM_INFINITY, [&] { return std::to_string(ErrorNumber(WriteWholeFile(path, "x"))); });
  EXPECT_EQ(readOnly, std::to_string(ErrorNumber(FileError::PermissionDenied)));
  EXPECT_EQ(ReadAll(path), "kept");
  ::chmod(QFile::encodeName(folder).constData(), 0755);
#endif
}

}  // namespace
}  // namespace vt2
