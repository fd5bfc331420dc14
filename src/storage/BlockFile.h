#pragma once
// The binary files a block can be loaded from, by their size:
//   8724  the save game block as it is (the ".bin" form the program writes)
//   8740  a 16-byte header, then the save game block
//   8736  a 16-byte header, then the save game block of an older game version, 8720 bytes
//   5888  the options block as it is
// The game's own cache file "Configuration Data" is one of the save game forms. Headers are
// skipped, never read or kept. Pure functions: the caller reads the file.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "options/OptionsLayout.h"
#include "records/SaveGameLayout.h"

namespace vt2 {

inline constexpr std::size_t kBlockFileHeaderSize = 16;
inline constexpr std::size_t kHeaderedSaveGameFileSize = kBlockFileHeaderSize + kSaveGameSize;  // 8740
inline constexpr std::size_t kOldSaveGameFileSize = 8736;

// The older game version's block lacks two 2-byte fields of the current one: 6604..6605, which the
// current game keeps as 1, 0, and 6628..6629, kept as 0, 0. Converting inserts them:
//   old bytes 0..6603     -> 0..6603
//   (inserted 1, 0)       -> 6604..6605
//   old bytes 6604..6625  -> 6606..6627
//   (inserted 0, 0)       -> 6628..6629
//   old bytes 6626..8719  -> 6630..8723
inline constexpr std::size_t kOldFirstPartSize = 6604;
inline constexpr std::size_t kOldSecondPartSize = 22;
inline constexpr std::size_t kOldThirdPartSize = 2094;
static_assert(kBlockFileHeaderSize + kOldFirstPartSize + kOldSecondPartSize + kOldThirdPartSize ==
              kOldSaveGameFileSize);
static_assert(kOldFirstPartSize + 2 + kOldSecondPartSize + 2 + kOldThirdPartSize == kSaveGameSize);
static_assert(kHeaderedSaveGameFileSize == 8740);

enum class BlockFileForm {
  SaveGame,          // 8724
  HeaderedSaveGame,  // 8740
  OldSaveGame,       // 8736; the caller then replaces the old version's default records
  Options,           // 5888
};

// The form of a file of `size` bytes for a save game slot or the options slot; none when the
// slot does not take that size.
std::optional<BlockFileForm> BlockFileFormForSize(std::uint64_t size, bool optionsSlot);

// Converts the bytes of a whole file into `block` (the slot's block: 8724 or 5888 bytes).
// Returns the form, or none (and leaves `block` alone) when the file's size is not one the slot
// takes or `block` is not the slot's size.
std::optional<BlockFileForm> ConvertBlockFile(std::span<const std::uint8_t> file, bool optionsSlot,
                                              std::span<std::uint8_t> block);

}  // namespace vt2
