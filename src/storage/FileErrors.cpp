#include "storage/FileErrors.h"

#include <cerrno>

#ifdef _WIN32
#include <windows.h>
#endif

namespace vt2 {

FileError FileErrorFromErrno(int e) {
  switch (e) {
    case 0: return FileError::None;
    case ENOENT: return FileError::FileNotFound;
    case ENOTDIR: return FileError::PathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY: return FileError::PermissionDenied;
    case EISDIR:
    case ELOOP:
    case EBUSY: return FileError::PathFileAccess;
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

#ifdef _WIN32
FileError FileErrorFromWin32(unsigned long e) {
  switch (e) {
    case ERROR_SUCCESS: return FileError::None;
    case ERROR_FILE_NOT_FOUND: return FileError::FileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE: return FileError::PathNotFound;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return FileError::PermissionDenied;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_FILE_TOO_LARGE: return FileError::DiskFull;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_DIRECTORY: return FileError::BadFileName;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return FileError::FileAlreadyExists;
    case ERROR_TOO_MANY_OPEN_FILES: return FileError::TooManyFiles;
    case ERROR_NOT_READY:
    case ERROR_DEV_NOT_EXIST: return FileError::DeviceUnavailable;
    default: return FileError::DeviceIO;
  }
}
#endif

FileError LastSystemFileError() {
#ifdef _WIN32
  if (DWORD e = GetLastError()) return FileErrorFromWin32(e);
#endif
  return FileErrorFromErrno(errno);
}

FileError FileErrorFromSystemCode(int code) {
#ifdef _WIN32
  return FileErrorFromWin32(static_cast<unsigned long>(code));
#else
  return FileErrorFromErrno(code);
#endif
}

void ClearLastSystemError() {
  errno = 0;
#ifdef _WIN32
  SetLastError(ERROR_SUCCESS);
#endif
}

FileError FileErrorFromQt(QFileDevice::FileError error) {
  switch (error) {
    case QFileDevice::NoError: return FileError::None;
    case QFileDevice::OpenError:
    case QFileDevice::RemoveError:
    case QFileDevice::RenameError: return FileError::PathFileAccess;
    case QFileDevice::PermissionsError: return FileError::PermissionDenied;
    case QFileDevice::ResourceError: return FileError::TooManyFiles;
    default: return FileError::DeviceIO;
  }
}

}  // namespace vt2
