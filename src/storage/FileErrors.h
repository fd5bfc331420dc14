#pragma once
// The numbers shown after "ERROR no. " for file failures.
//
// The program reports every file failure that has no message of its own as "ERROR no. " + a
// number from this table. The numbers are the classic DOS/Basic file error numbers and are the
// same on every platform, so a number in a message always means the same thing. The system's
// own codes (errno, Win32 error codes, QFileDevice::FileError) are mapped onto this table here
// and nowhere else:
//
//    6  Overflow                 a number too large for its place (a hex item above ff)
//   13  Type mismatch            a number that cannot be read at all (a hex item with other letters)
//   52  Bad file name            the name itself is malformed (empty, a zero character, too long)
//   53  File not found
//   55  File already open        also a file another program holds open (in use)
//   57  Device I/O error         the device failed, and any failure not named below
//   58  File already exists
//   61  Disk full                also a file grown past the size the system allows
//   62  Input past end of file
//   67  Too many files           no more files can be opened
//   68  Device unavailable
//   70  Permission denied        the system refused access (a read-only file, a read-only disk)
//   75  Path/File access error   the path names something that cannot be used as a file (a folder)
//   76  Path not found           a folder of the path does not exist
#include <QFileDevice>
#include <system_error>

#include "storage/Platform.h"

namespace vt2 {

enum class FileError : int {
  None = 0,
  Overflow = 6,
  TypeMismatch = 13,
  BadFileName = 52,
  FileNotFound = 53,
  FileAlreadyOpen = 55,
  DeviceIO = 57,
  FileAlreadyExists = 58,
  DiskFull = 61,
  InputPastEnd = 62,
  TooManyFiles = 67,
  DeviceUnavailable = 68,
  PermissionDenied = 70,
  PathFileAccess = 75,
  PathNotFound = 76,
};

constexpr int ErrorNumber(FileError error) { return static_cast<int>(error); }

// The two kinds of system error code: errno values (POSIX, and the C runtime on every system)
// and Win32 error codes (GetLastError). Each has its own table; a code is never read by the
// other's.
enum class SystemCodeKind { Errno, Win32 };

// A system error code of the given kind onto the table. Pure: the same on every build.
FileError FileErrorFromCode(SystemCodeKind kind, long code);
inline FileError FileErrorFromErrno(int errnoValue) { return FileErrorFromCode(SystemCodeKind::Errno, errnoValue); }
inline FileError FileErrorFromWin32(unsigned long win32Error) {
  return FileErrorFromCode(SystemCodeKind::Win32, static_cast<long>(win32Error));
}

// Which table an error code as std::error_code gives it belongs to: the generic category always
// holds errno values; the system category holds Win32 codes on Windows and errno values elsewhere.
// (The GNU toolchain's std::filesystem on Windows reports many failures of the C runtime in the
// generic category.)
SystemCodeKind KindOfErrorCode(const std::error_code& code, Platform platform = kHostPlatform);
// A std::error_code (std::filesystem, std::system_category) onto the table.
FileError FileErrorFromErrorCode(const std::error_code& code, Platform platform = kHostPlatform);

// The system's last error of the calling thread (errno, or GetLastError on Windows) onto the table.
// Returns None when the system recorded no error.
FileError LastSystemFileError();
// Qt's coarse file error kinds, for when the system's own code is not known.
FileError FileErrorFromQt(QFileDevice::FileError error);

// Clears the calling thread's last system error, so that a later LastSystemFileError() names the
// failure of the operation in between.
void ClearLastSystemError();

}  // namespace vt2
