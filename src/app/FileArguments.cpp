#include "app/FileArguments.h"

#include <QDir>
#include <array>
#include <string_view>
#include <vector>

#include "storage/BlockFile.h"
#include "storage/FileIo.h"
#include "storage/InputForm.h"
#include "storage/RegText.h"

namespace vt2 {

namespace {

// Whether the registry text in `path` has the value at all (whole or not): a file that names it is
// meant for that kind of slot, and a broken value is then reported there as Load reports it.
bool NamesRegValue(const QString& path, std::string_view valueName, std::size_t blockSize) {
  InputFile file;
  if (file.Open(path) != FileError::None) return false;
  std::vector<std::uint8_t> block(blockSize);
  const RegReadStatus status = ReadRegValue(file, valueName, block).status;
  return status != RegReadStatus::NotFound && status != RegReadStatus::EmptyText;
}

}  // namespace

DataFileKind KindOfDataFile(const QString& path) {
  InputFile file;
  if (file.Open(path) != FileError::None) return DataFileKind::SaveGame;
  const std::span<const std::uint8_t> head = file.Peek(kInputProbeSize);
  // A block file is known by its size alone, unless it also begins as registry text.
  if (file.PeekReachedEnd() && !BeginsAsRegText(head)) {
    if (BlockFileFormForSize(head.size(), true)) return DataFileKind::Options;
    if (BlockFileFormForSize(head.size(), false)) return DataFileKind::SaveGame;
  }
  if (NamesRegValue(path, kSaveGameValueName, kSaveGameSize)) return DataFileKind::SaveGame;
  if (NamesRegValue(path, kOptionsValueName, kOptionsSize)) return DataFileKind::Options;
  return DataFileKind::SaveGame;
}

Message FileNotOpenedMessage(DataFileKind kind, const QString& path) {
  const QString taken = kind == DataFileKind::Options ? QStringLiteral("Game Options already holds a file")
                                                      : QStringLiteral("Save Game 1 and 2 already hold files");
  return Message{QStringLiteral("WARNING"),
                 taken + QStringLiteral(" - not opened!\r\n(") + QDir::toNativeSeparators(path) + QStringLiteral(")"),
                 MsgIcon::Information, MsgButtons::Ok, MsgAnswer::Ok};
}

void OpenFileArguments(AppState& state, DialogPort& port, LoadHooks& hooks, const QStringList& files,
                       const FileSlotSelector& selectSlot, bool keepLoadedSlots) {
  std::array<bool, kSlotCount> filled{};
  if (keepLoadedSlots)
    for (int slot = 0; slot < kSlotCount; ++slot) filled[slot] = state.SlotLoaded(slot);
  for (const QString& file : files) {
    const DataFileKind kind = KindOfDataFile(file);
    int slot = -1;
    if (kind == DataFileKind::Options) {
      if (!filled[kGameOptions]) slot = kGameOptions;
    } else if (!filled[kSaveGame1]) {
      slot = kSaveGame1;
    } else if (!filled[kSaveGame2]) {
      slot = kSaveGame2;
    }
    if (slot < 0) {
      port.Show(FileNotOpenedMessage(kind, file));
      continue;
    }
    selectSlot(slot);
    filled[slot] = LoadChosenFile(state, port, hooks, file, kLoadFilterAllSupported);
  }
}

}  // namespace vt2
