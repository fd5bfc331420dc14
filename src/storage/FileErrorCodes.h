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
//
// This file uses the standard library only, so that the Windows test program (built without Qt)
// checks the Win32 table against the system's own error names.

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

}  // namespace vt2
