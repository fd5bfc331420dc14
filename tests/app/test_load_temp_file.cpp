// The temporary exchange file: where it goes, and how it is removed before and after each
// exchange with the registry tool.
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <cerrno>

#include <QProcessEnvironment>

#include "test_load_support.h"

namespace vt2::test {
namespace {

QProcessEnvironment EnvWith(std::initializer_list<std::pair<const char*, QString>> values) {
  QProcessEnvironment env;
  for (const auto& [name, value] : values) env.insert(name, value);
  return env;
}

#ifndef _WIN32
unsigned ModeOf(const QString& path) {
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return 0;
  return st.st_mode & 07777;
}
#endif

TEST(TempFile, FolderChoice) {
  QTemporaryDir dir;
  const QString own = dir.filePath("own");
  const QString other = dir.filePath("other");
  const QString shared = dir.filePath("shared");
  const QString program = dir.filePath("program");
  for (const QString& folder : {own, other, shared, program}) QDir().mkpath(folder);
  QFile::setPermissions(shared, QFileDevice::Permissions(0x7777));  // rwx for everyone, as /tmp
  const QString privateFolder = PrivateTempFolder();
  ASSERT_FALSE(privateFolder.isEmpty());

  struct Case {
    const char* what;
    QProcessEnvironment env;
    QString folder;
  } cases[] = {
      {"TMP", EnvWith({{"TMP", own}, {"TEMP", other}}), own},
      {"TEMP when TMP is empty", EnvWith({{"TMP", ""}, {"TEMP", other}}), other},
      {"TMP naming nothing: the program's folder", EnvWith({{"TMP", dir.filePath("missing")}}), program},
#ifdef _WIN32
      // Windows: the user's own temporary folder, as TMP or TEMP name it, else the program's.
      {"neither set: the program's folder", EnvWith({}), program},
      {"a folder others can write to, as it is", EnvWith({{"TMP", shared}}), shared},
#else
      {"neither set: a private folder", EnvWith({}), privateFolder},
      {"a folder others can write to: a private folder", EnvWith({{"TMP", shared}}), privateFolder},
      {"/tmp: a private folder", EnvWith({{"TMP", "/tmp"}}), privateFolder},
#endif
  };
  for (const auto& c : cases) EXPECT_EQ(ChooseTempFolder(c.env, program), c.folder) << c.what;

#ifndef _WIN32
  EXPECT_EQ(ModeOf(privateFolder), 0700u);
#endif
  EXPECT_EQ(PrivateTempFolder(), privateFolder) << "one private folder for the whole run";
  EXPECT_EQ(TempFilePathIn(own), own + "/Vt2SMtmp.tmp");
}

TEST(TempFile, StartUpSetsThePaths) {
  QTemporaryDir dir;
  // SetUpStatePaths takes no environment argument, so TMP has to be changed for the whole process;
  // the guard puts the old value back when the test ends.
  ScopedEnv tmp("TMP", dir.path().toLocal8Bit());
  AppState state;
  SetUpStatePaths(state, "/opt/vt2");
  EXPECT_EQ(state.startDirectory, QDir::currentPath());
  EXPECT_EQ(state.programDirectory, "/opt/vt2");
  EXPECT_EQ(state.tempFilePath, dir.path() + "/Vt2SMtmp.tmp");
}

TEST(TempFile, DeleteTempFileResults) {
  QTemporaryDir dir;
  FakeDialogPort port;
  AppState state;
  state.tempFilePath = dir.filePath("Vt2SMtmp.tmp");

  // A read-only file is removed: its mark is cleared first.
  WriteFile(state.tempFilePath, "x");
  QFile::setPermissions(state.tempFilePath, QFileDevice::ReadOwner);
  EXPECT_EQ(DeleteTempFile(state, port, true).result, TempDeleteResult::Deleted);
  EXPECT_FALSE(QFileInfo::exists(state.tempFilePath));
  // This call relies on the one before it having removed the file, so the order of the two
  // matters.
  EXPECT_EQ(DeleteTempFile(state, port, true).result, TempDeleteResult::NoFile);
  EXPECT_TRUE(port.events.empty()) << "no message for a missing file";

  // A folder of that name cannot be removed as a file: failure 3 with its error number, shown
  // only when asked for, and with the busy pointer off.
  QDir().mkpath(state.tempFilePath + "/inside");
  // The last argument only decides whether a message is shown; the failure is returned either way,
  // and the folder stays for the second attempt.
  EXPECT_EQ(DeleteTempFile(state, port, false).result, TempDeleteResult::Failed);
  EXPECT_TRUE(port.events.empty());
  // This produces the first event expected below. The change to false comes from DeleteTempFile
  // and must stand before the message, or the user would answer it under a busy pointer.
  port.SetBusy(true);
  TempDeleteOutcome outcome = DeleteTempFile(state, port, true);
  EXPECT_EQ(outcome.result, TempDeleteResult::Failed);
  EXPECT_TRUE(outcome.Blocked());
  EXPECT_EQ(port.events, (std::vector<Event>{BusyChange{true}, BusyChange{false},
                                             Critical("ERROR", "Temporary file ERROR no. 75\r\n(" +
                                                                   state.tempFilePath + ")")}));
  EXPECT_TRUE(QFileInfo(state.tempFilePath).isDir()) << "a folder is never removed";

  // The system's refusal of access is "read only"; a file in use by another program is the other
  // failure, with its number.
  struct Case {
    // The kind decides how the number is read: Win32 code 5 is denied access, while 5 as a Linux
    // errno is EIO and ends as error 57.
    SystemCodeKind kind;
    long code;
    const char* message;
  } cases[] = {
      {SystemCodeKind::Win32, 5, "Temporary file is read only!"},
      {SystemCodeKind::Win32, 32, "Temporary file ERROR no. 55"},
      {SystemCodeKind::Win32, 33, "Temporary file ERROR no. 55"},
      {SystemCodeKind::Errno, EACCES, "Temporary file is read only!"},
      {SystemCodeKind::Errno, ETXTBSY, "Temporary file ERROR no. 55"},
      {SystemCodeKind::Errno, EIO, "Temporary file ERROR no. 57"},
  };
  for (const Case& c : cases) {
    // No file is touched here: the code becomes a FileError, that becomes a removal result, and
    // the message is built from both with the path merely quoted.
    FileError error = FileErrorFromCode(c.kind, c.code);
    TempDeleteOutcome outcome{RemovalResultOf(error), error};
    EXPECT_EQ(TempFileMessage(outcome, "/x/Vt2SMtmp.tmp").text, QString(c.message) + "\r\n(/x/Vt2SMtmp.tmp)")
        << c.message << " for code " << c.code;
  }

  // The loop compares only the text; this checks the title, icon and buttons as well.
  TempDeleteOutcome denied{TempDeleteResult::AccessDenied, FileError::PermissionDenied};
  EXPECT_EQ(TempFileMessage(denied, "/x/Vt2SMtmp.tmp"),
            Critical("ERROR", "Temporary file is read only!\r\n(/x/Vt2SMtmp.tmp)"));
}

// Length 0 stays free for a file that exists but is empty, so -1 has to mean that there is no file
// to measure. A folder and an empty name count as that too.
TEST(FileLength, LengthOrMinusOne) {
  QTemporaryDir dir;
  WriteFile(dir.filePath("five"), "12345");
  EXPECT_EQ(FileLength(dir.filePath("five")), 5);
  EXPECT_EQ(FileLength(dir.filePath("missing")), -1);
  EXPECT_EQ(FileLength(dir.path()), -1);
  EXPECT_EQ(FileLength(""), -1);
}

}  // namespace
}  // namespace vt2::test
