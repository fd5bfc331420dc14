/*
 * Reads input piece by piece through one reusable buffer and replaces output files whole, turning
 * system failures into FileError values. For reading, Open or OpenStandardInput resets the state;
 * Peek fills the buffer, and NextChunk first hands out what Peek held and then reads on. Both go
 * through ReadInto, which records end, cancellation and error. For writing, WriteWholeFile follows
 * links, classifies the target and writes through QSaveFile, with WriteInPlace as the fallback.
 * FailureOf reads the thread's last system error, so that error is cleared just before the
 * operations it has to explain.
 */
#include "storage/FileIo.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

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

bool IsMalformedFileName(const QString& path) {
  if (path.isEmpty() || path.contains(QChar(0))) return true;
#ifdef _WIN32
  QString name = QFileInfo(path).fileName();
  static const QString kBad = QStringLiteral("<>:\"|?*");
  // Only the last part of the path is checked, so the colon of a drive in the folder part does not
  // count.
  for (QChar c : name)
    if (kBad.contains(c) || c.unicode() < 32) return true;
  if (name.isEmpty() || path.size() >= 32767) return true;
  return false;
#else
  // Both limits count encoded bytes, not characters: with UTF-8 names, 130 letters of two bytes
  // each make 260 bytes and are refused.
  QByteArray encoded = QFile::encodeName(path);
  if (encoded.size() >= 4096) return true;  // PATH_MAX
  for (const QByteArray& part : encoded.split('/'))
    if (part.size() > 255) return true;  // NAME_MAX
  return encoded.endsWith('/');
#endif
}

namespace {

bool IsRegularFile(const QString& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(FsPath(path), ec);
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
  // A file that cannot be examined is not called read-only here; the later open then reports the
  // failure.
  if (::stat(encoded.constData(), &st) != 0) return false;
  if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return true;
  if (::access(encoded.constData(), W_OK) != 0) return errno == EACCES || errno == EROFS || errno == EPERM;
  return false;
#endif
}

// Takes the most exact code first: the system's own, then Qt's coarse kind, then DeviceIO, so a
// failed operation never comes back as None. Call it before anything else that may change the last
// system error.
FileError FailureOf(const QFileDevice& file) {
  FileError error = LastSystemFileError();
  if (error == FileError::None) error = FileErrorFromQt(file.error());
  if (error == FileError::None) error = FileError::DeviceIO;
  return error;
}

}  // namespace

qint64 FileLengthOf(const QString& path) {
  if (IsMalformedFileName(path)) return -1;
  std::error_code ec;
  auto size = std::filesystem::file_size(FsPath(path), ec);
  if (ec) return -1;
  return static_cast<qint64>(size);
}

FileError CheckInputPath(const QString& path) {
  if (IsMalformedFileName(path)) return FileError::BadFileName;
  std::error_code ec;
  auto status = std::filesystem::status(FsPath(path), ec);
  // Tested before ec, because a missing file can set ec as well. A missing folder in the path also
  // ends here, as FileNotFound.
  if (status.type() == std::filesystem::file_type::not_found) return FileError::FileNotFound;
  if (ec) return FileErrorFromErrorCode(ec);
  if (!std::filesystem::is_regular_file(status)) return FileError::PathFileAccess;  // folders, devices, pipes
  return FileError::None;
}

