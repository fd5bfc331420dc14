#pragma once
// Reading and writing whole files, with failures as FileError values.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

#include "storage/FileErrors.h"

namespace vt2 {

// The length of a file in bytes, or -1 when it cannot be had (missing, a folder, no access).
// The path as the file system takes it: the file-name encoding on POSIX, UTF-16 on Windows.
std::filesystem::path FsPath(const QString& path);

qint64 FileLengthOf(const QString& path);

// A whole file for reading. Large files are mapped rather than copied, so a huge file chosen by
// mistake costs no memory; the bytes stay valid while the object lives.
class InputFile {
 public:
  InputFile() = default;
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // Opens and reads or maps the file. Returns None, or what went wrong (FileNotFound for a
  // missing file, PathFileAccess for a folder, PermissionDenied, ...).
  FileError Open(const QString& path);
  std::span<const std::uint8_t> Bytes() const { return m_bytes; }

 private:
  QFile m_file;
  QByteArray m_copy;
  std::span<const std::uint8_t> m_bytes;
};

// Writes `bytes` as the whole new content of `path`, so that the old file, if any, stays exactly
// as it was unless the new content got there completely (written beside it, then renamed over it).
// Refused before anything is written, in this order:
//   BadFileName       the name itself is malformed (empty, a zero character, a name too long)
//   PathFileAccess    `path` is a folder
//   PermissionDenied  `path` is a read-only file (also when the user could override that)
//   PathNotFound      the folder of `path` does not exist
// Then any failure of the system while writing (DiskFull, PermissionDenied, DeviceIO, ...).
FileError WriteWholeFile(const QString& path, std::string_view bytes);

}  // namespace vt2
