#pragma once
// Everything the main window owns: the four data slots with their loaded flags, the per-slot
// memories of the Load and Save dialogs, the edition, the registry key and the paths.
// Nothing else in the program keeps a block.
#include <QString>
#include <array>
#include <cstdint>
#include <span>

#include "app/BlockNotice.h"
#include "app/CommandLineOptions.h"
#include "options/OptionsLayout.h"
#include "records/SaveGameLayout.h"

namespace vt2 {

// The four slots, in the order of the slot tabs.
enum SaveSlot : int { kSaveGame1 = 0, kSaveGame2 = 1, kMixedSaveGame = 2, kGameOptions = 3 };
inline constexpr int kSlotCount = 4;

enum class DataSource : std::uint8_t { Registry = 0, File = 1 };

// The game editions, as the command line names them; compared exactly.
inline const QString kEditionRetail = QStringLiteral("retail");
inline const QString kEditionExtreme = QStringLiteral("extreme");
inline const QString kEditionMini = QStringLiteral("mini");
inline const QString kEditionDemo = QStringLiteral("demo");

// Block size of a slot: save games in slots 0 to 2, the options block in slot 3.
constexpr std::size_t BlockSizeOf(int slot) { return slot == kGameOptions ? kOptionsSize : kSaveGameSize; }
constexpr bool IsSaveGameSlot(int slot) { return slot >= kSaveGame1 && slot <= kMixedSaveGame; }

// One slot: its SlotLoaded flag and its block. The block is kept 0-based: bytes[k] is the byte at
// block offset k. The options slot uses the first 5888 bytes; the rest stay 0.
struct SlotRow {
  bool loaded = false;
  std::array<std::uint8_t, kSaveGameSize> bytes{};
};

// What the Load and Save dialogs remember for a slot, and where the slot loads from.
struct SlotMemory {
  QString loadFileName;
  int loadFilterIndex = 4;  // "All supported"
  QString saveFileName;
  int saveFilterIndex = 2;  // "Binary files"
  DataSource source = DataSource::Registry;
};

struct AppState {
  std::array<SlotRow, kSlotCount> slotData{};
  std::array<SlotMemory, kSlotCount> memory{};
  int currentSlot = kSaveGame1;

  QString gameEdition = kEditionRetail;
  QString registryKey;      // built from the edition once the command line has been read
  QString startDirectory;   // the folder to return to after every file dialog and file operation
  QString programDirectory; // where the program lives (help document, textout.txt)
  // Where the Load and Save dialogs start for a slot without a file of its own: the folder of the
  // last file loaded or saved, and before any, the one chosen at start-up (app/DialogFolders.h).
  // Empty: the program's folder.
  QString fileFolder;
  QString tempFilePath;     // the exchange file for the registry tool
  QString helpFilePath = QStringLiteral("./HELP/Vt2Mixer.htm");

  bool allowBig = false;        // default of the record editor's "Allow big values"
  bool allowNonStdChr = false;  // default of the text editor's "Allow non standard characters"
  std::array<std::uint32_t, 4> playerColours{0x0000FF, 0xFF0000, 0x00FF00, 0x00FFFF};  // 0x00BBGGRR

  CommandLineOptions commandLine;  // what the command line asked for; each tab applies its part

  // Whoever writes into a slot's block says so here afterwards (see BlockNotice).
  BlockNotice blockNotice;
  void BlockChanged(int slot, const void* changedBy = nullptr) { blockNotice.Changed(slot, changedBy); }

  AppState() { memory[kSaveGame2].source = DataSource::File; }

  std::size_t CurrentDataSize() const { return BlockSizeOf(currentSlot); }
  bool SlotLoaded(int slot) const { return slotData[slot].loaded; }
  void SetSlotLoaded() { slotData[currentSlot].loaded = true; }
  void ClearSlotLoaded() { slotData[currentSlot].loaded = false; }

  std::span<std::uint8_t> Block(int slot) { return {slotData[slot].bytes.data(), BlockSizeOf(slot)}; }
  std::span<const std::uint8_t> Block(int slot) const { return {slotData[slot].bytes.data(), BlockSizeOf(slot)}; }
  std::span<std::uint8_t> CurrentBlock() { return Block(currentSlot); }
  std::span<const std::uint8_t> CurrentBlock() const { return Block(currentSlot); }

  // "save game" for slots 0 to 2, "options" for slot 3, as messages name the kind of data.
  QString KindText() const { return currentSlot == kGameOptions ? QStringLiteral("options") : QStringLiteral("save game"); }
};

}  // namespace vt2
