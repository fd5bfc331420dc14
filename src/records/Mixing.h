#pragma once
// Merging the record tables of two save games. The questions around a mix (overwrite warnings) are
// asked by the caller; these functions only move bytes.
#include <cstdint>
#include <span>

namespace vt2 {

// Merges every record table of `save2` into `mixed`, track by track. Both tables are taken as
// ordered best first. Per track a cursor i walks save2's rows and a cursor j the mixed rows, five
// passes in all (one per mixed row):
//  - same name and same key: the entry is already there, both cursors move on;
//  - same key, other name: the mixed entry stays ahead, only j moves on;
//  - mixed better: only j moves on;
//  - save2 better: it is inserted at row j; rows j..3 move down one and row 4 is lost; both move on.
// Rows move through ReadRecordEntry/WriteRecordEntry, so bytes 3 and 15 stay with their row, and
// in the survivor table only the name and the placing byte move.
// Every block must hold at least the record area; throws std::out_of_range otherwise.
void MergeRecordTables(std::span<const std::uint8_t> save2, std::span<std::uint8_t> mixed);

// Builds the mixed save game: unless `mixedIsBase`, all 8724 bytes of `save1` are copied into
// `mixed` first (progress, cars and everything else come from the base); then save2's tables are
// merged in. Every block must be at least 8724 bytes long; throws std::out_of_range otherwise.
void MixSaveGames(std::span<const std::uint8_t> save1, std::span<const std::uint8_t> save2,
                  std::span<std::uint8_t> mixed, bool mixedIsBase);

}  // namespace vt2
