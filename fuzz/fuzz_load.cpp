// The whole load of a file into a slot, as the Load command and the tool do it: any bytes under any
// of the names and filters the Open dialog gives, with the reader chosen by content or forced
// (--binary, --reg), and the older 8736-byte form's default records swapped by tables taken from
// the input. A failed load leaves the slot as it was; a swap of old defaults changes the listed
// bytes only, all of them or none.
//
// Input: byte 0 the slot and whether it held data, byte 1 the name, filter and reader, byte 2 the
// size to fill the file to (or the input's own size); the rest is the file, and its first 408
// bytes also serve as the swap's tables (positions, expected and new values as digits).
#include <QDir>
#include <QString>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "app/AppState.h"
#include "app/LoadCommand.h"
#include "records/Clearing.h"

namespace {

constexpr std::uint8_t kBefore = 0x5A;

// The swap of the old default records with the input's tables, checked.
bool SwapOldDefaults(std::span<std::uint8_t> block, std::string_view tables) {
  std::string_view positions, expected, replacement;
  if (tables.size() >= 408) {
    positions = tables.substr(0, 204);
    expected = tables.substr(204, 102);
    replacement = tables.substr(306, 102);
  }
  const std::vector<std::uint8_t> before(block.begin(), block.end());
  const bool replaced = vt2::ReplaceOldDefaultRecords(block, positions, expected, replacement);
  if (!replaced && !std::equal(block.begin(), block.end(), before.begin())) std::abort();
  if (replaced) {
    // Only the 51 listed positions (given 1-based as four digits) may differ.
    std::vector<bool> listed(block.size());
    for (std::size_t i = 0; i + 4 <= positions.size(); i += 4) {
      const int position = std::stoi(std::string(positions.substr(i, 4)));
      if (position < 1 || static_cast<std::size_t>(position) > block.size()) std::abort();
      listed[static_cast<std::size_t>(position - 1)] = true;
    }
    for (std::size_t i = 0; i < block.size(); ++i)
      if (!listed[i] && block[i] != before[i]) std::abort();
  }
  return replaced;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  static constexpr int kSlots[] = {vt2::kSaveGame1, vt2::kSaveGame2, vt2::kGameOptions};
  const int slot = kSlots[(data[0] & 3) % 3];
  const bool held = (data[0] & 4) != 0;
  static const char* const kNames[] = {"input.reg", "input.bin", "Configuration Data", "input.txt"};
  const QString name = QString::fromLatin1(kNames[data[1] & 3]);
  const int filterIndex = 1 + (data[1] >> 2) % 5;
  static constexpr std::optional<vt2::LoadReader> kReaders[] = {std::nullopt, vt2::LoadReader::Binary,
                                                                vt2::LoadReader::Text};
  const std::optional<vt2::LoadReader> reader = kReaders[(data[1] >> 5) % 3];

  const std::span<const std::uint8_t> rest(data + 3, size - 3);
  static constexpr std::size_t kSizes[] = {5888, 8724, 8736, 8740};
  std::vector<std::uint8_t> file;
  if (data[2] % 5 < 4) {
    file.resize(kSizes[data[2] % 5]);
    vt2::fuzz::RepeatInto(file, rest, 0);
  } else {
    file.assign(rest.begin(), rest.end());
  }
  const QString path = vt2::fuzz::MemoryFolder() + u'/' + name;
  if (!vt2::fuzz::WriteFile(path, file)) std::abort();

  // One state for all inputs; the slot, its loaded flag and its file memory are set afresh.
  static vt2::AppState state = [] {
    vt2::AppState fresh;
    fresh.startDirectory = QDir::currentPath();
    return fresh;
  }();
  std::memset(state.Block(slot).data(), kBefore, state.Block(slot).size());
  state.slotData[slot].loaded = held;
  state.memory[slot].loadFileName.clear();
  const std::string_view tables(reinterpret_cast<const char*>(rest.data()), rest.size());
  bool swapAsked = false;
  const vt2::LoadOutcome outcome = vt2::LoadFileIntoSlot(
      state, slot, path, filterIndex,
      [&](std::span<std::uint8_t> block) {
        swapAsked = true;
        return SwapOldDefaults(block, tables);
      },
      reader);

  if (!outcome.Succeeded()) {
    if (state.slotData[slot].loaded != held || !vt2::fuzz::AllBytesAre(state.Block(slot), kBefore)) std::abort();
    if (!state.memory[slot].loadFileName.isEmpty()) std::abort();
  } else {
    if (!state.slotData[slot].loaded || state.memory[slot].loadFileName != path) std::abort();
  }
  // Only a save game of the older form has its default records swapped.
  const bool oldForm = outcome.form == vt2::BlockFileForm::OldSaveGame;
  if (swapAsked != (oldForm && outcome.Succeeded()) || (outcome.oldDefaultsReplaced && !swapAsked)) std::abort();
  return 0;
}
