// REGEDIT4 text: the exact text written for a block, and the item reader that finds a value in
// any registry text (the program's own, an export with other values and wrapping, UTF-16LE).
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "options/OptionsLayout.h"
#include "records/SaveGameLayout.h"
#include "storage/RegText.h"

namespace vt2 {
namespace {

// Without brackets: WriteRegText puts them around the key.
const std::string kKey = "HKEY_LOCAL_MACHINE\\Software\\Orvex\\Veltrane\\BootSys";

// The same seed gives the same bytes on every run, since the standard fixes this generator's
// sequence, so a failure can be repeated. The cast keeps the low 8 bits of each number.
std::vector<std::uint8_t> RandomBlock(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<std::uint8_t> block(size);
  for (auto& b : block) b = static_cast<std::uint8_t>(random());
  return block;
}

// Splits at the pair only, so a lone CR or LF stays inside its line, where a comparison finds it.
// "a\r\n\r\n" gives three pieces: "a", "" and "".
std::vector<std::string> SplitCrLf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2)
    lines.push_back(text.substr(start, at - start));
  lines.push_back(text.substr(start));  // after the last CR LF: must be empty
  return lines;
}

// A view into the caller's text, which must outlive it.
std::span<const std::uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The text as Wine's `reg export` writes it: UTF-16LE with a byte-order mark.
std::string Utf16Le(const std::u16string& text) {
  std::string out = "\xFF\xFE";
  for (char16_t c : text) {
    out.push_back(static_cast<char>(c & 0xFF));
    out.push_back(static_cast<char>(c >> 8));
  }
  return out;
}
// Meant for plain ASCII: a char above 127 can be negative and would widen to another character.
std::u16string Widen(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// The line breaks follow from the length with commas. The name part of DataPSX takes 14
// characters, and 14 + 21 * 3 = 77 ends the first line; a continued line reaches the same length
// with 2 + 25 * 3.
TEST(WriteRegText, SmallBlocksExactly) {
  // 3 bytes: one value line, lower-case digits, no comma after the last byte, then an empty line.
  EXPECT_EQ(WriteRegText(std::vector<std::uint8_t>{0x0a, 0xff, 0x00}, "K", "DataPSX"),
            "REGEDIT4\r\n\r\n[K]\r\n\"DataPSX\"=hex:0a,ff,00\r\n\r\n");

  // 46 bytes for DataPSX: 21 on the first line (77 characters, then the backslash), 25 on the
  // second; the second line is 77 characters long too but no bytes remain, so no backslash.
  std::vector<std::uint8_t> block(46);
  // Counting up from zero makes each byte equal to its position, so a lost or doubled byte at a
  // line break is easy to see in the text.
  for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<std::uint8_t>(i);
  std::string expected =
      "REGEDIT4\r\n\r\n[K]\r\n"
      "\"DataPSX\"=hex:00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,14,\\\r\n"
      "  15,16,17,18,19,1a,1b,1c,1d,1e,1f,20,21,22,23,24,25,26,27,28,29,2a,2b,2c,2d\r\n"
      "\r\n";
  EXPECT_EQ(WriteRegText(block, "K", "DataPSX"), expected);
}

// The counts must add up to the size, with the last line included in continuationLines. Options:
// 22 + 234 * 25 + 16 = 5888. Save game: 21 + 348 * 25 + 3 = 8724.
struct LayoutCase {
  const char* what;
  std::size_t size;
  std::string_view valueName;
  std::size_t firstLineBytes;
  std::size_t continuationLines;
  std::size_t lastLineBytes;
};

TEST(WriteRegText, FullBlocksBreakLinesAsTheRegistryEditorDoes) {
  // DataPC is one character shorter than DataPSX, so 21 bytes give 13 + 63 = 76 characters, one
  // short of 77, and a 22nd byte still goes on the first line.
  const LayoutCase cases[] = {
      {"options block", kOptionsSize, kOptionsValueName, 22, 235, 16},
      {"save game block", kSaveGameSize, kSaveGameValueName, 21, 349, 3},
  };
  for (const auto& c : cases) {
    auto block = RandomBlock(c.size, 7);
    std::string text = WriteRegText(block, kKey, c.valueName);
    auto lines = SplitCrLf(text);
    // REGEDIT4, empty, key, 1 + n value lines, empty, and nothing after the last CR LF.
    ASSERT_EQ(lines.size(), 3 + 1 + c.continuationLines + 2) << c.what;
    EXPECT_EQ(lines[0], "REGEDIT4") << c.what;
    EXPECT_EQ(lines[1], "") << c.what;
    EXPECT_EQ(lines[2], "[" + kKey + "]") << c.what;
    EXPECT_EQ(lines[lines.size() - 2], "") << c.what;
    EXPECT_EQ(lines.back(), "") << c.what;

    std::string prefix = "\"" + std::string(c.valueName) + "\"=hex:";
    const std::string& first = lines[3];
    ASSERT_EQ(first.substr(0, prefix.size()), prefix) << c.what;
    // Each byte takes three characters, two digits and a comma, and the backslash adds one: for
    // DataPSX 14 + 63 + 1 = 78.
    EXPECT_EQ(first.size(), prefix.size() + 3 * c.firstLineBytes + 1) << c.what;
    EXPECT_EQ(first.back(), '\\') << c.what;
    // Covers the full continued lines only. The last one, at index 3 + continuationLines, is
    // shorter and has no backslash, so it is checked apart.
    for (std::size_t i = 4; i < 3 + c.continuationLines; ++i) {
      EXPECT_EQ(lines[i].size(), 2 + 3 * 25 + 1) << c.what << " line " << i;
      EXPECT_EQ(lines[i].substr(0, 2), "  ") << c.what << " line " << i;
      EXPECT_EQ(lines[i].back(), '\\') << c.what << " line " << i;
    }
    const std::string& last = lines[3 + c.continuationLines];
    // The last byte has no comma, hence the minus one: 16 bytes give 2 + 48 - 1 = 49 characters, 3
    // bytes give 10.
    EXPECT_EQ(last.size(), 2 + 3 * c.lastLineBytes - 1) << c.what;
    EXPECT_NE(last.back(), ',') << c.what;

    // Every byte appears in order as two lower-case digits.
    std::string digits;
    for (std::size_t i = 3; i < 4 + c.continuationLines; ++i) {
      std::string line = i == 3 ? lines[i].substr(prefix.size()) : lines[i].substr(2);
      for (char ch : line)
        if (ch != ',' && ch != '\\') digits.push_back(ch);
    }
    ASSERT_EQ(digits.size(), 2 * c.size) << c.what;
    for (std::size_t i = 0; i < c.size; ++i) {
      // Two digits and the closing zero that snprintf writes.
      char hex[3];
      std::snprintf(hex, sizeof hex, "%02x", block[i]);
      // Stops at the first wrong byte, as one lost byte would make nearly all the later ones fail
      // too.
      ASSERT_EQ(digits.substr(2 * i, 2), hex) << c.what << " byte " << i;
    }
  }
}

TEST(ReadRegValue, ReadsBackWhatWasWritten) {
  for (auto [size, name] : {std::pair{kSaveGameSize, kSaveGameValueName}, std::pair{kOptionsSize, kOptionsValueName}}) {
    auto block = RandomBlock(size, 11);
    std::string text = WriteRegText(block, kKey, name);
    // Filled with a pattern instead of zeros, so that a byte the reader leaves out is not mistaken
    // for a zero it has read.
    std::vector<std::uint8_t> read(size, 0xEE);
    RegReadResult result = ReadRegValue(Bytes(text), name, read);
    EXPECT_EQ(result.status, RegReadStatus::Found) << name;
    EXPECT_EQ(result.bytesStored, size) << name;
    EXPECT_EQ(read, block) << name;
  }
}

// One text and all that reading it must leave behind: the status, the error kind, the count and
// the bytes. Cases that name no error expect None.
struct ReadCase {
  const char* what;
  std::string text;
  std::string_view valueName;
  std::size_t blockSize;
  RegReadStatus status;
  std::vector<std::uint8_t> stored;  // the first bytes of the block afterwards (the rest stay 0xEE)
  FileError error = FileError::None;
};

// The reader goes by items and not by the structure of the file: several cases have no header or
// key line, and a name matches when it merely begins with the one sought, unlike in
// FindExportedValue. The length limit counts leading zeros, so an item of exactly
// kMaxRegItemLength characters is read and a longer one is a bad number.
TEST(ReadRegValue, ItemRules) {
  const std::string head = "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Other]\r\n";
  const ReadCase cases[] = {
      {"value among others, wrapped differently", head +
           "\"Before\"=dword:00000001\r\n\"DataPC\"=hex:aa,bb\r\n"
           "\"DataPSX\"=hex:01,02,03,\\\r\n  04\r\n\"After\"=\"x\"\r\n\r\n",
       kSaveGameValueName, 4, RegReadStatus::Found, {1, 2, 3, 4}},
      {"options value after the save game value", head + "\"DataPSX\"=hex:01,02\r\n\"DataPC\"=hex:0c,0d\r\n\r\n",
       kOptionsValueName, 2, RegReadStatus::Found, {0x0c, 0x0d}},
      {"only DataPSX, options sought", head + "\"DataPSX\"=hex:01,02\r\n\r\n", kOptionsValueName, 2,
       RegReadStatus::NotFound, {}},
      {"a longer name that starts with the value name", "\"DataPSXtra\"=hex:05,06\r\n\r\n", kSaveGameValueName, 2,
       RegReadStatus::Found, {5, 6}},
      {"names are compared without regard to case, as the registry compares them", "\"DATApsx\"=hex:05,06\r\n\r\n",
       kSaveGameValueName, 2, RegReadStatus::Found, {5, 6}},
      {"more bytes than the block: the first ones", "\"DataPSX\"=hex:01,02,03,04,05\r\n\r\n", kSaveGameValueName, 3,
       RegReadStatus::Found, {1, 2, 3}},
      {"blanks, tabs, empty items and lone backslashes", "\"DataPSX\"=hex:01,\\\r\n \t 02,,03 ,\\\r\n\r\n\t04\r\n\r\n",
       kSaveGameValueName, 4, RegReadStatus::Found, {1, 2, 3, 4}},
      {"leading zeros and either case", "\"DataPSX\"=hex:0A,0Ff,000b,0\r\n\r\n", kSaveGameValueName, 4,
       RegReadStatus::Found, {0x0a, 0xff, 0x0b, 0}},
      {"LF and CR alone end lines too", "\"DataPSX\"=hex:01,\\\n  02,\\\r  03\n\n", kSaveGameValueName, 3,
       RegReadStatus::Found, {1, 2, 3}},
      {"name at the very end: not used", "x\r\n\"DataPSX\"", kSaveGameValueName, 2, RegReadStatus::NotFound, {}},
      {"name without data", "\"DataPSX\"=hex:", kSaveGameValueName, 2, RegReadStatus::NameWithoutData, {}},
      {"value cut short by the end of the text", "\"DataPSX\"=hex:01,02\r\n\r\n", kSaveGameValueName, 4,
       RegReadStatus::DataTooShort, {1, 2}},
      // Once every byte of the value is read the value is found, whatever follows (a text editor
      // may have removed the last empty line, or the last line end).
      {"complete value, the text ends right after its last byte", "\"DataPSX\"=hex:01,02,03", kSaveGameValueName, 3,
       RegReadStatus::Found, {1, 2, 3}},
      {"complete value, the text ends right after its last line end", "\"DataPSX\"=hex:01,02,03\r\n",
       kSaveGameValueName, 3, RegReadStatus::Found, {1, 2, 3}},
      {"complete value of one byte at the very end", "\"DataPSX\"=hex:07", kSaveGameValueName, 1,
       RegReadStatus::Found, {7}},
      {"a byte cut by the end that is not the last one", "\"DataPSX\"=hex:01,02", kSaveGameValueName, 3,
       RegReadStatus::DataTooShort, {1}},
      {"the text ends after a line end, a byte missing", "\"DataPSX\"=hex:01,02\r\n", kSaveGameValueName, 3,
       RegReadStatus::DataTooShort, {1, 2}},
      {"the text ends after a continuation mark", "\"DataPSX\"=hex:01,02,\\\r\n", kSaveGameValueName, 3,
       RegReadStatus::DataTooShort, {1, 2}},
      {"first byte only, then the end", "\"DataPSX\"=hex:01\r\n", kSaveGameValueName, 2,
       RegReadStatus::NameWithoutData, {}},
      // Items are kept in bounded memory: an over-long item of the value is an unreadable number.
      {"an over-long byte of zeros", "\"DataPSX\"=hex:01," + std::string(kMaxRegItemLength + 1, '0') + ",02\r\n",
       kSaveGameValueName, 3, RegReadStatus::BadNumber, {1}, FileError::Overflow},
      {"a byte of leading zeros just within the limit",
       "\"DataPSX\"=hex:01," + std::string(kMaxRegItemLength - 2, '0') + "ab,02\r\n", kSaveGameValueName, 3,
       RegReadStatus::Found, {1, 0xab, 2}},
      {"an over-long item of other characters", "\"DataPSX\"=hex:01," + std::string(kMaxRegItemLength * 4, 'x') + "\r\n",
       kSaveGameValueName, 3, RegReadStatus::BadNumber, {1}, FileError::TypeMismatch},
      {"an over-long first item", "\"DataPSX\"=hex:" + std::string(kMaxRegItemLength, '0') + "01,02\r\n",
       kSaveGameValueName, 2, RegReadStatus::BadNumber, {}, FileError::Overflow},
      {"blanks around a byte do not count", "\"DataPSX\"=hex:01," + std::string(kMaxRegItemLength * 2, ' ') + "02" +
           std::string(kMaxRegItemLength * 2, ' ') + ",03\r\n",
       kSaveGameValueName, 3, RegReadStatus::Found, {1, 2, 3}},
      {"an over-long item before the value is passed over",
       std::string(1 << 20, 'D') + "\r\n\"" + std::string(5000, 'y') + "\"=x\r\n\"DataPSX\"=hex:01,02\r\n",
       kSaveGameValueName, 2, RegReadStatus::Found, {1, 2}},
      {"a file of zeros", std::string(1 << 20, '\0'), kSaveGameValueName, 2, RegReadStatus::NotFound, {}},
      {"a byte above ff", "\"DataPSX\"=hex:01,100,03\r\n\r\n", kSaveGameValueName, 3, RegReadStatus::BadNumber, {1},
       FileError::Overflow},
      {"a first byte that is no number", "\"DataPSX\"=hex:zz,01\r\n\r\n", kSaveGameValueName, 2,
       RegReadStatus::BadNumber, {}, FileError::TypeMismatch},
      {"the next value's name read as a byte", "\"DataPSX\"=hex:01\r\n\"DataPC\"=hex:02\r\n\r\n", kSaveGameValueName,
       2, RegReadStatus::BadNumber, {1}, FileError::TypeMismatch},
      {"an unclosed quote runs to the end", "\"DataPSX=hex:01,02\r\n\r\n", kSaveGameValueName, 2,
       RegReadStatus::NotFound, {}},
      {"empty text", "", kSaveGameValueName, 2, RegReadStatus::EmptyText, {}},
      {"blanks only", "   ", kSaveGameValueName, 2, RegReadStatus::NotFound, {}},
      {"a byte-order mark only", "\xFF\xFE", kSaveGameValueName, 2, RegReadStatus::EmptyText, {}},
  };
  for (const auto& c : cases) {
    std::vector<std::uint8_t> block(c.blockSize, 0xEE);
    RegReadResult result = ReadRegValue(Bytes(c.text), c.valueName, block);
    EXPECT_EQ(result.status, c.status) << c.what;
    EXPECT_EQ(result.error, c.error) << c.what;
    EXPECT_EQ(result.bytesStored, c.stored.size()) << c.what;
    std::vector<std::uint8_t> expected = c.stored;
    // A failed read keeps the bytes stored before it stopped and leaves the rest alone: {1, 2} in
    // a block of four is expected as 01 02 EE EE.
    expected.resize(c.blockSize, 0xEE);
    EXPECT_EQ(block, expected) << c.what;
  }
}

// The text handed over in pieces of a few bytes, so that items, line ends, the byte-order mark and
// UTF-16 code units fall across the boundaries.
class PiecesOf : public TextChunkSource {
 public:
  // Keeps a view, so the text must outlive the object. The piece size must be above zero, or the
  // first chunk would already be empty.
  PiecesOf(std::string_view text, std::size_t piece) : m_text(text), m_piece(piece) {}
  // substr shortens the last piece to what is left, and remove_prefix moves on by the length
  // really taken. With 5 bytes in pieces of 2 the chunks are 2, 2 and 1 bytes long, then empty.
  std::span<const std::uint8_t> NextChunk() override {
    std::string_view next = m_text.substr(0, m_piece);
    m_text.remove_prefix(next.size());
    return Bytes(next);
  }

 private:
  std::string_view m_text;
  std::size_t m_piece;
};

// The result of reading the whole text at once is the measure, so no outcome is written down per
// text: broken and empty texts must merely end the same way in pieces.
TEST(ReadRegValue, PiecesReadAsTheWholeText) {
  auto block = RandomBlock(kOptionsSize, 5);
  std::string regText = WriteRegText(block, kKey, kOptionsValueName);
  const std::string texts[] = {
      regText,
      regText.substr(0, regText.size() - 2),                  // no last line end
      regText.substr(0, regText.size() / 2),                  // cut short
      Utf16Le(Widen(regText)),                                // UTF-16 with its mark
      Utf16Le(Widen("\"DataPC\"=hex:01")) + "x",            // odd last byte
      "\"DataPC\"=hex:01,zz\r\n",
      "\xFF",
      "",
  };
  for (const std::string& text : texts) {
    std::vector<std::uint8_t> whole(kOptionsSize, 0xEE);
    RegReadResult expected = ReadRegValue(Bytes(text), kOptionsValueName, whole);
    // Pieces of one byte split the mark, each UTF-16 unit and each CR LF. The odd sizes 3 and 7
    // make the cuts fall at changing places within the items.
    for (std::size_t piece : {1, 2, 3, 7, 64}) {
      // A new source for each size, because reading uses up its view of the text.
      PiecesOf pieces(text, piece);
      std::vector<std::uint8_t> read(kOptionsSize, 0xEE);
      RegReadResult result = ReadRegValue(pieces, kOptionsValueName, read);
      EXPECT_EQ(result.status, expected.status) << text.size() << " bytes in pieces of " << piece;
      EXPECT_EQ(result.bytesStored, expected.bytesStored) << text.size() << " bytes in pieces of " << piece;
      EXPECT_EQ(read, whole) << text.size() << " bytes in pieces of " << piece;
    }
  }
}

TEST(ReadRegValue, ReadsUtf16ExportsOfWine) {
  // A Version 5.00 export: another value first, one that holds a character outside 8 bits, then
  // the save game block as our own writer would wrap it.
  auto block = RandomBlock(kSaveGameSize, 23);
  std::string regText = WriteRegText(block, kKey, kSaveGameValueName);
  // Drops our own header and key line, so that the value can follow another one under the Version
  // 5.00 header.
  std::string body = regText.substr(regText.find("\"DataPSX\""));
  // The euro sign has a high byte that is not zero, and it stands before both values, so the
  // reader must pass over it without losing its place.
  std::u16string text = u"Windows Registry Editor Version 5.00\r\n\r\n[" + Widen(kKey) + u"]\r\n" +
                        u"\"Name\"=\"Pr\u20ACis\"\r\n\"DataPC\"=hex:01,02\r\n" + Widen(body);
  std::string utf16 = Utf16Le(text);

  std::vector<std::uint8_t> read(kSaveGameSize, 0);
  RegReadResult result = ReadRegValue(Bytes(utf16), kSaveGameValueName, read);
  EXPECT_EQ(result.status, RegReadStatus::Found);
  EXPECT_EQ(read, block);

  // The same text is read again for the other value, which stands between the name with the euro
  // sign and the large block.
  std::vector<std::uint8_t> options(2, 0);
  EXPECT_EQ(ReadRegValue(Bytes(utf16), kOptionsValueName, options).status, RegReadStatus::Found);
  EXPECT_EQ(options, (std::vector<std::uint8_t>{1, 2}));

  // Without the byte-order mark the same bytes are 8-bit text with zeros between the letters:
  // the name is not found.
  EXPECT_EQ(ReadRegValue(Bytes(utf16.substr(2)), kSaveGameValueName, read).status, RegReadStatus::NotFound);
}

// Leading zeros do not count towards the range: "00ff" is 255, while "0100" is 256 and overflows.
// A character that is no hex digit, a sign or an inner blank included, is a type mismatch, and so
// is empty text.
TEST(ParseHexByte, NumbersAndFailures) {
  struct Case {
    std::string_view item;
    int value;  // -1: fails
    FileError error;
  } cases[] = {
      {"0", 0, FileError::None},       {"ff", 255, FileError::None},         {"FF", 255, FileError::None},
      {"00ff", 255, FileError::None},  {"100", -1, FileError::Overflow},     {"0100", -1, FileError::Overflow},
      {"", -1, FileError::TypeMismatch}, {"g1", -1, FileError::TypeMismatch}, {"1 2", -1, FileError::TypeMismatch},
      {"-1", -1, FileError::TypeMismatch},
  };
  for (const auto& c : cases) {
    // Reset for every case, so an error from the one before cannot carry over.
    FileError error = FileError::None;
    std::uint8_t value = ParseHexByte(c.item, error);
    EXPECT_EQ(error, c.error) << "'" << c.item << "'";
    // After a failure only the error is checked, so the returned byte is left open.
    if (c.value >= 0) {
      EXPECT_EQ(value, c.value) << "'" << c.item << "'";
    }
  }
}

}  // namespace
}  // namespace vt2