FileError InputFile::Open(const QString& path) {
  if (m_file.isOpen()) m_file.close();
  // Reset before the path is checked, so a failed Open keeps no size, held bytes or error of the
  // previous file. The watch stays set.
  m_size = 0;
  m_held = 0;
  m_ended = false;
  m_cancelled = false;
  m_bytesRead = 0;
  // Checked before opening, since opening a POSIX pipe for reading can block until a writer
  // appears.
  m_error = CheckInputPath(path);
  if (m_error != FileError::None) return m_error;

  m_file.setFileName(path);
  ClearLastSystemError();
  if (!m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return m_error = FailureOf(m_file);
  m_size = m_file.size();
  // One read takes a small file whole; the next finds its end.
  m_chunkSize = std::clamp<std::size_t>(static_cast<std::size_t>(m_size) + 1, 1, kChunkSize);
  return m_error;
}

FileError InputFile::OpenStandardInput() {
  if (m_file.isOpen()) m_file.close();
  m_held = 0;
  m_ended = false;
  m_cancelled = false;
  m_bytesRead = 0;
  m_error = FileError::None;
  ClearLastSystemError();
  if (!m_file.open(0, QIODevice::ReadOnly | QIODevice::Unbuffered)) return m_error = FailureOf(m_file);
  m_size = m_file.isSequential() ? -1 : m_file.size();
  m_chunkSize = kStreamChunkSize;
  return m_error;
}

// Only grows. The held bytes are copied across, but spans handed out earlier dangle once the
// buffer is replaced.
void InputFile::Reserve(std::size_t capacity) {
  if (capacity <= m_capacity) return;
  auto bigger = std::make_unique_for_overwrite<std::uint8_t[]>(capacity);
  std::copy_n(m_buffer.get(), m_held, bigger.get());
  m_buffer = std::move(bigger);
  m_capacity = capacity;
}

// Fills the buffer from `offset` to its capacity. The offset must lie below the capacity: a read
// with no room would return 0 and pass for the end. Cancelling also sets m_ended, so callers stop
// as at a normal end; a failure sets only m_error, which they must test too.
qint64 InputFile::ReadInto(std::size_t offset) {
  if (m_watch && !m_watch(m_bytesRead, m_size)) {
    m_cancelled = true;
    m_ended = true;
    return 0;
  }
  ClearLastSystemError();
  qint64 got = m_file.read(reinterpret_cast<char*>(m_buffer.get() + offset), static_cast<qint64>(m_capacity - offset));
  if (got < 0) m_error = FailureOf(m_file);
  if (got == 0) m_ended = true;
  if (got > 0) m_bytesRead += got;
  return got;
}

std::span<const std::uint8_t> InputFile::Peek(std::size_t atLeast) {
  if (!m_file.isOpen()) return {};
  Reserve(std::max(atLeast, m_chunkSize));
  // Loops because a pipe may deliver less than asked: for 8741 bytes arriving 4096 at a time, two
  // reads give 8192 and a third is needed. Each read asks for all the room left, so more than
  // `atLeast` may be held.
  while (m_held < atLeast && !m_ended && m_error == FileError::None) {
    qint64 got = ReadInto(m_held);
    if (got > 0) m_held += static_cast<std::size_t>(got);
  }
  return {m_buffer.get(), m_held};
}

std::span<const std::uint8_t> InputFile::NextChunk() {
  if (!m_file.isOpen() || m_error != FileError::None) return {};
  // Marks the peeked bytes as handed out but leaves them in the buffer, where the next read
  // overwrites them. A chunk must therefore be used up before the next call.
  if (m_held > 0) return {m_buffer.get(), std::exchange(m_held, 0)};
  if (m_ended) return {};
  Reserve(m_chunkSize);
  qint64 got = ReadInto(0);
  if (got <= 0) return {};
  return {m_buffer.get(), static_cast<std::size_t>(got)};
}

FileError InputFile::ReadRest(std::size_t limit, std::vector<std::uint8_t>& bytes) {
  bytes.clear();
  while (bytes.size() <= limit) {
    auto chunk = NextChunk();
    if (chunk.empty()) break;
    // With a limit of 10 and a chunk of 256 bytes, 11 are taken and the loop ends, since 11
    // exceeds the limit. The rest of that chunk is dropped, so reading cannot simply go on from
    // there.
    std::size_t take = std::min(chunk.size(), limit + 1 - bytes.size());
    bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(take));
  }
  return m_error;
}

namespace {

// Follows the links of `path` to what they finally name. Returns false when they loop (or go on
// too long to be followed).
bool ResolveLinks(std::filesystem::path& path) {
  constexpr int kMaxLinks = 40;
  for (int hop = 0; hop < kMaxLinks; ++hop) {
    std::error_code ec;
    // A path that is missing or cannot be examined is no link either, and is left for Classify to
    // judge.
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec))) return true;
    std::filesystem::path next = std::filesystem::read_symlink(path, ec);
    if (ec) return false;
    // A relative link counts from the folder that holds it: /a/b pointing to c becomes /a/c.
    path = next.is_absolute() ? next : path.parent_path() / next;
  }
  return false;
}

