#include "records/Mixing.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>
#include <string>

#include "records/RawRecordEntry.h"
#include "records/RecordEntry.h"

namespace vt2 {

namespace {

void RequireSize(std::size_t size, std::size_t needed, const char* what) {
  if (size < needed) {
    throw std::out_of_range(std::string(what) + " is " + std::to_string(size) + " bytes, needs " +
                            std::to_string(needed));
  }
}

void MergeTrackTable(std::span<const std::uint8_t> save2, std::span<std::uint8_t> mixed, int track) {
  // Both blocks hold the record area (MergeRecordTables checked): rows are taken without checks.
  const std::size_t table = EntryOffset(track, 0);
  const auto row = [table](auto block, int entry) {
    return block.subspan(table + static_cast<std::size_t>(entry) * kRecordEntrySize).template first<kRecordEntrySize>();
  };
  int i = 0;
  // One pass per mixed row: j rises by one every time, and i never gets ahead of j.
  for (int j = 0; j <= kLastEntry;) {
    const RawRecordEntry offered = row(save2, i);
    const RawRecordEntry present = row(mixed, j);
    const int offeredKey = RawRecordKey(track, offered);
    const int presentKey = RawRecordKey(track, present);

    if (offeredKey == presentKey && SameRecordName(offered, present)) {
      ++i;
      ++j;
    } else if (offeredKey >= presentKey) {
      // An equal time that is already in the mixed table keeps its place ahead of the newcomer.
      ++j;
    } else {
      std::array<std::uint8_t, kRecordEntrySize> newcomer{};  // kept aside while the rows move down
      std::copy(offered.begin(), offered.end(), newcomer.begin());
      for (int k = kLastEntry - 1; k >= j; --k) CopyRecordEntry(track, row(mixed, k), row(mixed, k + 1));
      CopyRecordEntry(track, newcomer, row(mixed, j));
      ++i;
      ++j;
    }
  }
}

}  // namespace

void MergeRecordTables(std::span<const std::uint8_t> save2, std::span<std::uint8_t> mixed) {
  RequireSize(save2.size(), kRecordAreaEnd, "save game 2");
  RequireSize(mixed.size(), kRecordAreaEnd, "mixed save game");
  for (int t = 0; t <= kLastTrack; ++t) {
    MergeTrackTable(save2, mixed, t);
  }
}

void MixSaveGames(std::span<const std::uint8_t> save1, std::span<const std::uint8_t> save2,
                  std::span<std::uint8_t> mixed, bool mixedIsBase) {
  RequireSize(save1.size(), kSaveGameSize, "save game 1");
  RequireSize(save2.size(), kSaveGameSize, "save game 2");
  RequireSize(mixed.size(), kSaveGameSize, "mixed save game");
  if (!mixedIsBase) {
    std::memmove(mixed.data(), save1.data(), kSaveGameSize);  // the blocks may be the same one
  }
  MergeRecordTables(save2, mixed);
}

}  // namespace vt2

