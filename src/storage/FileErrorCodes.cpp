#include "storage/FileErrorCodes.h"

#include <cerrno>

namespace vt2 {

namespace {

FileError FromErrno(long e) {
  switch (e) {
    case 0: return FileError::None;
    case ENOENT: return FileError::FileNotFound;
    case ENOTDIR: return FileError::PathNotFound;
    case EACCES:
    case EPERM:
    case EROFS: return FileError::PermissionDenied;
    // In use by another program: not a question of rights.
    case ETXTBSY:
    case EBUSY: return FileError::FileAlreadyOpen;
    case EISDIR:
    case ELOOP: return FileError::PathFileAccess;
    case ENOSPC:
    case EFBIG:
#ifdef EDQUOT
    case EDQUOT:
#endif
      return FileError::DiskFull;
    case ENAMETOOLONG:
    case EINVAL:
#ifdef EILSEQ
    case EILSEQ:
#endif
      return FileError::BadFileName;
    case EEXIST: return FileError::FileAlreadyExists;
    case EMFILE:
    case ENFILE: return FileError::TooManyFiles;
    case ENXIO:
    case ENODEV: return FileError::DeviceUnavailable;
    default: return FileError::DeviceIO;
  }
}

// Win32 error codes by number, so that the table is the same (and tested) on every system.
FileError FromWin32(long e) {
  switch (e) {
    case 0: return FileError::None;                 // ERROR_SUCCESS
    case 2: return FileError::FileNotFound;         // ERROR_FILE_NOT_FOUND
    case 3:                                         // ERROR_PATH_NOT_FOUND
    case 15: return FileError::PathNotFound;        // ERROR_INVALID_DRIVE
    case 4: return FileError::TooManyFiles;         // ERROR_TOO_MANY_OPEN_FILES
    case 5:                                         // ERROR_ACCESS_DENIED
    case 19:                                        // ERROR_WRITE_PROTECT
    case 6009: return FileError::PermissionDenied;  // ERROR_FILE_READ_ONLY
    // Another program holds the file open or locked: it is in use, not read-only.
    case 32:                                        // ERROR_SHARING_VIOLATION
    case 33:                                        // ERROR_LOCK_VIOLATION
    case 170:                                       // ERROR_BUSY
    case 303:                                       // ERROR_DELETE_PENDING
    case 1224: return FileError::FileAlreadyOpen;   // ERROR_USER_MAPPED_FILE
    case 21:                                        // ERROR_NOT_READY
    case 55: return FileError::DeviceUnavailable;   // ERROR_DEV_NOT_EXIST
    case 39:                                        // ERROR_HANDLE_DISK_FULL
    case 112:                                       // ERROR_DISK_FULL
    case 223: return FileError::DiskFull;           // ERROR_FILE_TOO_LARGE
    case 80:                                        // ERROR_FILE_EXISTS
    case 183: return FileError::FileAlreadyExists;  // ERROR_ALREADY_EXISTS
    case 123:                                       // ERROR_INVALID_NAME
    case 161:                                       // ERROR_BAD_PATHNAME
    case 206:                                       // ERROR_FILENAME_EXCED_RANGE
    case 267: return FileError::BadFileName;        // ERROR_DIRECTORY
    default: return FileError::DeviceIO;
  }
}

}  // namespace

FileError FileErrorFromCode(SystemCodeKind kind, long code) {
  return kind == SystemCodeKind::Win32 ? FromWin32(code) : FromErrno(code);
}

}  // namespace vt2
