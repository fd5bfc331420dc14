// Registry text read a piece at a time, as standard input and big files are read (InputFile): the
// value read from the text in pieces is the value read from it whole, wherever the pieces end.
// The first byte picks the piece lengths; the rest is the text, read three ways: whole, in
// pieces of the picked lengths, and through InputFile from a file in a memory folder.
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <span>
#include <vector>

#include "FuzzSupport.h"
#include "storage/FileIo.h"
#include "storage/RegText.h"

namespace {

// Hands out the text in pieces whose lengths run through a short list.
class Pieces : public vt2::TextChunkSource {
 public:
  Pieces(std::span<const std::uint8_t> text, std::uint8_t pick) : m_text(text) {
    static constexpr std::size_t kLengths[] = {1, 2, 3, 7, 16, 255, 256, 257, 4096};
    for (std::size_t i = 0; i < 3; ++i) m_lengths[i] = kLengths[(pick >> (2 * i)) % std::size(kLengths)];
  }
  std::span<const std::uint8_t> NextChunk() override {
    const std::size_t length = std::min(m_lengths[m_next++ % 3], m_text.size() - m_at);
    const auto piece = m_text.subspan(m_at, length);
    m_at += length;
    return piece;
  }

 private:
  std::span<const std::uint8_t> m_text;
  std::size_t m_lengths[3] = {};
  std::size_t m_next = 0;
  std::size_t m_at = 0;
};

struct Read {
  vt2::RegReadResult result;
  std::vector<std::uint8_t> block;
};

bool Same(const Read& a, const Read& b) {
  return a.result.status == b.result.status && a.result.bytesStored == b.result.bytesStored &&
         a.result.error == b.result.error && a.block == b.block;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::span<const std::uint8_t> text(data + 1, size - 1);
  // A short block, so that small inputs can fill it.
  const std::size_t blockSize = 1 + data[0] % 8;

  Read whole{{}, std::vector<std::uint8_t>(blockSize, 0xA5)};
  whole.result = vt2::ReadRegValue(text, vt2::kSaveGameValueName, whole.block);

  Read pieces{{}, std::vector<std::uint8_t>(blockSize, 0xA5)};
  Pieces source(text, data[0]);
  pieces.result = vt2::ReadRegValue(source, vt2::kSaveGameValueName, pieces.block);
  if (!Same(whole, pieces)) std::abort();

  static const QString path = vt2::fuzz::MemoryFolder() + QStringLiteral("/input.reg");
  if (!vt2::fuzz::WriteFile(path, text)) std::abort();
  vt2::InputFile file;
  if (file.Open(path) != vt2::FileError::None) std::abort();
  Read fromFile{{}, std::vector<std::uint8_t>(blockSize, 0xA5)};
  fromFile.result = vt2::ReadRegValue(file, vt2::kSaveGameValueName, fromFile.block);
  if (file.Error() != vt2::FileError::None || !Same(whole, fromFile)) std::abort();
  return 0;
}
