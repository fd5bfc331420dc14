#include "storage/RegText.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <utility>

namespace vt2 {

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";
constexpr std::size_t kMaxLineLength = 76;  // a value line longer than this is continued
constexpr std::string_view kCrLf = "\r\n";

// The value of every hex digit, -1 for any other character: looked up, since the digits of a
// block's text come in no order a processor could guess.
const std::array<std::int8_t, 256> kHexValues = [] {
  std::array<std::int8_t, 256> values{};
  values.fill(-1);
  for (int d = 0; d < 10; ++d) values['0' + d] = static_cast<std::int8_t>(d);
  for (int d = 0; d < 6; ++d) {
    values['a' + d] = static_cast<std::int8_t>(10 + d);
    values['A' + d] = static_cast<std::int8_t>(10 + d);
  }
  return values;
}();

int HexValue(char c) { return kHexValues[static_cast<unsigned char>(c)]; }

// Characters of a registry text, one at a time, pulled from its source a piece at a time.
// 8-bit text is taken byte by byte; UTF-16LE text (recognised by its byte-order mark FF FE) is
// decoded to 8-bit on the fly: a code unit below 256 is that character, any other becomes '?'
// (an odd last byte is dropped). The program only looks for ASCII in such text.
class TextCursor {
 public:
  explicit TextCursor(TextChunkSource& source) : m_source(source) {
    int first = RawByte();
    int second = first < 0 ? -1 : RawByte();
    if (first == 0xFF && second == 0xFE) {
      m_utf16 = true;
    } else {
      if (first >= 0) m_back[m_backEnd++] = first;
      if (second >= 0) m_back[m_backEnd++] = second;
    }
    Next();
    m_empty = AtEnd();
  }
  bool AtEnd() const { return !m_has; }
  bool Empty() const { return m_empty; }
  char Peek() const { return m_current; }
  void Next() {
    // The usual case first: 8-bit text inside the current piece.
    if (!m_utf16 && m_backPos >= m_backEnd && m_pos < m_chunk.size()) {
      m_current = static_cast<char>(m_chunk[m_pos++]);
      return;
    }
    int low = RawByte();
    if (!m_utf16 || low < 0) {
      m_has = low >= 0;
      m_current = static_cast<char>(low);
      return;
    }
    int high = RawByte();
    m_has = high >= 0;
    unsigned unit = static_cast<unsigned>(low) | (static_cast<unsigned>(high) << 8);
    m_current = unit < 256 ? static_cast<char>(unit) : '?';
  }
  // The usual items of a value's data taken at once, as many as follow each other in the current
  // piece of 8-bit text, at most into.size(): two hex digits and their comma, with more text after
  // the comma. Stores their bytes and moves past the last comma to the next character, as reading
  // the items one by one would; returns how many were taken (0 when the text there is anything
  // else: the item is then read character by character).
  std::size_t TakeHexPairs(std::span<std::uint8_t> into) {
    if (m_utf16 || m_backPos < m_backEnd || !m_has) return 0;
    const std::uint8_t* const text = m_chunk.data();
    const std::size_t size = m_chunk.size();
    std::size_t pos = m_pos;
    char current = m_current;
    std::size_t taken = 0;
    while (taken < into.size() && pos + 2 < size && text[pos + 1] == ',') {
      const int high = HexValue(current);
      const int low = HexValue(static_cast<char>(text[pos]));
      if ((high | low) < 0) break;
      into[taken++] = static_cast<std::uint8_t>(high * 16 + low);
      current = static_cast<char>(text[pos + 2]);
      pos += 3;
    }
    m_pos = pos;
    m_current = current;
    return taken;
  }

 private:

  int RawByte() {
    if (m_backPos < m_backEnd) return m_back[m_backPos++];
    while (m_pos >= m_chunk.size()) {
      if (m_ended) return -1;
      m_chunk = m_source.NextChunk();
      m_pos = 0;
      if (m_chunk.empty()) m_ended = true;
    }
    return m_chunk[m_pos++];
  }

