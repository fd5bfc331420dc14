// Feeds any bytes to the block file loader and to the judgement of which reader a file fits. The
// first byte picks a file size the loader cares about (or keeps the input's own size); the rest of
// the input is repeated to fill the file.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "storage/BlockFile.h"
#include "storage/InputForm.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static constexpr std::size_t kSizes[] = {5888, 8724, 8736, 8740, 5887, 8725, 0};
  const std::size_t pick = data[0] % 8;
  const std::span<const std::uint8_t> rest(data + 1, size - 1);
  std::vector<std::uint8_t> file;
  if (pick < 7) {
    file.resize(kSizes[pick]);
    for (std::size_t i = 0; i < file.size() && !rest.empty(); ++i) file[i] = rest[i % rest.size()];
  } else {
    file.assign(rest.begin(), rest.end());
  }

  for (bool optionsSlot : {false, true}) {
    // The fit by content: a block by its size alone; registry text by its first bytes alone, the
    // same for any longer input that begins with them.
    const std::span<const std::uint8_t> head(file.data(), std::min(file.size(), vt2::kInputProbeSize));
    const vt2::InputFit fit = vt2::FitOfInput(head, file.size(), optionsSlot);
    // (Plain text of a block's size is no block.)
    if (fit.block && !vt2::BlockFileFormForSize(file.size(), optionsSlot).has_value()) std::abort();
    // A file that begins with the whole input (and whose head holds it) fits as the input does.
    if (rest.size() <= head.size() && std::equal(rest.begin(), rest.end(), head.begin()) &&
        fit.regText != vt2::BeginsAsRegText(rest))
      std::abort();
    if (fit.regText && head.size() < 8) std::abort();  // "REGEDIT4" at the least

    const std::size_t blockSize = optionsSlot ? vt2::kOptionsSize : vt2::kSaveGameSize;
    std::vector<std::uint8_t> block(blockSize, 0xA5);
    const auto form = vt2::ConvertBlockFile(file, optionsSlot, block);
    if (form != vt2::BlockFileFormForSize(file.size(), optionsSlot)) std::abort();
    if (!form) {
      if (std::any_of(block.begin(), block.end(), [](std::uint8_t b) { return b != 0xA5; })) std::abort();
      continue;
    }
    switch (*form) {
      case vt2::BlockFileForm::SaveGame:
      case vt2::BlockFileForm::Options:
        if (!std::equal(block.begin(), block.end(), file.begin(), file.end())) std::abort();
        break;
      case vt2::BlockFileForm::HeaderedSaveGame:
        if (!std::equal(block.begin(), block.end(), file.begin() + 16, file.end())) std::abort();
        break;
      case vt2::BlockFileForm::OldSaveGame:
        if (block[6604] != 1 || block[6605] != 0 || block[6628] != 0 || block[6629] != 0) std::abort();
        if (block[0] != file[16] || block[6606] != file[16 + 6604] || block[8723] != file[8735]) std::abort();
        break;
    }
  }
  return 0;
}
