/*
 * Brings error codes from std::error_code, the system and Qt onto the FileError numbers.
 * ClearLastSystemError belongs right before an operation and LastSystemFileError right after its
 * failure, because calls in between can change the thread's codes.
 */
#include "storage/FileErrors.h"

#include <cerrno>

#ifdef _WIN32
#include <windows.h>
#endif

namespace vt2 {

SystemCodeKind KindOfErrorCode(const std::error_code& code, Platform platform) {
  if (code.category() == std::system_category() && platform == Platform::Windows) return SystemCodeKind::Win32;
  // Any category other than the system one is read as errno too.
  return SystemCodeKind::Errno;
}

FileError FileErrorFromErrorCode(const std::error_code& code, Platform platform) {
  return FileErrorFromCode(KindOfErrorCode(code, platform), code.value());
}

FileError LastSystemFileError() {
#ifdef _WIN32
  // errno is consulted only when Windows recorded nothing, so a stale value in either would be
  // reported; that is why clearing resets both.
  if (DWORD e = GetLastError()) return FileErrorFromWin32(e);
#endif
  return FileErrorFromErrno(errno);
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