  TextChunkSource& m_source;
  std::span<const std::uint8_t> m_chunk;
  std::size_t m_pos = 0;
  bool m_ended = false;
  int m_back[2] = {0, 0};  // the first two bytes, when they are no byte-order mark
  int m_backPos = 0;
  int m_backEnd = 0;
  bool m_utf16 = false;
  bool m_has = false;
  bool m_empty = false;
  char m_current = 0;
};

// One item as far as it matters: its first `limit` characters (blanks before and after it not
// counted, never more than kMaxRegItemLength) and whether it had more. Kept in place: an item
// costs no allocation.
class Item {
 public:
  bool overLong = false;

  std::string_view Kept() const { return {m_kept.data(), m_size}; }
  void Reset() {
    m_size = 0;
    overLong = false;
  }
  void Append(char c, std::size_t count, std::size_t limit) {
    std::size_t room = std::min(limit, m_kept.size()) - m_size;
    if (count > room) {
      overLong = true;
      count = room;
    }
    std::fill_n(m_kept.data() + m_size, count, c);
    m_size += count;
  }

 private:
  std::array<char, kMaxRegItemLength> m_kept{};
  std::size_t m_size = 0;
};

// How an item ended.
enum class ItemEnd {
  Separated,       // at its separator (or closing quote), and more text follows
  SeparatedAtEnd,  // at its separator (or closing quote), and the text ends right there
  Cut,             // the text ended inside the item
  None,            // the text ended before the item began
};

// Reads the next item, keeping at most `limit` characters of it. An unquoted item takes its
// separator (a comma or a line end: CR LF, CR or LF) with it and loses its trailing blanks; a
// quoted item stops at its closing quote, so whatever follows the quote up to the next separator
// is the next item ("DataPSX" then =hex:0a).
ItemEnd ReadItem(TextCursor& in, Item& item, std::size_t limit) {
  item.Reset();
  while (!in.AtEnd() && (in.Peek() == ' ' || in.Peek() == '\t')) in.Next();
  if (in.AtEnd()) return ItemEnd::None;
  if (in.Peek() == '"') {
    in.Next();
    while (!in.AtEnd() && in.Peek() != '"') {
      item.Append(in.Peek(), 1, limit);
      in.Next();
    }
    if (in.AtEnd()) return ItemEnd::Cut;  // no closing quote
    in.Next();
    return in.AtEnd() ? ItemEnd::SeparatedAtEnd : ItemEnd::Separated;
  }
  std::size_t blanks = 0;  // blanks seen but not yet kept: they count only inside the item
  while (!in.AtEnd()) {
    char c = in.Peek();
    if (c == ',' || c == '\r' || c == '\n') break;
    if (c == ' ' || c == '\t') {
      ++blanks;
    } else {
      if (blanks > 0) item.Append(' ', blanks, limit);
      blanks = 0;
      item.Append(c, 1, limit);
    }
    in.Next();
  }
  if (in.AtEnd()) return ItemEnd::Cut;  // no separator before the end
  char separator = in.Peek();
  in.Next();
  if (separator == '\r' && !in.AtEnd() && in.Peek() == '\n') in.Next();
  return in.AtEnd() ? ItemEnd::SeparatedAtEnd : ItemEnd::Separated;
}

// A text held whole in memory, handed over in one piece.
class WholeText : public TextChunkSource {
 public:
  explicit WholeText(std::span<const std::uint8_t> text) : m_text(text) {}
  std::span<const std::uint8_t> NextChunk() override { return std::exchange(m_text, {}); }

 private:
  std::span<const std::uint8_t> m_text;
};

bool StartsWithNoCase(std::string_view text, std::string_view start) {
  if (text.size() < start.size()) return false;
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  for (std::size_t i = 0; i < start.size(); ++i)
    if (lower(text[i]) != lower(start[i])) return false;
  return true;
}

}  // namespace

