#include "storage/RegText.h"

namespace vt2 {

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";
constexpr std::size_t kMaxLineLength = 76;  // a value line longer than this is continued
constexpr std::string_view kCrLf = "\r\n";

// Characters of a registry text, one at a time. 8-bit text is taken byte by byte; UTF-16LE text
// (recognised by its byte-order mark FF FE) is decoded to 8-bit on the fly: a code unit below 256
// is that character, any other becomes '?'. The program only looks for ASCII in such text.
class TextCursor {
 public:
  explicit TextCursor(std::span<const std::uint8_t> text) : m_text(text) {
    if (text.size() >= 2 && text[0] == 0xFF && text[1] == 0xFE) {
      m_utf16 = true;
      m_pos = 2;
    }
  }
  bool AtEnd() const { return m_pos + (m_utf16 ? 1 : 0) >= m_text.size(); }
  bool Empty() const { return m_text.size() <= (m_utf16 ? 3u : 0u); }
  char Peek() const {
    if (!m_utf16) return static_cast<char>(m_text[m_pos]);
    unsigned unit = m_text[m_pos] | (unsigned{m_text[m_pos + 1]} << 8);
    return unit < 256 ? static_cast<char>(unit) : '?';
  }
  void Next() { m_pos += m_utf16 ? 2 : 1; }

 private:
  std::span<const std::uint8_t> m_text;
  std::size_t m_pos = 0;
  bool m_utf16 = false;
};

// Reads the next item into `item`. Returns false when the reading ran into the end of the text:
// such an item is not used. An unquoted item takes its separator (a comma or a line end: CR LF, CR
// or LF) with it; a quoted item stops at its closing quote, so whatever follows the quote up to the
// next separator is the next item ("DataPSX" then =hex:0a).
bool ReadItem(TextCursor& in, std::string& item) {
  item.clear();
  while (!in.AtEnd() && (in.Peek() == ' ' || in.Peek() == '\t')) in.Next();
  if (in.AtEnd()) return false;
  if (in.Peek() == '"') {
    in.Next();
    while (!in.AtEnd() && in.Peek() != '"') {
      item.push_back(in.Peek());
      in.Next();
    }
    if (in.AtEnd()) return false;  // no closing quote
    in.Next();
    return !in.AtEnd();
  }
  while (!in.AtEnd()) {
    char c = in.Peek();
    if (c == ',' || c == '\r' || c == '\n') break;
    item.push_back(c);
    in.Next();
  }
  if (in.AtEnd()) return false;  // no separator before the end
  while (!item.empty() && (item.back() == ' ' || item.back() == '\t')) item.pop_back();
  char separator = in.Peek();
  in.Next();
  if (separator == '\r' && !in.AtEnd() && in.Peek() == '\n') in.Next();
  return !in.AtEnd();
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::uint8_t ParseHexByte(std::string_view item, FileError& error) {
  error = FileError::None;
  if (item.empty()) {
    error = FileError::TypeMismatch;
    return 0;
  }
  for (char c : item) {
    if (HexValue(c) < 0) {
      error = FileError::TypeMismatch;
      return 0;
    }
  }
  std::size_t first = item.find_first_not_of('0');
  if (first == std::string_view::npos) return 0;
  std::string_view significant = item.substr(first);
  if (significant.size() > 2) {
    error = FileError::Overflow;
    return 0;
  }
  unsigned value = 0;
  for (char c : significant) value = value * 16 + static_cast<unsigned>(HexValue(c));
  return static_cast<std::uint8_t>(value);
}

std::string WriteRegText(std::span<const std::uint8_t> block, std::string_view registryKey,
                         std::string_view valueName) {
  std::string out;
  out.reserve(block.size() * 3 + block.size() / 25 * 5 + registryKey.size() + 64);
  out.append("REGEDIT4").append(kCrLf);
  out.append(kCrLf);
  out.append("[").append(registryKey).append("]").append(kCrLf);

  std::string line;
  line.append("\"").append(valueName).append("\"=hex:");
  for (std::size_t i = 0; i < block.size(); ++i) {
    line.push_back(kHexDigits[block[i] >> 4]);
    line.push_back(kHexDigits[block[i] & 0x0F]);
    line.push_back(',');
    bool bytesRemain = i + 1 < block.size();
    if (line.size() > kMaxLineLength && bytesRemain) {
      out.append(line).append("\\").append(kCrLf);
      line.assign("  ");
    }
  }
  if (!block.empty()) line.pop_back();  // the last byte has no comma
  out.append(line).append(kCrLf);
  out.append(kCrLf);
  return out;
}

RegReadResult ReadRegValue(std::span<const std::uint8_t> text, std::string_view valueName,
                           std::span<std::uint8_t> block) {
  RegReadResult result;
  TextCursor in(text);
  if (in.Empty()) {
    result.status = RegReadStatus::EmptyText;
    return result;
  }

  std::string item;
  for (;;) {
    if (!ReadItem(in, item)) {
      result.status = RegReadStatus::NotFound;
      return result;
    }
    if (item.starts_with(valueName)) break;
  }

  // The item after the name carries the value's type and its first byte: =hex:0a.
  if (!ReadItem(in, item)) {
    result.status = RegReadStatus::NameWithoutData;
    return result;
  }
  std::string_view first = item;
  if (first.size() > 2) first = first.substr(first.size() - 2);

  auto store = [&](std::string_view digits) {
    std::uint8_t value = ParseHexByte(digits, result.error);
    if (result.error != FileError::None) {
      result.status = RegReadStatus::BadNumber;
      return false;
    }
    block[result.bytesStored++] = value;
    return true;
  };

  if (block.empty()) {
    result.status = RegReadStatus::Found;
    return result;
  }
  if (!store(first)) return result;
  while (result.bytesStored < block.size()) {
    if (!ReadItem(in, item)) {
      result.status = RegReadStatus::DataTooShort;
      return result;
    }
    if (item.empty() || item == "\\") continue;
    if (!store(item)) return result;
  }
  result.status = RegReadStatus::Found;
  return result;
}

}  // namespace vt2
