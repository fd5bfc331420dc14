// The system's error codes onto the numbers shown after "ERROR no. ": one table per kind of code,
// the same on every build, so that the Windows table is tested here too.
#include <gtest/gtest.h>

#include <cerrno>
#include <system_error>

#include "storage/FileErrors.h"

namespace vt2 {
namespace {

// The codes are plain numbers because the Windows header that names them is not there on every
// build; the names stand in the texts shown on failure.
TEST(FileErrors, Win32CodesByNumber) {
  struct Case {
    long code;
    int number;
    const char* why;
  } cases[] = {
      {0, 0, "ERROR_SUCCESS: no error"},
      {2, 53, "ERROR_FILE_NOT_FOUND"},
      {3, 76, "ERROR_PATH_NOT_FOUND"},
      {15, 76, "ERROR_INVALID_DRIVE: the path cannot be reached"},
      {4, 67, "ERROR_TOO_MANY_OPEN_FILES"},
      {5, 70, "ERROR_ACCESS_DENIED: read-only or refused"},
      {19, 70, "ERROR_WRITE_PROTECT"},
      {32, 55, "ERROR_SHARING_VIOLATION: another program holds the file open, not read-only"},
      {33, 55, "ERROR_LOCK_VIOLATION: locked by another program"},
      {1224, 55, "ERROR_USER_MAPPED_FILE: mapped by another program"},
      {112, 61, "ERROR_DISK_FULL"},
      {39, 61, "ERROR_HANDLE_DISK_FULL"},
      {123, 52, "ERROR_INVALID_NAME"},
      {206, 52, "ERROR_FILENAME_EXCED_RANGE"},
      {80, 58, "ERROR_FILE_EXISTS"},
      {21, 68, "ERROR_NOT_READY: a drive without a disk"},
      {1117, 57, "ERROR_IO_DEVICE, and anything unnamed: device I/O error"},
  };
  // Each code takes two steps, first to a FileError and then to the shown number, so a wrong
  // number can come from either mapping. Several codes may share one number, as 32, 33 and 1224
  // all give 55.
  for (const Case& c : cases)
    EXPECT_EQ(ErrorNumber(FileErrorFromCode(SystemCodeKind::Win32, c.code)), c.number) << c.why;
}

// Here the macros are used instead of numbers, because the value of an errno name may differ
// between systems.
TEST(FileErrors, ErrnoValues) {
  struct Case {
    int code;
    int number;
    const char* why;
  } cases[] = {
      {0, 0, "no error"},
      {ENOENT, 53, "no such file"},
      {ENOTDIR, 76, "a folder of the path is a file"},
      {EACCES, 70, "permission denied"},
      {EROFS, 70, "read-only file system"},
      {ETXTBSY, 55, "in use (a running program's file), not read-only"},
      {EBUSY, 55, "busy"},
      {EISDIR, 75, "a folder named as the file"},
      {ENOSPC, 61, "disk full"},
      {EFBIG, 61, "past the size allowed"},
      {ENAMETOOLONG, 52, "bad file name"},
      {EMFILE, 67, "too many open files"},
      {EIO, 57, "device I/O error"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ErrorNumber(FileErrorFromCode(SystemCodeKind::Errno, c.code)), c.number) << c.why;
}

TEST(FileErrors, TheCategoryChoosesTheTableNeverTheBuildAlone) {
  // errno 32 (EPIPE) and Win32 32 (a sharing violation) must not be confused.
  const std::error_code generic(EACCES, std::generic_category());
  // 32 has a meaning in both tables, so a wrong choice of table changes the result.
  const std::error_code system(32, std::system_category());
  // The platform is an argument and not taken from the build, so one test run covers the rules of
  // both. The generic category means errno on either platform; only the system category depends on
  // the platform.
  EXPECT_EQ(KindOfErrorCode(generic, Platform::Windows), SystemCodeKind::Errno)
      << "the GNU toolchain's C runtime reports errno values in the generic category on Windows";
  EXPECT_EQ(KindOfErrorCode(generic, Platform::Wine), SystemCodeKind::Errno);
  EXPECT_EQ(KindOfErrorCode(system, Platform::Windows), SystemCodeKind::Win32);
  EXPECT_EQ(KindOfErrorCode(system, Platform::Wine), SystemCodeKind::Errno) << "POSIX system codes are errno values";
  EXPECT_EQ(FileErrorFromErrorCode(generic, Platform::Windows), FileError::PermissionDenied);
  // The same error object as above, now through both steps: read as a Win32 code, 32 is a sharing
  // violation and so a file already open.
  EXPECT_EQ(FileErrorFromErrorCode(system, Platform::Windows), FileError::FileAlreadyOpen);
  // With the platform changed, a system category code goes through the errno table instead.
  EXPECT_EQ(FileErrorFromErrorCode(std::error_code(ENOENT, std::system_category()), Platform::Wine),
            FileError::FileNotFound);
}

}  // namespace
}  // namespace vt2