std::uint8_t ParseHexByte(std::string_view item, FileError& error) {
  error = FileError::None;
  // The usual item: two digits.
  if (item.size() == 2) {
    const int high = HexValue(item[0]);
    const int low = HexValue(item[1]);
    if (high >= 0 && low >= 0) return static_cast<std::uint8_t>(high * 16 + low);
  }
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
  std::string head;
  head.append("REGEDIT4").append(kCrLf);
  head.append(kCrLf);
  head.append("[").append(registryKey).append("]").append(kCrLf);
  head.append("\"").append(valueName).append("\"=hex:");

  // Written in place: every line holds at least 20 bytes, so a line break (five characters)
  // comes at most once per 20 bytes.
  std::string out(head.size() + block.size() * 3 + (block.size() / 20 + 2) * 5 + 4, '\0');
  char* to = std::copy(head.begin(), head.end(), out.data());
  std::size_t lineLength = valueName.size() + 7;  // "name"=hex:
  for (std::size_t i = 0; i < block.size(); ++i) {
    *to++ = kHexDigits[block[i] >> 4];
    *to++ = kHexDigits[block[i] & 0x0F];
    *to++ = ',';
    lineLength += 3;
    bool bytesRemain = i + 1 < block.size();
    if (lineLength > kMaxLineLength && bytesRemain) {
      to = std::copy_n("\\\r\n  ", 5, to);
      lineLength = 2;
    }
  }
  if (!block.empty()) --to;  // the last byte has no comma
  to = std::copy_n("\r\n\r\n", 4, to);
  out.resize(static_cast<std::size_t>(to - out.data()));
  return out;
}

RegReadResult ReadRegValue(std::span<const std::uint8_t> text, std::string_view valueName,
                           std::span<std::uint8_t> block) {
  WholeText whole(text);
  return ReadRegValue(whole, valueName, block);
}

RegReadResult ReadRegValue(TextChunkSource& text, std::string_view valueName, std::span<std::uint8_t> block) {
  RegReadResult result;
  TextCursor in(text);
  if (in.Empty()) {
    result.status = RegReadStatus::EmptyText;
    return result;
  }

  // Before the value only an item's beginning can matter: keep as much of it as the name is long.
  Item item;
  for (;;) {
    if (ReadItem(in, item, valueName.size()) != ItemEnd::Separated) {
      result.status = RegReadStatus::NotFound;
      return result;
    }
    // The registry compares names without regard to case: "DATAPSX" is the game's value too.
    if (StartsWithNoCase(item.Kept(), valueName)) break;
  }

  auto store = [&](std::string_view digits) {
    std::uint8_t value = ParseHexByte(digits, result.error);
    if (item.overLong && result.error != FileError::TypeMismatch) result.error = FileError::Overflow;
    if (result.error != FileError::None) {
      result.status = RegReadStatus::BadNumber;
      return false;
    }
    block[result.bytesStored++] = value;
    return true;
  };
  auto completes = [&] { return result.bytesStored + 1 == block.size(); };

  // The item after the name carries the value's type and its first byte: =hex:0a.
  ItemEnd end = ReadItem(in, item, kMaxRegItemLength);
  if (end == ItemEnd::None || (end != ItemEnd::Separated && !completes())) {
    result.status = RegReadStatus::NameWithoutData;
    return result;
  }
  if (block.empty()) {
    result.status = RegReadStatus::Found;
    return result;
  }
  std::string_view first = item.Kept();
  if (first.size() > 2) first = first.substr(first.size() - 2);
  if (!store(first)) return result;

  while (result.bytesStored < block.size()) {
    if (end != ItemEnd::Separated) {
      result.status = RegReadStatus::DataTooShort;
      return result;
    }
    if (const std::size_t taken = in.TakeHexPairs(block.subspan(result.bytesStored)); taken > 0) {
      result.bytesStored += taken;  // separated items "hh"
      continue;
    }
    end = ReadItem(in, item, kMaxRegItemLength);
    if (end == ItemEnd::None || (end == ItemEnd::Cut && !completes())) {
      result.status = RegReadStatus::DataTooShort;
      return result;
    }
    if (!item.overLong && (item.Kept().empty() || item.Kept() == "\\")) continue;
    if (!store(item.Kept())) return result;
  }
  result.status = RegReadStatus::Found;
  return result;
}

}  // namespace vt2
