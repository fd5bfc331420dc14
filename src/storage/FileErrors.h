#pragma once
// System error codes of every kind onto the numbers shown after "ERROR no. " (storage/FileErrorCodes.h
// holds the numbers and the two tables of system codes).
#include <QFileDevice>
#include <system_error>

#include "storage/FileErrorCodes.h"
#include "storage/Platform.h"

namespace vt2 {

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
