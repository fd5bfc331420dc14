// The program's own calls into Windows (storage/WindowsCalls.h), run for real: a Windows program
// built by MinGW-w64 that the test command runs under Wine, which implements these calls.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "storage/FileErrorCodes.h"
#include "storage/WindowsCalls.h"

namespace vt2 {
namespace {

namespace fs = std::filesystem;

// Runs the Windows calls against real files, a real child process and the process's own token, and
// compares each outcome with what the system reports by another route. TempFolder gives a test its
// own place on disk, and HeldOpen produces the sharing conflicts there. Failures are checked in
// two steps: the Win32 code that comes back, then the FileError that FileErrorFromWin32 makes of
// it. The 16-bit width asserted here is what lets the child's output be read back as wide
// characters.
static_assert(sizeof(wchar_t) == 2, "Windows' wide characters are UTF-16 units");
// Checked at compile time, as the constant is written apart from the system header; the delete
// test relies on it for a file that was never there.
static_assert(kNoSuchFile == ERROR_FILE_NOT_FOUND);

// A folder of the test's own under the system's temporary folder, removed with everything in it.
class TempFolder {
 public:
  // The process id keeps runs at the same time apart. Within one process the name is the same each
  // time, so only one TempFolder may exist at once: a second would empty the first.
  TempFolder() : m_path(fs::temp_directory_path() / (L"vt2-windows-" + std::to_wstring(::GetCurrentProcessId()))) {
    // Process ids are used again, so a folder left by an earlier run may be in the way.
    fs::remove_all(m_path);
    fs::create_directories(m_path);
  }
  ~TempFolder() {
    // Read-only marks would stop the removal.
    std::error_code ec;
    // If the folder cannot be read, the iterator made with `ec` equals the end and the loop is
    // skipped.
    for (const auto& entry : fs::recursive_directory_iterator(m_path, ec))
      ::SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
    // The form with `ec` reports a failure instead of throwing, since an exception leaving a
    // destructor would end the program.
    fs::remove_all(m_path, ec);
  }
  // The stream is a temporary and closes at the end of its statement, so the file is complete and
  // no longer held when the path is returned. The delete test depends on that.
  fs::path File(const wchar_t* name, const char* content = "x") const {
    const fs::path path = m_path / name;
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }
  const fs::path& Path() const { return m_path; }

