// Feeds any bytes to the text lines file reader and the import into an options block: in either
// character set (Windows-1252, or UTF-8 with or without a byte-order mark).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <span>
#include <vector>

#include "texts/TextLines.h"
#include "texts/TextLinesFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const std::uint8_t> file(data, size);
  const vt2::TextFileRead read = vt2::ReadTextLinesFile(file);
  if (read.count < 0 || read.count > 54) std::abort();
  // Text lines found lie on increasing lines of the file; a line's characters without a byte are
  // some of its characters.
  int previous = 0;
  for (int n = 0; n < 53; ++n) {
    const int fileLine = read.fileLines[static_cast<std::size_t>(n)];
    if (n < read.count) {
      if (fileLine <= previous) std::abort();
      previous = fileLine;
    } else if (fileLine != 0) {
      std::abort();
    }
    if (read.unmapped[static_cast<std::size_t>(n)] < 0 ||
        static_cast<std::size_t>(read.unmapped[static_cast<std::size_t>(n)]) > read.lines[static_cast<std::size_t>(n)].size())
      std::abort();
  }
  if (read.charset == vt2::TextFileCharset::Windows1252) {
    for (int n = 0; n < 53; ++n)
      if (read.unmapped[static_cast<std::size_t>(n)] != 0) std::abort();
  }
  // The question comes exactly when the file has other than 53 text lines.
  const vt2::TextImport prepared = vt2::PrepareTextImport(file);
  if (prepared.lineCountQuestion.empty() != (read.count == 53)) std::abort();

  // An options block with a pattern outside the text fields, so a stray write would show.
  static const std::vector<std::uint8_t> before = [] {
    std::vector<std::uint8_t> pattern(5888);
    for (std::size_t i = 0; i < pattern.size(); ++i) pattern[i] = static_cast<std::uint8_t>(i * 7 + 1);
    return pattern;
  }();
  // The stretches of the block outside every text field, worked out once.
  static const std::vector<std::pair<std::size_t, std::size_t>> outside = [] {
    std::vector<bool> inField(before.size(), false);
    for (int n = vt2::kFirstTextLine; n <= vt2::kLastTextLine; ++n) {
      const vt2::TextLinePlace place = vt2::TextLineLayout(n);
      for (int i = 0; i <= place.maxLength; ++i) inField[static_cast<std::size_t>(place.offset + i)] = true;
    }
    std::vector<std::pair<std::size_t, std::size_t>> stretches;
    for (std::size_t i = 0; i < inField.size();) {
      if (inField[i]) {
        ++i;
        continue;
      }
      std::size_t end = i;
      while (end < inField.size() && !inField[end]) ++end;
      stretches.emplace_back(i, end);
      i = end;
    }
    return stretches;
  }();
  std::vector<std::uint8_t> options = before;
  vt2::ImportTextLines(options, file);

  for (int n = vt2::kFirstTextLine; n <= vt2::kLastTextLine; ++n) {
    const vt2::TextLinePlace place = vt2::TextLineLayout(n);
    // Every field ends with a zero byte after an import.
    if (options[static_cast<std::size_t>(place.offset + place.maxLength)] != 0) std::abort();
    if (vt2::ReadTextLine(options, n).size() > static_cast<std::size_t>(place.maxLength)) std::abort();
  }
  for (const auto& [from, to] : outside)
    if (std::memcmp(options.data() + from, before.data() + from, to - from) != 0) std::abort();
  return 0;
}
