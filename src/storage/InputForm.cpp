/*
 * Judges an input by its first bytes and its size, reading nothing itself. FitOfInput gives two
 * independent answers: the block form needs a size that BlockFileFormForSize accepts and bytes
 * that IsPlainText rejects, the registry form an opening word found through HeadCursor. Both may
 * hold, or neither.
 */
#include "storage/InputForm.h"

#include <string_view>

#include "storage/BlockFile.h"

namespace vt2 {

namespace {

constexpr std::string_view kRegEdit4 = "REGEDIT4";
constexpr std::string_view kRegEdit5 = "Windows Registry Editor";

// The characters of `head` one at a time: bytes, or UTF-16LE code units (any above 255 as '?').
class HeadCursor {
 public:
  explicit HeadCursor(std::span<const std::uint8_t> head) : m_head(head) {
    if (m_head.size() >= 2 && m_head[0] == 0xFF && m_head[1] == 0xFE) {
      m_utf16 = true;
      m_pos = 2;
    } else if (m_head.size() >= 3 && m_head[0] == 0xEF && m_head[1] == 0xBB && m_head[2] == 0xBF) {
      m_pos = 3;
    }
  }
  // A UTF-16 unit needs two bytes, so a lone last byte counts as the end; Peek relies on this
  // check before reading m_pos + 1.
  bool AtEnd() const { return m_pos + (m_utf16 ? 1 : 0) >= m_head.size(); }
  char Peek() const {
    if (!m_utf16) return static_cast<char>(m_head[m_pos]);
    return m_head[m_pos + 1] == 0 ? static_cast<char>(m_head[m_pos]) : '?';
  }
  void Next() { m_pos += m_utf16 ? 2 : 1; }

 private:
  std::span<const std::uint8_t> m_head;
  std::size_t m_pos = 0;
  bool m_utf16 = false;
};

// The cursor is a copy, so after a failed match the caller can try another word from the same
// place.
bool Follows(HeadCursor in, std::string_view word) {
  for (char c : word) {
    if (in.AtEnd() || in.Peek() != c) return false;
    in.Next();
  }
  return true;
}

}  // namespace

bool BeginsAsRegText(std::span<const std::uint8_t> head) {
  HeadCursor in(head);
  while (!in.AtEnd() && (in.Peek() == ' ' || in.Peek() == '\t' || in.Peek() == '\r' || in.Peek() == '\n')) in.Next();
  return Follows(in, kRegEdit4) || Follows(in, kRegEdit5);
}

bool IsPlainText(std::span<const std::uint8_t> head) {
  if (head.empty()) return false;
  for (std::size_t i = 0; i < head.size();) {
    const std::uint8_t b = head[i];
    if (b == '\t' || b == '\n' || b == '\r' || (b >= 0x20 && b < 0x7F)) {
      ++i;
      continue;
    }
    // A UTF-8 sequence: a lead byte and its continuation bytes.
    std::size_t length = b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
    // A zero byte lands here, as does the 0xFF of a UTF-16 mark: such text is not plain.
    if (length == 0) return false;
    for (std::size_t k = 1; k < length; ++k) {
      // With E2 82 as the last bytes, length is 3 and k = 2 runs past the end.
      if (i + k >= head.size()) return true;  // cut by the end of what was looked at
      if ((head[i + k] & 0xC0) != 0x80) return false;
    }
    i += length;
  }
  return true;
}

InputFit FitOfInput(std::span<const std::uint8_t> head, std::uint64_t size, bool optionsSlot) {
  InputFit fit;
  fit.block = BlockFileFormForSize(size, optionsSlot).has_value() && !IsPlainText(head);
  fit.regText = BeginsAsRegText(head);
  return fit;
}

}  // namespace vt2
