#include "records/Mixing.h"

#include <cstring>
#include <stdexcept>
#include <string>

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
  int i = 0;
  // One pass per mixed row: j rises by one every time, and i never gets ahead of j.
  for (int j = 0; j <= kLastEntry;) {
    const WorkingRecord offered = ReadRecordEntry(save2, track, i);
    const WorkingRecord present = ReadRecordEntry(mixed, track, j);
    const int offeredKey = RecordKey(track, offered.time);
    const int presentKey = RecordKey(track, present.time);

    if (offeredKey == presentKey && offered.name == present.name) {
      ++i;
      ++j;
    } else if (offeredKey >= presentKey) {
      // An equal time that is already in the mixed table keeps its place ahead of the newcomer.
      ++j;
    } else {
      for (int k = kLastEntry - 1; k >= j; --k) {
        WriteRecordEntry(mixed, track, k + 1, ReadRecordEntry(mixed, track, k));
      }
      WriteRecordEntry(mixed, track, j, offered);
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