QString ToQString(const std::filesystem::path& path) {
#ifdef _WIN32
  return QString::fromStdWString(path.wstring());
#else
  return QFile::decodeName(QByteArray::fromStdString(path.string()));
#endif
}

WriteTarget Classify(const std::filesystem::path& resolved) {
  std::error_code ec;
  auto status = std::filesystem::status(resolved, ec);
  switch (status.type()) {
    case std::filesystem::file_type::regular: return WriteTarget::RegularFile;
    case std::filesystem::file_type::directory: return WriteTarget::Folder;
    case std::filesystem::file_type::not_found: {
      std::filesystem::path folder = resolved.parent_path();
      // A bare name such as "a.txt" has an empty parent path, which would not pass as a directory;
      // it means the current folder.
      if (folder.empty()) folder = ".";
      return std::filesystem::is_directory(folder, ec) ? WriteTarget::NewFile : WriteTarget::MissingFolder;
    }
    default: return ec ? WriteTarget::MissingFolder : WriteTarget::SpecialFile;
  }
}

// Writes the file itself, without a new file beside it: the last way when the folder takes no new
// file. The old content is overwritten, then cut to the new length.
FileError WriteInPlace(const QString& path, std::string_view bytes) {
  QFile file(path);
  ClearLastSystemError();
  // ReadWrite keeps the old content, where WriteOnly alone would make QFile empty the file at
  // once. Writing 100 bytes over 300 replaces the first 100, and the resize then drops the other
  // 200.
  if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) return FailureOf(file);
  ClearLastSystemError();
  bool written = file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size()) &&
                 file.resize(static_cast<qint64>(bytes.size())) && file.flush();
  if (!written) return FailureOf(file);
  file.close();
  return FileError::None;
}

bool FileItselfWritable(const QString& path) {
#ifdef _WIN32
  return QFileInfo(path).isWritable();
#else
  return ::access(QFile::encodeName(path).constData(), W_OK) == 0;
#endif
}

}  // namespace

WriteTarget ClassifyWriteTarget(const QString& path) {
  std::filesystem::path resolved = FsPath(path);
  // Looping links count as SpecialFile, which matches the PathFileAccess that WriteWholeFile
  // returns for both.
  if (!ResolveLinks(resolved)) return WriteTarget::SpecialFile;
  return Classify(resolved);
}

FileError WriteWholeFile(const QString& path, std::string_view bytes, bool* wroteInPlace) {
  if (wroteInPlace) *wroteInPlace = false;
  if (IsMalformedFileName(path)) return FileError::BadFileName;
  std::filesystem::path resolved = FsPath(path);
  if (!ResolveLinks(resolved)) return FileError::PathFileAccess;
  const QString target = ToQString(resolved);  // a link is written through
  switch (Classify(resolved)) {
    case WriteTarget::Folder:
    case WriteTarget::SpecialFile: return FileError::PathFileAccess;
    case WriteTarget::MissingFolder: return FileError::PathNotFound;
    case WriteTarget::RegularFile:
      if (IsReadOnlyFile(target)) return FileError::PermissionDenied;
      break;
    case WriteTarget::NewFile: break;
  }

  QSaveFile file(target);
  ClearLastSystemError();
  if (!file.open(QIODevice::WriteOnly)) {
    // Taken before the checks below, which make system calls of their own and could change the
    // last error.
    FileError error = FailureOf(file);
    // The folder takes no new file, but the file that is there may be written.
    if (error == FileError::PermissionDenied && IsRegularFile(target) && FileItselfWritable(target)) {
      if (wroteInPlace) *wroteInPlace = true;
      return WriteInPlace(target, bytes);
    }
    return error;
  }

  ClearLastSystemError();
  bool written = file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size()) &&
                 file.flush();
  if (!written) {
    FileError error = FailureOf(file);
    // Keeps the unfinished new file from replacing the old one; the error was saved first, so this
    // call cannot alter it.
    file.cancelWriting();
    return error;
  }
  ClearLastSystemError();
  // Only here does the new content take the old file's place, so a failure up to this point leaves
  // the old file as it was.
  if (!file.commit()) return FailureOf(file);
  return FileError::None;
}

}  // namespace vt2
