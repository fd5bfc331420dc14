#pragma once
// Reading and writing whole files, with failures as FileError values.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "storage/FileErrors.h"
#include "storage/RegText.h"

namespace vt2 {

// The length of a file in bytes, or -1 when it cannot be had (missing, a folder, no access).
// The path as the file system takes it: the file-name encoding on POSIX, UTF-16 on Windows.
std::filesystem::path FsPath(const QString& path);

qint64 FileLengthOf(const QString& path);

// A name the system cannot take as a file name at all: empty, with a zero character (which would
// otherwise cut the name short silently and name another file), too long, or on Windows with a
// character no file name may hold.
bool IsMalformedFileName(const QString& path);

// A file for reading, read a piece at a time through a buffer of bounded size (never mapped: a
// mapped file that shrinks while it is read would end the program). The buffer is sized to what
// the file holds, up to kChunkSize: a small file costs a small buffer, a file of any size costs
// kChunkSize and nothing more; a file that shrinks or grows while it is read just ends earlier or
// later. Standard input is read the same way.
class InputFile : public TextChunkSource {
 public:
  static constexpr std::size_t kChunkSize = 256 * 1024;
  // The buffer for an input of unknown size (standard input).
  static constexpr std::size_t kStreamChunkSize = 64 * 1024;

  InputFile() = default;
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // Opens the file. Returns None, or what went wrong: FileNotFound for a missing file,
  // PathFileAccess for anything that is no regular file (a folder, a device, a pipe, a socket),
  // BadFileName, PermissionDenied, ...
  FileError Open(const QString& path);
  // Opens the process's standard input, whatever it is (a pipe, a terminal, a file).
  FileError OpenStandardInput();
  // The size of the open file when it was opened; -1 when it has none (a pipe).
  qint64 Size() const { return m_size; }
  // Reads until at least `atLeast` bytes are held or the input ends, and returns what is held;
  // NextChunk then hands these bytes out again first. PeekReachedEnd() tells whether they are the
  // whole input.
  std::span<const std::uint8_t> Peek(std::size_t atLeast);
  bool PeekReachedEnd() const { return m_ended; }
  // The next piece of the file; empty at its end or after a failure (then Error() says which).
  std::span<const std::uint8_t> NextChunk() override;
  // Reads the rest of the file into `bytes`, but never more than `limit` + 1 bytes, so that the
  // caller can tell a file longer than `limit`. Returns Error().
  FileError ReadRest(std::size_t limit, std::vector<std::uint8_t>& bytes);
  FileError Error() const { return m_error; }

  // Asked before every read from the file with the bytes read so far and Size(): false stops the
  // reading there, as if the input had ended, and Cancelled() tells so. Readers then hold an input
  // cut short, which the caller throws away.
  using ReadWatch = std::function<bool(qint64 bytesRead, qint64 size)>;
  void Watch(ReadWatch watch) { m_watch = std::move(watch); }
  bool Cancelled() const { return m_cancelled; }

 private:
  void Reserve(std::size_t capacity);
  qint64 ReadInto(std::size_t offset);

  QFile m_file;
  std::unique_ptr<std::uint8_t[]> m_buffer;  // not zero-filled: only what was read is ever handed out
  std::size_t m_capacity = 0;
  std::size_t m_chunkSize = kChunkSize;
  std::size_t m_held = 0;  // bytes peeked and not yet handed out by NextChunk
  bool m_ended = false;
  bool m_cancelled = false;
  qint64 m_size = 0;
  qint64 m_bytesRead = 0;
  ReadWatch m_watch;
  FileError m_error = FileError::None;
};

// What reading `path` would first run into: None for a regular file, FileNotFound, BadFileName,
// or PathFileAccess for anything that is no regular file. The readers of all file forms report
// these the same way.
FileError CheckInputPath(const QString& path);

// What a path names when a file is to be written there, symbolic links followed.
enum class WriteTarget {
  NewFile,        // nothing yet (also a link that points to a file not yet there): created
  RegularFile,    // a regular file, or a link to one: replaced, the link staying a link
  Folder,         // a folder (or a link to one)
  SpecialFile,    // a device, a pipe, a socket, or links that loop: never written
  MissingFolder,  // the folder it would go into does not exist
};
WriteTarget ClassifyWriteTarget(const QString& path);

// Writes `bytes` as the whole new content of `path`, so that the old file, if any, stays exactly
// as it was unless the new content got there completely (written beside it, then renamed over it).
// Only a regular file is ever replaced: a symbolic link to one is written through and stays a
// link. Refused before anything is written, in this order:
//   BadFileName       the name itself is malformed (empty, a zero character, a name too long)
//   PathFileAccess    `path` is a folder, or anything else that is no regular file (a device, a
//                     pipe, a socket, links that loop)
//   PermissionDenied  `path` is a read-only file (also when the user could override that)
//   PathNotFound      the folder of `path` does not exist
// Then any failure of the system while writing (DiskFull, PermissionDenied, DeviceIO, ...).
// Where the folder refuses the new file beside the old one but the old file itself may be written,
// the file is written in place instead; `wroteInPlace` (if given) tells so, since a failure then
// can leave the file incomplete.
FileError WriteWholeFile(const QString& path, std::string_view bytes, bool* wroteInPlace = nullptr);

}  // namespace vt2