 private:
  fs::path m_path;
};

// Keeps a file open the way another program does: reading, and sharing neither writing nor deleting.
class HeldOpen {
 public:
  explicit HeldOpen(const fs::path& path)
      : m_handle(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  ~HeldOpen() {
    // CreateFileW reports failure with INVALID_HANDLE_VALUE, not null, so that is the value to
    // test.
    if (m_handle != INVALID_HANDLE_VALUE) ::CloseHandle(m_handle);
  }
  // The constructor does not report a failed open, so a test asks here before it relies on the
  // conflict.
  bool IsOpen() const { return m_handle != INVALID_HANDLE_VALUE; }

 private:
  HANDLE m_handle;
};

// Taken from the running program's own path, so the child is found whatever the current folder is.
fs::path ProgramFolder() {
  wchar_t path[MAX_PATH] = {};
  ::GetModuleFileNameW(nullptr, path, MAX_PATH);
  return fs::path(path).parent_path();
}

// Starts the echo child with exactly this command line (as CreateProcessW passes it) and returns
// what the child read back as its arguments.
std::wstring ArgumentsSeenByChild(const std::wstring& commandLine, const TempFolder& folder) {
  const fs::path out = folder.Path() / L"echo.bin";
  // The cases share one file name. Without this removal, a child that wrote nothing would leave
  // the previous answer to be read as its own.
  fs::remove(out);
  const fs::path child = ProgramFolder() / L"echo_command_line.exe";
  ::SetEnvironmentVariableW(L"VT2_ECHO_FILE", out.c_str());
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  std::wstring line = commandLine;  // CreateProcessW may write into it
  // The program is named apart from the command line, so the line may begin with a name that does
  // not exist, such as vt2.exe. The null environment makes the child inherit ours, with the
  // VT2_ECHO_FILE just set.
  if (!::CreateProcessW(child.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
    ADD_FAILURE() << "the child could not be started, error " << ::GetLastError();
    // A text that no case expects, so the comparison in the caller fails as well.
    return L"<not started>";
  }
  ::WaitForSingleObject(process.hProcess, 60000);
  // A child still running after the 60 s wait gives STILL_ACTIVE, which is not 0 either and fails
  // the check below.
  DWORD exitCode = 1;
  ::GetExitCodeProcess(process.hProcess, &exitCode);
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
  // The child returns 2 without the variable, 3 if the file cannot be opened and 4 if writing
  // fails. This check also tells a missing file from a rightly empty one, since both read back as
  // no arguments.
  EXPECT_EQ(exitCode, 0u) << "the child failed to write what it read";
  std::ifstream in(out, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The file holds plain UTF-16 units without a terminator, so the length is bytes divided by 2: 6
  // bytes for "/p2".
  return std::wstring(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / sizeof(wchar_t));
}

// Each case pairs a whole command line with what must remain once the program name and the blanks
// after it are gone. Everything beyond that point has to come through unit for unit, including the
// two blanks before the c in the first case.
TEST(WindowsCalls, TheRawCommandLineKeepsQuotesAndBlanksAsPassed) {
  TempFolder folder;
  const std::wstring child = (ProgramFolder() / L"echo_command_line.exe").wstring();
  struct Case {
    std::wstring commandLine;
    std::wstring arguments;
    const char* why;
  } cases[] = {
      {L'"' + child + LR"(" /extreme "a b"  c)", LR"(/extreme "a b"  c)",
       "quotes and double blanks reach the program's own splitting unchanged"},
      {L'"' + child + L'"', L"", "no arguments"},
      {L'"' + child + L"\"\t/p2", L"/p2", "a tab after the name"},
      {LR"("C:\Some Folder\vt2.exe" "x y")", LR"("x y")", "the name as the caller wrote it, with a blank"},
      {LR"(vt2.exe /c1:ä /base:&h10)", LR"(/c1:ä /base:&h10)", "an unquoted name; letters beyond ASCII"},
  };
  for (const Case& c : cases) EXPECT_EQ(ArgumentsSeenByChild(c.commandLine, folder), c.arguments) << c.why;
}

TEST(WindowsCalls, AdminRightsAgreeWithTheEnabledAdministratorsGroup) {
  // A second way of asking: an elevated token is one whose Administrators group is enabled (under
  // User Account Control an administrator's plain token holds the group for denying only).
  SID_IDENTIFIER_AUTHORITY authority = SECURITY_NT_AUTHORITY;
  PSID administrators = nullptr;
  ASSERT_TRUE(::AllocateAndInitializeSid(&authority, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS, 0, 0,
                                         0, 0, 0, 0, &administrators));
  BOOL member = FALSE;
  // A null token means the one that the calling thread runs under.
  const BOOL asked = ::CheckTokenMembership(nullptr, administrators, &member);
  ::FreeSid(administrators);
  // Asserted only after the SID is freed, because a failed ASSERT returns from the test at once.
  ASSERT_TRUE(asked);
  EXPECT_EQ(RunsWithAdminRights(), member != FALSE);
}

// Goes through four outcomes: deleted, in use, read-only and not there. The blocks limit how long
// each file is held, so HeldOpen lets go before the folder is removed.
TEST(WindowsCalls, DeleteTellsAFileInUseFromARefusedOne) {
  TempFolder folder;
  {
    const fs::path file = folder.File(L"closed.tmp");
    EXPECT_EQ(DeleteFileNow(file.wstring()), 0u);
    EXPECT_FALSE(fs::exists(file)) << "a closed file is deleted";
  }
  {
    const fs::path file = folder.File(L"in use.tmp");
    HeldOpen other(file);
    ASSERT_TRUE(other.IsOpen());
    const unsigned long code = DeleteFileNow(file.wstring());
    // The raw code is checked as well as its translation, because several codes lead to
    // FileAlreadyOpen.
    EXPECT_EQ(code, static_cast<unsigned long>(ERROR_SHARING_VIOLATION));
    EXPECT_EQ(FileErrorFromWin32(code), FileError::FileAlreadyOpen) << "in use, not read-only";
    EXPECT_TRUE(fs::exists(file)) << "a file held open stays";
  }
  {
    const fs::path file = folder.File(L"marked.tmp");
    ASSERT_TRUE(::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY));
    const unsigned long code = DeleteFileNow(file.wstring());
    // Only the translation is fixed here; the code itself is just printed, as more than one stands
    // for a refusal.
    EXPECT_EQ(FileErrorFromWin32(code), FileError::PermissionDenied) << "a read-only file, code " << code;
    EXPECT_TRUE(fs::exists(file));
  }
  EXPECT_EQ(DeleteFileNow((folder.Path() / L"never.tmp").wstring()), kNoSuchFile);
}

TEST(WindowsCalls, EveryRowOfTheWin32TableHasTheSystemsNumber) {
  // The table is written with bare numbers (it is compiled on every system); here each row is
  // checked against the name Windows' own header gives the code.
  struct Row {
    DWORD code;
    FileError error;
    const char* name;
  } rows[] = {
      {ERROR_SUCCESS, FileError::None, "ERROR_SUCCESS"},
      {ERROR_FILE_NOT_FOUND, FileError::FileNotFound, "ERROR_FILE_NOT_FOUND"},
      {ERROR_PATH_NOT_FOUND, FileError::PathNotFound, "ERROR_PATH_NOT_FOUND"},
      {ERROR_INVALID_DRIVE, FileError::PathNotFound, "ERROR_INVALID_DRIVE"},
      {ERROR_TOO_MANY_OPEN_FILES, FileError::TooManyFiles, "ERROR_TOO_MANY_OPEN_FILES"},
      {ERROR_ACCESS_DENIED, FileError::PermissionDenied, "ERROR_ACCESS_DENIED"},
      {ERROR_WRITE_PROTECT, FileError::PermissionDenied, "ERROR_WRITE_PROTECT"},
      {ERROR_FILE_READ_ONLY, FileError::PermissionDenied, "ERROR_FILE_READ_ONLY"},
      {ERROR_SHARING_VIOLATION, FileError::FileAlreadyOpen, "ERROR_SHARING_VIOLATION"},
      {ERROR_LOCK_VIOLATION, FileError::FileAlreadyOpen, "ERROR_LOCK_VIOLATION"},
      {ERROR_BUSY, FileError::FileAlreadyOpen, "ERROR_BUSY"},
      {ERROR_DELETE_PENDING, FileError::FileAlreadyOpen, "ERROR_DELETE_PENDING"},
      {ERROR_USER_MAPPED_FILE, FileError::FileAlreadyOpen, "ERROR_USER_MAPPED_FILE"},
      {ERROR_NOT_READY, FileError::DeviceUnavailable, "ERROR_NOT_READY"},
      {ERROR_DEV_NOT_EXIST, FileError::DeviceUnavailable, "ERROR_DEV_NOT_EXIST"},
      {ERROR_HANDLE_DISK_FULL, FileError::DiskFull, "ERROR_HANDLE_DISK_FULL"},
      {ERROR_DISK_FULL, FileError::DiskFull, "ERROR_DISK_FULL"},
      {ERROR_FILE_TOO_LARGE, FileError::DiskFull, "ERROR_FILE_TOO_LARGE"},
      {ERROR_FILE_EXISTS, FileError::FileAlreadyExists, "ERROR_FILE_EXISTS"},
      {ERROR_ALREADY_EXISTS, FileError::FileAlreadyExists, "ERROR_ALREADY_EXISTS"},
      {ERROR_INVALID_NAME, FileError::BadFileName, "ERROR_INVALID_NAME"},
      {ERROR_BAD_PATHNAME, FileError::BadFileName, "ERROR_BAD_PATHNAME"},
      {ERROR_FILENAME_EXCED_RANGE, FileError::BadFileName, "ERROR_FILENAME_EXCED_RANGE"},
      {ERROR_DIRECTORY, FileError::BadFileName, "ERROR_DIRECTORY"},
      {ERROR_IO_DEVICE, FileError::DeviceIO, "ERROR_IO_DEVICE (and any code not named)"},
  };
  // EXPECT goes on after a mismatch, so one run names every row that is wrong.
  for (const Row& row : rows) EXPECT_EQ(FileErrorFromWin32(row.code), row.error) << row.name;
}

// Provokes real failures and checks where their codes land, while the table test above only feeds
// in the constants.
TEST(WindowsCalls, TheSystemsOwnFailuresLandOnTheirRows) {
  // (A refused write is not among them: Wine run as root opens a file marked read-only for
  // writing; the delete test above covers the refusal.)
  TempFolder folder;
  const fs::path existing = folder.File(L"there.tmp");
  // Returns the Win32 code of one attempt to open, ERROR_SUCCESS if it worked. A handle that was
  // gained is closed at once, so no case blocks the next.
  auto open = [](const fs::path& path, DWORD access, DWORD share, DWORD disposition) -> DWORD {
    ::SetLastError(ERROR_SUCCESS);
    HANDLE h = ::CreateFileW(path.c_str(), access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return ::GetLastError();
    ::CloseHandle(h);
    // Not GetLastError(): CREATE_ALWAYS can leave ERROR_ALREADY_EXISTS behind even when it
    // succeeds.
    return ERROR_SUCCESS;
  };
  struct Case {
    // Stored as a function so that the attempt happens in the loop, not while the table is being
    // built.
    std::function<DWORD()> call;
    FileError error;
    const char* why;
  } cases[] = {
      {[&] { return open(folder.Path() / L"none.tmp", GENERIC_READ, 0, OPEN_EXISTING); }, FileError::FileNotFound,
       "opening a file that is not there"},
      {[&] { return open(folder.Path() / L"none" / L"a.tmp", GENERIC_READ, 0, OPEN_EXISTING); },
       FileError::PathNotFound, "a folder of the path is not there"},
      {[&] { return open(existing, GENERIC_WRITE, 0, CREATE_NEW); }, FileError::FileAlreadyExists,
       "creating a file that exists"},
      {[&] { return open(folder.Path() / L"a<b>.tmp", GENERIC_WRITE, 0, CREATE_ALWAYS); }, FileError::BadFileName,
       "a name with characters Windows does not allow"},
      {[&] {
         HeldOpen other(existing);
         // The result is worked out before `other` is destroyed, so the file is still held during
         // this attempt.
         return open(existing, GENERIC_WRITE, 0, OPEN_EXISTING);
       },
       FileError::FileAlreadyOpen, "writing a file another program holds open"},
      {[&] {
         ::SetLastError(ERROR_SUCCESS);
         return ::CreateDirectoryW(folder.Path().c_str(), nullptr) ? DWORD{ERROR_SUCCESS} : ::GetLastError();
       },
       FileError::FileAlreadyExists, "creating a folder that exists"},
  };
  for (const Case& c : cases) {
    const DWORD code = c.call();
    EXPECT_EQ(FileErrorFromWin32(code), c.error) << c.why << " (Win32 error " << code << ")";
  }
}

}  // namespace
}  // namespace vt2
