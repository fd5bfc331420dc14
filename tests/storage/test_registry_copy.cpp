// The copies of registry values: the value's text found in an export byte for byte, the copy's
// header, and what makes a copy incomplete.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "storage/RegistryCopy.h"

namespace vt2 {
namespace {

// Feeds hand-made registry exports through finding a value, composing a copy of it, parsing that
// copy back and turning it into text to import again, and compares the results byte for byte.
// Texts are built as plain 8-bit strings and, where the encoding matters, converted to UTF-16LE,
// so the same expectations hold for both. Since the helper below puts a byte-order mark in front,
// expected fragments drop their first two bytes. The span made here only borrows the string, which
// must outlive the call that reads it.
std::span<const std::uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// UTF-16LE with its byte-order mark, as Wine's `reg export` writes.
std::string Utf16(const std::string& text) {
  std::string out = "\xFF\xFE";
  // Each char becomes itself plus a zero byte, low byte first, so "AB" gives FF FE 41 00 42 00.
  // That is right only for ASCII input; other characters have to be patched in afterwards.
  for (char c : text) {
    out.push_back(c);
    out.push_back('\0');
  }
  return out;
}

const std::string kKeyLine = "[HKEY_LOCAL_MACHINE\\Software\\Orvex\\Veltrane\\BootSys]\r\n";
// The name is in upper case while the look-ups ask for "DataPSX", and the backslash continues the
// value on a second line, so both rules are exercised at once.
const std::string kValue = "\"DATAPSX\"=hex:01,02,\\\r\n  03,04\r\n";

// An export as Wine writes it: other values before and after, and a subkey with a value of the
// same name that is not the key's own.
std::string Export(const std::string& value) {
  return "Windows Registry Editor Version 5.00\r\n\r\n" + kKeyLine + "\"DataPC\"=hex:aa,\\\r\n  bb\r\n" + value +
         "\"Other\"=dword:00000001\r\n\r\n[HKEY_LOCAL_MACHINE\\Software\\Orvex\\Veltrane\\BootSys\\Sub]\r\n"
         "\"DataPSX\"=hex:ff\r\n\r\n";
}

TEST(RegistryCopy, TheValueIsFoundByNameInAnyCaseAndTakenByteForByte) {
  struct Case {
    const char* what;
    std::string value;
  } cases[] = {
      {"continued lines", kValue},
      {"a value cut short", "\"DATAPSX\"=hex:01\r\n"},
      {"odd spacing and a string value", "\"dataPsx\"=\"not a block\"\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (bool utf16 : {false, true}) {
      const std::string text = utf16 ? Utf16(Export(c.value)) : Export(c.value);
      const auto found = FindExportedValue(Bytes(text), "DataPSX");
      ASSERT_TRUE(found.has_value()) << utf16;
      EXPECT_EQ(found->encoding, utf16 ? RegTextEncoding::Utf16Le : RegTextEncoding::Bytes);
      // The found text carries no byte-order mark, since it comes from the middle of the export;
      // the two mark bytes are cut off the expectation.
      const std::string expected = utf16 ? Utf16(c.value).substr(2) : c.value;
      EXPECT_EQ(found->valueText, expected) << "the value's lines exactly as exported";
      EXPECT_EQ(found->keyLine, utf16 ? Utf16(kKeyLine).substr(2) : kKeyLine);
      // Whatever the encoding of the export, this form is the 8-bit text, so both rounds compare
      // with the same string.
      EXPECT_EQ(ValueTextBytes(*found), c.value);
    }
  }
  // Only the exported key's own values count, and a name must be the whole name.
  const std::string onlyInSubkey = "REGEDIT4\r\n\r\n" + kKeyLine + "\r\n[HKEY_LOCAL_MACHINE\\X\\Sub]\r\n\"DataPSX\"=hex:01\r\n";
  EXPECT_FALSE(FindExportedValue(Bytes(onlyInSubkey), "DataPSX").has_value());
  // The wanted name is a prefix of this one, so a comparison that stopped before the closing quote
  // would wrongly match.
  const std::string longerName = "REGEDIT4\r\n\r\n" + kKeyLine + "\"DataPSX2\"=hex:01\r\n";
  EXPECT_FALSE(FindExportedValue(Bytes(longerName), "DataPSX").has_value());
}

TEST(RegistryCopy, ACopyReadsBackWithItsHeaderAndItsValueUnchanged) {
  // The prefix holds a comma, quotes, a CR LF and a percent sign. Written raw, the line end would
  // split its header line in two, so the copy must encode such characters and undo that on
  // reading.
  const RegistryCopyHeader header{"2026-12-18T10:05:02.123Z", "/home/anna/wine, \"games\"\r\n%", "HKEY_LOCAL_MACHINE\\X",
                                  "DATAPSX", "retail"};
  for (bool utf16 : {false, true}) {
    SCOPED_TRACE(utf16);
    const std::string text = utf16 ? Utf16(Export(kValue)) : Export(kValue);
    const ExportedValue value = *FindExportedValue(Bytes(text), "DataPSX");
    const std::string copy = ComposeRegistryCopy(value, header);
    EXPECT_TRUE(LooksLikeRegistryCopy(Bytes(copy)));
    const auto read = ParseRegistryCopy(Bytes(copy));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->header, header) << "a comma, quote or line end in the prefix is kept";
    EXPECT_EQ(read->value, value);
    EXPECT_TRUE(read->Whole());
    // No header line holds a comma or a quote: the registry text reader never takes one for a value.
    if (!utf16) {
      // The head ends at the first empty line; the value further down has commas and quotes of its
      // own. In UTF-16 this 8-bit search would find no such place and take in the whole copy,
      // hence the condition above.
      const std::string head = copy.substr(0, copy.find("\r\n\r\n"));
      EXPECT_EQ(head.find(','), std::string::npos) << head;
      EXPECT_EQ(head.find('"'), std::string::npos) << head;
    }
  }
  EXPECT_FALSE(ParseRegistryCopy(Bytes(Export(kValue))).has_value()) << "an export is no copy";
}

TEST(RegistryCopy, ACopyIsToldByItsSecondLineAlone) {
  const std::string mark = "; Vt2 Save Mixer copy of a registry value";
  struct Case {
    const char* what;
    std::string text;
    bool copy;
  } cases[] = {
      {"the mark, CR LF", "REGEDIT4\r\n" + mark + "\r\n; when: x\r\n", true},
      {"the mark, LF", "REGEDIT4\n" + mark + "\n", true},
      {"the mark at the end", "REGEDIT4\r\n" + mark, true},
      {"the mark, a CR at the end", "REGEDIT4\r\n" + mark + "\r", true},
      {"the mark, two CRs", "REGEDIT4\r\n" + mark + "\r\r\n", false},
      {"more text after the mark", "REGEDIT4\r\n" + mark + " \r\n", false},
      {"the mark cut short", "REGEDIT4\r\n" + mark.substr(0, mark.size() - 1) + "\r\n", false},
      {"the mark on the first line", mark + "\r\n\r\n", false},
      {"the mark on the third line", "REGEDIT4\r\n\r\n" + mark + "\r\n", false},
      {"one line only", "REGEDIT4\r\n", false},
      {"nothing", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(LooksLikeRegistryCopy(Bytes(c.text)), c.copy);
    // The expected answer stays the same after conversion, even for the empty text, which becomes
    // a bare byte-order mark.
    std::string utf16 = Utf16(c.text);
    EXPECT_EQ(LooksLikeRegistryCopy(Bytes(utf16)), c.copy) << "UTF-16";
    utf16.push_back('x');  // an odd last byte is no character
    EXPECT_EQ(LooksLikeRegistryCopy(Bytes(utf16)), c.copy) << "UTF-16 with an odd byte";
  }
  std::string wide = Utf16("REGEDIT4\r\n" + mark + "\r\n");
  // "REGEDIT4" with CR LF is 10 characters, or 20 bytes after the 2 mark bytes. The mark's ';'
  // therefore has its low byte at 22 and its high byte at 23, the one changed here; a reader that
  // dropped high bytes would still see ';'.
  wide[2 * 10 + 3] = '\x01';  // the mark's first character outside 8 bits
  EXPECT_FALSE(LooksLikeRegistryCopy(Bytes(wide)));
}

TEST(RegistryCopy, ACopyThatIsNotWholeSaysWhy) {
  const RegistryCopyHeader header{"2026-12-18T10:05:02.123Z", "", "HKEY_CURRENT_USER\\X", "DataPSX", "extreme"};
  const std::string value = "\"DataPSX\"=hex:01,02,\\\r\n  03,a4\r\n";
  const std::string whole = ComposeRegistryCopy(*FindExportedValue(Bytes("REGEDIT4\r\n\r\n[K]\r\n" + value), "DataPSX"), header);
  // Pins the ending that the next line cuts off by length. If the composed layout changed, the
  // test stops here instead of building wrong cases.
  ASSERT_TRUE(whole.ends_with("03,a4\r\n\r\n"));
  const std::string body = whole.substr(0, whole.size() - std::string("03,a4\r\n\r\n").size());
  // The ending decides the defect. "03,a" with its line ends is OddDigits, as the last byte has
  // one digit, but without a line end it is CutLine: an unfinished line is reported before its
  // digits are judged.
  struct Case {
    const char* what;
    std::string ending;
    CopyDefect defect;
  } cases[] = {
      {"whole", "03,a4\r\n\r\n", CopyDefect::None},
      {"whole, with line feeds only", "03,a4\n\n", CopyDefect::None},
      {"the last digit missing", "03,a\r\n\r\n", CopyDefect::OddDigits},
      {"a digit too many", "03,a40\r\n\r\n", CopyDefect::OddDigits},
      {"cut inside the last line", "03,a4", CopyDefect::CutLine},
      {"cut after a digit", "03,a", CopyDefect::CutLine},
      {"cut after a continued line", "", CopyDefect::CutLine},
      {"the empty last line missing", "03,a4\r\n", CopyDefect::MissingLastLine},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string text = body + c.ending;
    if (c.ending.empty()) text = body.substr(0, body.size() - 2);  // "...,\" without its line end
    const auto read = ParseRegistryCopy(Bytes(text));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->defect, c.defect);
    const auto read16 = ParseRegistryCopy(Bytes(Utf16(text)));
    ASSERT_TRUE(read16.has_value());
    EXPECT_EQ(read16->defect, c.defect) << "the same in UTF-16";
  }
  // The search includes the quotes, which header lines do not hold, so it stops at the value
  // itself. What is left still parses as a copy, with the missing value reported as its defect.
  const std::string noValue = body.substr(0, body.find("\"DataPSX\""));
  EXPECT_EQ(ParseRegistryCopy(Bytes(noValue))->defect, CopyDefect::NoValue);
}

TEST(RegistryCopy, TheRestoreTextWritesTheValueBackAsItWas) {
  const std::string value = "\"DataPSX\"=hex:01,02,\\\r\n  03\r\n";
  // The scanned string is a temporary that is gone after this statement, so the result must own
  // its text. The source is UTF-16 but its characters fit in 8 bits, which is why REGEDIT4 text is
  // expected.
  const ExportedValue narrow = *FindExportedValue(Bytes(Utf16(Export(value))), "DataPSX");
  EXPECT_EQ(RestoreImportText(narrow, "HKEY_CURRENT_USER\\Software\\Orvex\\Veltrane\\BootSys"),
            "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Orvex\\Veltrane\\BootSys]\r\n" + value + "\r\n");
  // Characters that 8-bit text cannot hold: UTF-16 text with the newer header.
  std::string wide = Utf16(Export("\"DataPSX\"=\"x\"\r\n"));
  // The length 3 is given because the literal contains a zero byte that would otherwise end it. A
  // small x followed by a quote occurs only in the value's data, not in "hex:" or in the names.
  const std::size_t x = wide.find(std::string("x\0\"", 3));
  wide[x] = '\x3A';
  wide[x + 1] = '\x26';  // U+263A
  const ExportedValue smile = *FindExportedValue(Bytes(wide), "DataPSX");
  const std::string text = RestoreImportText(smile, "HKEY_X");
  // The value's text goes in unconverted between two UTF-16 pieces. Only the first piece keeps its
  // byte-order mark, as a second one would land in the middle of the text.
  EXPECT_EQ(text, Utf16("Windows Registry Editor Version 5.00\r\n\r\n[HKEY_X]\r\n") + smile.valueText + Utf16("\r\n").substr(2));
}

}  // namespace
}  // namespace vt2
