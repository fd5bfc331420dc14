// Feeds any bytes to the text lines file reader and the import into an options block: in either
// character set (Windows-1252, or UTF-8 with or without a byte-order mark).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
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
  std::vector<std::uint8_t> options(5888);
  for (std::size_t i = 0; i < options.size(); ++i) options[i] = static_cast<std::uint8_t>(i * 7 + 1);
  const std::vector<std::uint8_t> before = options;
  vt2::ImportTextLines(options, file);

  std::vector<bool> inField(options.size(), false);
  for (int n = vt2::kFirstTextLine; n <= vt2::kLastTextLine; ++n) {
    const vt2::TextLinePlace place = vt2::TextLineLayout(n);
    for (int i = 0; i <= place.maxLength; ++i) inField[static_cast<std::size_t>(place.offset + i)] = true;
    // Every field ends with a zero byte after an import.
    if (options[static_cast<std::size_t>(place.offset + place.maxLength)] != 0) std::abort();
    if (vt2::ReadTextLine(options, n).size() > static_cast<std::size_t>(place.maxLength)) std::abort();
  }
  for (std::size_t i = 0; i < options.size(); ++i) {
    if (!inField[i] && options[i] != before[i]) std::abort();
  }
  return 0;
}
