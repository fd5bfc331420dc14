#include "app/FileArguments.h"

#include <QDir>
#include <array>
#include <string_view>
#include <vector>

#include "app/ForwardingPort.h"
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
  // Too big for any reader: Load refuses it by its size at once, on a save game slot.
  if (file.Size() > static_cast<qint64>(kMaxInputSize)) return DataFileKind::SaveGame;
  const std::span<const std::uint8_t> head = file.Peek(kInputProbeSize);
  // A block file is known by its size alone, unless it also begins as registry text.
  if (file.PeekReachedEnd() && !BeginsAsRegText(head) && !IsPlainText(head)) {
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

namespace {

// Keeps the messages of one file's load (questions still reach the user) for the one message that
// lists every file not opened.
class CollectingPort : public ForwardingPort {
 public:
  using ForwardingPort::ForwardingPort;
  MsgAnswer Show(const Message& message) override {
    if (message.buttons != MsgButtons::Ok) return ForwardingPort::Show(message);
    if (firstText.isEmpty()) firstText = message.text;
    return MsgAnswer::Ok;
  }
  QString firstText;
};

QString FirstLine(const QString& text) { return text.section(QStringLiteral("\r\n"), 0, 0); }

}  // namespace

Message FilesNotOpenedMessage(const QList<NotOpenedFile>& notOpened, qsizetype fileCount) {
  constexpr qsizetype kListed = 20;
  QString text = QStringLiteral("%1 of %2 files not opened:").arg(notOpened.size()).arg(fileCount);
  for (qsizetype i = 0; i < notOpened.size() && i < kListed; ++i)
    text += QStringLiteral("\r\n") + QDir::toNativeSeparators(notOpened[i].path) + QStringLiteral(" - ") + notOpened[i].why;
  if (notOpened.size() > kListed) text += QStringLiteral("\r\n... and %1 more").arg(notOpened.size() - kListed);
  return Message{QStringLiteral("WARNING"), text, MsgIcon::Information, MsgButtons::Ok, MsgAnswer::Ok};
}

void OpenFileArguments(AppState& state, DialogPort& port, LoadHooks& hooks, const QStringList& files,
                       const FileSlotSelector& selectSlot, bool keepLoadedSlots) {
  // Several files: what could not be opened is told once, in one list, after all of them.
  const bool many = files.size() > 1;
  QList<NotOpenedFile> notOpened;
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
      const Message message = FileNotOpenedMessage(kind, file);
      if (many) notOpened.append({file, FirstLine(message.text).section(QStringLiteral(" - "), 0, 0)});
      else port.Show(message);
      continue;
    }
    selectSlot(slot);
    if (!many) {
      filled[slot] = LoadChosenFile(state, port, hooks, file, kLoadFilterAllSupported);
      continue;
    }
    CollectingPort collecting(port);
    filled[slot] = LoadChosenFile(state, collecting, hooks, file, kLoadFilterAllSupported);
    if (!filled[slot] && !collecting.firstText.isEmpty()) notOpened.append({file, FirstLine(collecting.firstText)});
    else if (!collecting.firstText.isEmpty()) port.Inform(QStringLiteral("WARNING"), collecting.firstText);
  }
  if (!notOpened.isEmpty()) port.Show(FilesNotOpenedMessage(notOpened, files.size()));
}

}  // namespace vt2
