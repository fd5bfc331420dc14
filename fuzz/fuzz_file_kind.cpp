// Any bytes as a file named on the command line: judging its kind must never crash, and must agree
// with the in-memory readers: a block file by its size, registry text by the values it names. The
// first byte picks a block size to fill the file to (or keeps the input's own size).
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "FuzzSupport.h"
#include "app/FileArguments.h"
#include "options/OptionsLayout.h"
#include "records/SaveGameLayout.h"
#include "storage/BlockFile.h"
#include "storage/InputForm.h"
#include "storage/RegText.h"

namespace {

bool Names(std::span<const std::uint8_t> text, std::string_view valueName, std::size_t blockSize) {
  std::vector<std::uint8_t> block(blockSize);
  const vt2::RegReadStatus status = vt2::ReadRegValue(text, valueName, block).status;
  return status != vt2::RegReadStatus::NotFound && status != vt2::RegReadStatus::EmptyText;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static constexpr std::size_t kSizes[] = {5888, 8724, 8736, 8740};
  const std::size_t pick = data[0] % 5;
  const std::span<const std::uint8_t> rest(data + 1, size - 1);
  std::vector<std::uint8_t> file;
  if (pick < 4) {
    file.resize(kSizes[pick]);
    vt2::fuzz::RepeatInto(file, rest, 0);
  } else {
    file.assign(rest.begin(), rest.end());
  }

  static const QString path = vt2::fuzz::MemoryFolder() + QStringLiteral("/input");
  if (!vt2::fuzz::WriteFile(path, file)) std::abort();
  const vt2::DataFileKind kind = vt2::KindOfDataFile(path);

  const bool regText = vt2::BeginsAsRegText(file);
  // Plain text of a block's size is no block: its kind is not judged by its size.
  const std::span<const std::uint8_t> head(file.data(), std::min(file.size(), vt2::kInputProbeSize));
  const bool block = vt2::FitOfInput(head, file.size(), true).block || vt2::FitOfInput(head, file.size(), false).block;
  if (!block) return 0;
  if (!regText && vt2::BlockFileFormForSize(file.size(), true)) {
    if (kind != vt2::DataFileKind::Options) std::abort();
  } else if (!regText && vt2::BlockFileFormForSize(file.size(), false)) {
    if (kind != vt2::DataFileKind::SaveGame) std::abort();
  } else {
    const bool saveGame = Names(file, vt2::kSaveGameValueName, vt2::kSaveGameSize);
    const bool options = !saveGame && Names(file, vt2::kOptionsValueName, vt2::kOptionsSize);
    if ((kind == vt2::DataFileKind::Options) != options) std::abort();
  }
  return 0;
}
