// Which reader an input fits, by its first bytes and its size.
#include <gtest/gtest.h>

#include <string>

#include "storage/InputForm.h"

namespace vt2 {
namespace {

// Copies the characters into a vector of its own without a closing zero. A view made from a
// literal ends at the literal's first zero, so a test that needs a zero byte has to append it.
std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// Reaches only characters up to 255, because the high byte of each unit is a fixed zero. REGEDIT4
// becomes 18 bytes: two for the mark, then eight pairs, beginning with 52 00.
std::vector<std::uint8_t> Utf16(std::string_view text) {
  std::vector<std::uint8_t> bytes{0xFF, 0xFE};
  for (char c : text) {
    bytes.push_back(static_cast<std::uint8_t>(c));
    bytes.push_back(0);
  }
  return bytes;
}

// Needs at least the two bytes of the mark, which Utf16 puts there even for empty text.
std::vector<std::uint8_t> WithoutMark(const std::vector<std::uint8_t>& text) { return {text.begin() + 2, text.end()}; }

// The pair 'R', 1 is the single character U+0152, whose low byte equals 'R'. That case fails if
// only the low bytes are compared.
TEST(InputFormTest, BeginsAsRegText) {
  struct Case {
    const char* why;
    std::vector<std::uint8_t> head;
    bool regText;
  } cases[] = {
      {"REGEDIT4, as the program writes it", Bytes("REGEDIT4\r\n\r\n[HKEY"), true},
      {"the newer editor's first line", Bytes("Windows Registry Editor Version 5.00\r\n"), true},
      {"blank lines before it", Bytes("\r\n \t\nREGEDIT4"), true},
      {"a UTF-8 byte-order mark", Bytes("\xEF\xBB\xBFREGEDIT4"), true},
      {"UTF-16LE with its byte-order mark (Wine's export)", Utf16("Windows Registry Editor Version 5.00"), true},
      {"UTF-16LE REGEDIT4", Utf16("REGEDIT4"), true},
      {"cut inside the word", Bytes("REGEDI"), false},
      {"UTF-16 cut inside the word", Utf16("REGEDI"), false},
      {"lower case is no header", Bytes("regedit4"), false},
      {"a value without the header", Bytes("\"DataPSX\"=hex:00"), false},
      {"UTF-16 without its mark", WithoutMark(Utf16("REGEDIT4")), false},
      {"a UTF-16 character above 255 in the word", {0xFF, 0xFE, 'R', 1, 'E', 0}, false},
      {"empty", {}, false},
      {"a byte-order mark alone", {0xFF, 0xFE}, false},
      {"binary zeros", std::vector<std::uint8_t>(64, 0), false},
  };
  for (const Case& c : cases) EXPECT_EQ(BeginsAsRegText(c.head), c.regText) << c.why;
}

TEST(InputFormTest, FitBySizeAndContent) {
  const auto text = Bytes("REGEDIT4\r\n");
  const auto zeros = std::vector<std::uint8_t>(16, 0);
  // One zero after the header turns the same first bytes into binary, which is what lets this head
  // fit a block as well as registry text.
  auto binaryRegText = Bytes("REGEDIT4\r\n");
  binaryRegText.push_back(0);
  const auto plain = Bytes("Dear diary,\r\n\ttoday I raced.\n");
  // The literal is split because "\x9Fe" would be read as one longer hex escape. The closing C3
  // opens a two-byte character whose second byte lies past the end.
  const auto utf8 = Bytes("Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC \xC3");  // the last character cut by the probe's end
  struct Case {
    const char* why;
    // Only a reference, so the vectors above must outlive the table.
    const std::vector<std::uint8_t>& head;
    std::uint64_t size;
    bool optionsSlot;
    bool block;
    bool regText;
  } cases[] = {
      {"a save game block", zeros, 8724, false, true, false},
      {"a headered save game", zeros, 8740, false, true, false},
      {"the older save game form", zeros, 8736, false, true, false},
      {"an options block on a save game slot", zeros, 5888, false, false, false},
      {"an options block", zeros, 5888, true, true, false},
      {"a save game on the options slot", zeros, 8724, true, false, false},
      {"registry text", text, 28000, false, false, true},
      {"registry text of a block's size is plain text: no block", text, 8724, false, false, true},
      {"binary that begins as registry text fits both", binaryRegText, 8724, false, true, true},
      {"plain text of a block's size is no block", plain, 8724, false, false, false},
      {"UTF-8 text of a block's size is no block", utf8, 8724, false, false, false},
      {"an input longer than the probe", zeros, kInputProbeSize, false, false, false},
  };
  for (const Case& c : cases) {
    const InputFit fit = FitOfInput(c.head, c.size, c.optionsSlot);
    EXPECT_EQ(fit.block, c.block) << c.why;
    EXPECT_EQ(fit.regText, c.regText) << c.why;
  }
}

}  // namespace
}  // namespace vt2
