#include "storage/FileIo.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <filesystem>
#include <system_error>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace vt2 {

std::filesystem::path FsPath(const QString& path) {
#ifdef _WIN32
  return std::filesystem::path(path.toStdWString());
#else
  return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

namespace {

// Files above this size are mapped instead of read into memory.
constexpr qint64 kMapThreshold = 1 << 20;

// A name the system cannot take as a file name at all. A zero character would otherwise cut the
// name short silently and name another file.
bool IsMalformedName(const QString& path) {
  if (path.isEmpty() || path.contains(QChar(0))) return true;
#ifdef _WIN32
  QString name = QFileInfo(path).fileName();
  static const QString kBad = QStringLiteral("<>:\"|?*");
  for (QChar c : name)
    if (kBad.contains(c) || c.unicode() < 32) return true;
  if (name.isEmpty() || path.size() >= 32767) return true;
  return false;
#else
  QByteArray encoded = QFile::encodeName(path);
  if (encoded.size() >= 4096) return true;  // PATH_MAX
  for (const QByteArray& part : encoded.split('/'))
    if (part.size() > 255) return true;  // NAME_MAX
  return encoded.endsWith('/');
#endif
}

bool IsRegularFile(const QString& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(FsPath(path), ec);
}

bool IsFolder(const QString& path) {
  std::error_code ec;
  return std::filesystem::is_directory(FsPath(path), ec);
}

// A file that must not be replaced: marked read-only (no write permission at all), or one the
// system refuses to open for writing. The permission bits are looked at first, because a user with
// the power to override them (root) would otherwise replace a file marked read-only.
bool IsReadOnlyFile(const QString& path) {
#ifdef _WIN32
  return !QFileInfo(path).isWritable();
#else
  QByteArray encoded = QFile::encodeName(path);
  struct stat st {};
  if (::stat(encoded.constData(), &st) != 0) return false;
  if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return true;
  if (::access(encoded.constData(), W_OK) != 0) return errno == EACCES || errno == EROFS || errno == EPERM;
  return false;
#endif
}

FileError FailureOf(const QFileDevice& file) {
  FileError error = LastSystemFileError();
  if (error == FileError::None) error = FileErrorFromQt(file.error());
  if (error == FileError::None) error = FileError::DeviceIO;
  return error;
}

}  // namespace

qint64 FileLengthOf(const QString& path) {
  if (IsMalformedName(path)) return -1;
  std::error_code ec;
  auto size = std::filesystem::file_size(FsPath(path), ec);
  if (ec) return -1;
  return static_cast<qint64>(size);
}

FileError InputFile::Open(const QString& path) {
  m_bytes = {};
  m_copy.clear();
  if (m_file.isOpen()) m_file.close();
  if (IsMalformedName(path)) return FileError::BadFileName;
  if (IsFolder(path)) return FileError::PathFileAccess;
  if (QFileInfo::exists(path) && !IsRegularFile(path)) return FileError::PathFileAccess;  // devices, pipes

  m_file.setFileName(path);
  ClearLastSystemError();
  if (!m_file.open(QIODevice::ReadOnly)) return FailureOf(m_file);

  qint64 size = m_file.size();
  if (size >= kMapThreshold) {
    if (uchar* mapped = m_file.map(0, size)) {
      m_bytes = {mapped, static_cast<std::size_t>(size)};
      return FileError::None;
    }
  }
  ClearLastSystemError();
  m_copy = m_file.readAll();
  if (m_file.error() != QFileDevice::NoError) return FailureOf(m_file);
  m_bytes = {reinterpret_cast<const std::uint8_t*>(m_copy.constData()), static_cast<std::size_t>(m_copy.size())};
  return FileError::None;
}

FileError WriteWholeFile(const QString& path, std::string_view bytes) {
  if (IsMalformedName(path)) return FileError::BadFileName;
  if (IsFolder(path)) return FileError::PathFileAccess;
  if (IsRegularFile(path) && IsReadOnlyFile(path)) return FileError::PermissionDenied;
  if (!IsFolder(QFileInfo(path).absolutePath())) return FileError::PathNotFound;

  QSaveFile file(path);
  ClearLastSystemError();
  if (!file.open(QIODevice::WriteOnly)) return FailureOf(file);

  ClearLastSystemError();
  bool written = file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size()) &&
                 file.flush();
  if (!written) {
    FileError error = FailureOf(file);
    file.cancelWriting();
    return error;
  }
  ClearLastSystemError();
  if (!file.commit()) return FailureOf(file);
  return FileError::None;
}

}  // namespace vt2
