#pragma once
// What several fuzz targets share: a folder in memory for the files they write, and quick checks.
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstring>
#include <span>

namespace vt2::fuzz {

// A private folder for the files a target writes, in memory where the system has one (/dev/shm):
// on a disk folder every input would wait for the file system. Removed when the target ends.
inline QString MemoryFolder() {
  static const QTemporaryDir folder(QDir(QStringLiteral("/dev/shm")).exists()
                                        ? QStringLiteral("/dev/shm/vt2-fuzz-XXXXXX")
                                        : QDir::tempPath() + QStringLiteral("/vt2-fuzz-XXXXXX"));
  return folder.path();
}

// Writes `bytes` as the whole content of `path`; false when that fails.
inline bool WriteFile(const QString& path, std::span<const std::uint8_t> bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  const qint64 size = static_cast<qint64>(bytes.size());
  return file.write(reinterpret_cast<const char*>(bytes.data()), size) == size;
}

// Whether every byte of `bytes` is `value` (one memcmp against a block of that value, not a loop
// of single-byte checks under the sanitizer).
inline bool AllBytesAre(std::span<const std::uint8_t> bytes, std::uint8_t value) {
  static std::uint8_t same[16384];
  static int filledWith = -1;
  if (filledWith != value) {
    std::memset(same, value, sizeof same);
    filledWith = value;
  }
  for (std::size_t at = 0; at < bytes.size(); at += sizeof same) {
    const std::size_t n = std::min(sizeof same, bytes.size() - at);
    if (std::memcmp(bytes.data() + at, same, n) != 0) return false;
  }
  return true;
}

// Fills `out` with `pattern` repeated (with `fallback` when the pattern is empty): a few block
// copies instead of a loop over every byte under the sanitizer's coverage checks.
inline void RepeatInto(std::span<std::uint8_t> out, std::span<const std::uint8_t> pattern, std::uint8_t fallback) {
  if (pattern.empty()) {
    std::memset(out.data(), fallback, out.size());
    return;
  }
  std::size_t filled = std::min(pattern.size(), out.size());
  std::memcpy(out.data(), pattern.data(), filled);
  while (filled < out.size()) {
    const std::size_t n = std::min(filled, out.size() - filled);
    std::memcpy(out.data() + filled, out.data(), n);
    filled += n;
  }
}

}  // namespace vt2::fuzz
