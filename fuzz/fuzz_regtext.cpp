// Feeds any bytes to the registry text reader, as 8-bit text and as UTF-16LE text with a
// byte-order mark (what Wine's export writes), and checks the writer/reader round trip.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "storage/InputForm.h"
#include "storage/RegText.h"

namespace {

constexpr std::uint8_t kSentinel = 0xA5;

void ReadAndCheck(std::span<const std::uint8_t> text, std::string_view name, std::size_t blockSize) {
  std::vector<std::uint8_t> block(blockSize, kSentinel);
  const vt2::RegReadResult result = vt2::ReadRegValue(text, name, block);
  if (result.bytesStored > blockSize) std::abort();
  if (result.status == vt2::RegReadStatus::Found && result.bytesStored != blockSize) std::abort();
  if (result.status != vt2::RegReadStatus::Found && result.bytesStored == blockSize && blockSize > 0) std::abort();
  if ((result.status == vt2::RegReadStatus::BadNumber) !=
      (result.error == vt2::FileError::Overflow || result.error == vt2::FileError::TypeMismatch))
    std::abort();
  // Nothing is written past the bytes reported as stored.
  if (!vt2::fuzz::AllBytesAre(std::span(block).subspan(result.bytesStored), kSentinel)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const std::uint8_t> input(data, size);

  // 8-bit text as it comes (it may start with a byte-order mark of its own).
  for (std::size_t blockSize : {std::size_t{4}, std::size_t{5888}, std::size_t{8724}}) {
    ReadAndCheck(input, vt2::kSaveGameValueName, blockSize);
    ReadAndCheck(input, vt2::kOptionsValueName, blockSize);
  }

  // The same characters as UTF-16LE: each byte a code unit, and pairs of bytes as code units.
  std::vector<std::uint8_t> widened{0xFF, 0xFE};
  for (std::uint8_t b : input) {
    widened.push_back(b);
    widened.push_back(0);
  }
  ReadAndCheck(widened, vt2::kSaveGameValueName, 4);
  // Registry text is recognised alike in 8-bit and in UTF-16 (unless the input brings a
  // byte-order mark of its own, which the widened text holds as characters).
  const bool ownMark = (size >= 2 && data[0] == 0xFF && data[1] == 0xFE) ||
                       (size >= 3 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF);
  if (!ownMark && vt2::BeginsAsRegText(input) != vt2::BeginsAsRegText(widened)) std::abort();
  ReadAndCheck(widened, vt2::kOptionsValueName, 5888);
  std::vector<std::uint8_t> paired{0xFF, 0xFE};
  paired.insert(paired.end(), input.begin(), input.end());
  ReadAndCheck(paired, vt2::kSaveGameValueName, 8724);

  // Any bytes as a block: what is written reads back the same.
  const std::string text = vt2::WriteRegText(input, "HKEY_CURRENT_USER\\Software\\Fuzz", vt2::kSaveGameValueName);
  std::vector<std::uint8_t> back(size, kSentinel);
  const vt2::RegReadResult result = vt2::ReadRegValue(
      std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), vt2::kSaveGameValueName, back);
  if (size > 0 && (result.status != vt2::RegReadStatus::Found || back != std::vector<std::uint8_t>(input.begin(), input.end())))
    std::abort();
  return 0;
}
