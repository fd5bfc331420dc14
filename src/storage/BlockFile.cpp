/*
 * Recognises a block file by its size alone and copies its content into the caller's block in the
 * current layout. Both the file's and the block's size are settled before the first byte is
 * written, so the copies carry no bounds checks of their own.
 */
#include "storage/BlockFile.h"

#include <algorithm>

namespace vt2 {

std::optional<BlockFileForm> BlockFileFormForSize(std::uint64_t size, bool optionsSlot) {
  // The slot decides which sizes count: 5888 bytes are refused for a save game, 8724 for the
  // options.
  if (optionsSlot) {
    if (size == kOptionsSize) return BlockFileForm::Options;
    return std::nullopt;
  }
  switch (size) {
    case kSaveGameSize: return BlockFileForm::SaveGame;
    case kHeaderedSaveGameFileSize: return BlockFileForm::HeaderedSaveGame;
    case kOldSaveGameFileSize: return BlockFileForm::OldSaveGame;
    default: return std::nullopt;
  }
}

std::optional<BlockFileForm> ConvertBlockFile(std::span<const std::uint8_t> file, bool optionsSlot,
                                              std::span<std::uint8_t> block) {
  auto form = BlockFileFormForSize(file.size(), optionsSlot);
  if (!form || block.size() != (optionsSlot ? kOptionsSize : kSaveGameSize)) return std::nullopt;

  switch (*form) {
    case BlockFileForm::SaveGame:
    case BlockFileForm::Options:
      std::copy(file.begin(), file.end(), block.begin());
      break;
    case BlockFileForm::HeaderedSaveGame:
      std::copy(file.begin() + kBlockFileHeaderSize, file.end(), block.begin());
      break;
    case BlockFileForm::OldSaveGame: {
      // `to` runs on through the copies and the inserted bytes: 6604 + 2 + 22 + 2 + 2094 = 8724,
      // exactly the block's end.
      auto from = file.begin() + kBlockFileHeaderSize;
      auto to = block.begin();
      to = std::copy(from, from + kOldFirstPartSize, to);
      from += kOldFirstPartSize;
      *to++ = 1;
      *to++ = 0;
      to = std::copy(from, from + kOldSecondPartSize, to);
      from += kOldSecondPartSize;
      *to++ = 0;
      *to++ = 0;
      std::copy(from, from + kOldThirdPartSize, to);
      break;
    }
  }
  return form;
}

}  // namespace vt2
