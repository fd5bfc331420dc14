// The text lines file from any editor: a leading UTF-8 byte-order mark is skipped, a UTF-8 file
// is turned into the game's bytes through the game's character table, any other file is
// Windows-1252; the warnings name the file's own line; a file with other than 53 text lines
// comes with a question; the export says which character set it writes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "options/OptionsLayout.h"
#include "texts/TextLines.h"
#include "texts/TextLinesFile.h"

namespace vt2 {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes ToBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

// 53 text lines after a remark; `special` replaces line 4.
std::string File(const std::string& special, const std::string& lineEnd = "\r\n") {
  std::string file = ";a header remark" + lineEnd;
  for (int n = 1; n <= 53; ++n) file += (n == 4 ? special : "Line" + std::to_string(n)) + lineEnd;
  return file;
}

Bytes Imported(const std::string& file, std::vector<std::string>* warnings = nullptr) {
  Bytes options(kOptionsSize, 0xAA);
  const std::vector<std::string> shown = ImportTextLines(options, ToBytes(file));
  if (warnings != nullptr) *warnings = shown;
  return options;
}

const std::string kBom = "\xEF\xBB\xBF";
// "Grüße à 5€" as the game's bytes (Windows-1252) and as UTF-8.
const std::string kGame = "Gr\xFC\xDF" "e \xE0 5\x80";
const std::string kUtf8 = "Gr\xC3\xBC\xC3\x9F" "e \xC3\xA0 5\xE2\x82\xAC";

TEST(TextFileCharsets, EveryFormOfTheSameTextGivesTheSameBytes) {
  const Bytes expected = Imported(File(kGame));
  EXPECT_EQ(ReadTextLine(expected, 4), kGame);
  EXPECT_EQ(ReadTextLine(expected, 1), "Line1");
  struct Case {
    const char* name;
    std::string file;
    TextFileCharset charset;
  };
  const Case cases[] = {
      {"Windows-1252, as the program writes it", File(kGame), TextFileCharset::Windows1252},
      {"UTF-8 without the mark (most editors)", File(kUtf8), TextFileCharset::Utf8},
      {"UTF-8 with the mark (Windows Notepad): the mark no longer hides the first remark", kBom + File(kUtf8),
       TextFileCharset::Utf8},
      {"a mark before Windows-1252 bytes: not UTF-8, the mark skipped all the same", kBom + File(kGame),
       TextFileCharset::Windows1252},
      {"LF line ends from a Unix editor, UTF-8", File(kUtf8, "\n"), TextFileCharset::Utf8},
  };
  for (const Case& c : cases) {
    std::vector<std::string> warnings;
    EXPECT_EQ(Imported(c.file, &warnings), expected) << c.name;
    EXPECT_TRUE(warnings.empty()) << c.name;
    EXPECT_EQ(ReadTextLinesFile(ToBytes(c.file)).charset, c.charset) << c.name;
  }
}

TEST(TextFileCharsets, OnlyValidUtf8IsReadAsUtf8) {
  struct Case {
    const char* name;
    std::string line;
    std::string stored;
  };
  const Case cases[] = {
      {"plain ASCII reads the same either way", "abc", "abc"},
      {"a lone lead byte: Windows-1252", "a\xC3(", "a\xC3("},
      {"an overlong form: Windows-1252", "\xC0\xAF", "\xC0\xAF"},
      {"an encoded surrogate: Windows-1252", "\xED\xA0\x80", "\xED\xA0\x80"},
      {"a Windows-1252 letter between ASCII", "caf\xE9", "caf\xE9"},
      {"UTF-8 of the C1 code the game keeps (U+0081)", "x\xC2\x81", "x\x81"},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadTextLine(Imported(File(c.line)), 4), c.stored) << c.name;
}

TEST(TextFileCharsets, ACharacterWithoutAByteBecomesAQuestionMarkAndIsReported) {
  // "Ωk😀" : Greek omega and an emoji have no byte in the game; each is one "?".
  std::vector<std::string> warnings;
  const Bytes options = Imported(File("\xCE\xA9k\xF0\x9F\x98\x80"), &warnings);
  EXPECT_EQ(ReadTextLine(options, 4), "?k?");
  // Line 4 is the file's line 5 (one remark before it).
  EXPECT_EQ(warnings, (std::vector<std::string>{
                          "Line 4: 2 character(s) not in the game's character set - replaced with \"?\" (line 5 of the file)"}));
}

TEST(TextFileCharsets, WarningsNameTheFilesOwnLine) {
  // The program's own file: text line 46 lies below the header and six section headings.
  Bytes options(kOptionsSize, 0);
  StoreTextLine(options, 46, "x");
  std::string file = WriteTextFile(options, "Vt2 Save Mixer v1.0.0", "retail").bytes;
  const std::size_t at = file.find("\r\nx\r\n");
  ASSERT_NE(at, std::string::npos);
  file.insert(at + 3, std::string(60, 'y'));
  int fileLine = 1;
  for (std::size_t i = 0; i <= at + 1; ++i) fileLine += file[i] == '\n' ? 1 : 0;
  std::vector<std::string> warnings;
  Imported(file, &warnings);
  EXPECT_EQ(warnings,
            (std::vector<std::string>{"Line 46 too long - cut (line " + std::to_string(fileLine) + " of the file)"}));
  EXPECT_EQ(fileLine, 9 + 3 * 6 + 46) << "header, headings, then the lines";
}

TEST(TextFileCharsets, OtherThan53LinesComesWithAQuestion) {
  auto lines = [](int count) {
    std::string file;
    for (int n = 1; n <= count; ++n) file += "t" + std::to_string(n) + "\r\n";
    return file;
  };
  struct Case {
    const char* name;
    std::string file;
    std::string firstLine;  // empty: no question
  };
  const Case cases[] = {
      {"an empty file would empty all 53 texts", "", "Too less lines - 0 lines only - should be 53 lines"},
      {"remarks only", ";one\r\n;two\r\n", "Too less lines - 0 lines only - should be 53 lines"},
      {"52 lines: the last text would be emptied", lines(52), "Too less lines - 52 lines only - should be 53 lines"},
      {"53 lines: nothing to ask", lines(53), ""},
      {"54 lines: the 54th would be left out", lines(54), "Too much lines - should be 53 lines"},
  };
  for (const Case& c : cases) {
    const TextImport import = PrepareTextImport(ToBytes(c.file));
    if (c.firstLine.empty()) {
      EXPECT_TRUE(import.lineCountQuestion.empty()) << c.name;
      continue;
    }
    EXPECT_EQ(import.lineCountQuestion.substr(0, import.lineCountQuestion.find('\r')), c.firstLine) << c.name;
    EXPECT_NE(import.lineCountQuestion.find("Are you sure?"), std::string::npos) << c.name;
  }
}

// The program's own export reads back as Windows-1252 whatever its bytes: "Ã©" is C3 A9, which is
// also UTF-8 for "é". Only a byte-order mark, or a file without the export's header, makes it UTF-8.
TEST(TextFileCharsets, TheProgramsOwnExportReadsBackAsItWasWritten) {
  Bytes options(kOptionsSize, 0);
  const std::string looksLikeUtf8 = "\xC3\xA9t\xC3\xA9";
  StoreTextLine(options, 4, looksLikeUtf8);
  const std::string file = WriteTextFile(options, "Vt2 Save Mixer v1.0.0", "retail").bytes;
  EXPECT_EQ(ReadTextLinesFile(ToBytes(file)).charset, TextFileCharset::Windows1252);
  EXPECT_EQ(ReadTextLinesFile(ToBytes(file)).lines[3], looksLikeUtf8) << "the export's bytes come back unchanged";
  Bytes back(kOptionsSize, 0xAA);
  ImportTextLines(back, ToBytes(file));
  EXPECT_EQ(ReadTextLine(back, 4), looksLikeUtf8);
  EXPECT_EQ(ReadTextLinesFile(ToBytes(kBom + file)).charset, TextFileCharset::Utf8) << "a byte-order mark says UTF-8";
  EXPECT_EQ(ReadTextLinesFile(ToBytes(kBom + file)).lines[3], "\xE9t\xE9");
  EXPECT_EQ(ReadTextLinesFile(ToBytes(File(looksLikeUtf8))).charset, TextFileCharset::Utf8)
      << "a file without the export's header";
}

TEST(TextFileCharsets, TheExportSaysWhichCharacterSetItWrites) {
  const Bytes options(kOptionsSize, 0);
  const std::string file = WriteTextFile(options, "Vt2 Save Mixer v1.0.0", "retail").bytes;
  EXPECT_NE(file.find(std::string(kCharacterSetRemark) + "\r\n"), std::string::npos);
  EXPECT_EQ(kCharacterSetRemark.substr(0, 1), ";") << "a remark: the import skips it";
  // Still the game's bytes: one byte per character, no mark in front.
  EXPECT_EQ(file.substr(0, 1), ";");
}

}  // namespace
}  // namespace vt2
