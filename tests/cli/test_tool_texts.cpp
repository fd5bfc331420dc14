// vt2-save-tool texts export / import: the text lines file of the options block, both ways.
#include "ToolTestSupport.h"
#include "app/Version.h"
#include "texts/TextLines.h"
#include "texts/TextLinesFile.h"

namespace vt2::test {
namespace {

// These tests run the tool's two texts commands on files written beforehand, then check the exit
// code, the exact error output and the files left behind. Expected results come partly from the
// program's own functions (WriteTextFile, PrepareTextImport, ImportTextLines), which shows that
// tool and library agree, and partly from literal strings, which would catch a change made in both
// at once. Export turns an options block into a text lines file; import puts such a file's lines
// into a block and writes the result under the output name.
class ToolTexts : public ToolTest {
 protected:
  static Bytes Options() {
    Bytes block = PatternBlock(kOptionsSize, 11);
    for (int n = kFirstTextLine; n <= kLastTextLine; ++n) StoreTextLine(block, n, "Text " + std::to_string(n));
    // Must follow the loop, which has already stored "Text 1" in this line.
    StoreTextLine(block, 1, ";me");  // a leading ";" would make the line a remark
    return block;
  }
};

TEST_F(ToolTexts, ExportWritesTheTextLinesFile) {
  const Bytes block = Options();
  WriteReg("opts.reg", block, true);
  const ToolResult r = Run({"texts", "export", "opts.reg", "-o", "lines.out", "--edition", "mini"});
  ASSERT_EQ(r.exitCode, 0) << r;
  EXPECT_EQ(r.err, "WARNING: Line 1 started from remark symbol (\";\")\nReplaced with \"_\" - to avoid skip on import\n");
  const QByteArray file = Read("lines.out");
  // Compares every byte with the library's writer, so title and edition here must match what the
  // tool passes on. The two checks below pin literal text: ";me" comes out as "_me", and the
  // edition appears in capitals.
  EXPECT_EQ(file, QByteArray::fromStdString(WriteTextFile(block, kTitleWithVersion, "mini").bytes))
      << "the text lines file whatever the output's name";
  EXPECT_TRUE(file.contains("\r\n_me\r\n"));
  EXPECT_TRUE(file.contains(";[this file was generated in Vt2 MINI mode]\r\n"));
}

TEST_F(ToolTexts, ImportStoresTheLinesAndWarnsLikeTheWindow) {
  const Bytes block = Options();
  Write("opts.bin", block);
  // 52 text lines (one short of 53), separated by LF only; line 1 is 12 characters (max 10).
  QByteArray text = "; a remark\nABCDEFGHIJKL\nHandle\nGame\n";
  for (int n = 4; n <= 52; ++n) text += "Line " + QByteArray::number(n) + "\n";
  Write("in.txt", text);
  // The window asks before a short file empties a line; the tool stops there unless --yes.
  const ToolResult refused = Run({"texts", "import", "opts.bin", "in.txt", "-o", "out.bin"});
  EXPECT_EQ(refused.exitCode, 1) << refused;
  // The question holds CRLF line ends while the captured error output has LF only, hence the
  // replacement.
  EXPECT_EQ(refused.err, QStringLiteral("WARNING: ") + QString::fromStdString(PrepareTextImport(ToVector(text)).lineCountQuestion)
                                                           .replace(QStringLiteral("\r\n"), QStringLiteral("\n")) +
                             QStringLiteral("\nNot done: vt2-save-tool does not ask; give --yes to answer OK.\n"));
  EXPECT_TRUE(refused.err.startsWith("WARNING: Too less lines - 52 lines only - should be 53 lines\n"));
  // Has to be checked before the second run, which writes the same output name.
  EXPECT_FALSE(Exists("out.bin")) << "nothing written without --yes";
  const ToolResult r = Run({"texts", "import", "opts.bin", "in.txt", "-o", "out.bin", "--yes"});
  ASSERT_EQ(r.exitCode, 0) << r;
  // The question --yes answered is written all the same, with its answer.
  EXPECT_EQ(r.err, QStringLiteral("WARNING: ") + QString::fromStdString(PrepareTextImport(ToVector(text)).lineCountQuestion)
                                                     .replace(QStringLiteral("\r\n"), QStringLiteral("\n")) +
                       QStringLiteral("\nAnswered OK (--yes).\nWARNING: Line 1 too long - cut (line 2 of the file)\n"));
  EXPECT_TRUE(r.err.startsWith("WARNING: Too less lines - 52 lines only - should be 53 lines\n"));
  const Bytes out = ToVector(Read("out.bin"));
  ASSERT_EQ(out.size(), kOptionsSize);
  EXPECT_EQ(ReadTextLine(out, 1), "ABCDEFGHIJ");
  EXPECT_EQ(ReadTextLine(out, 3), "Game");
  EXPECT_EQ(ReadTextLine(out, 52), "Line 52");
  // Options() had stored "Text 53" here, so an empty result shows that the import cleared the
  // field and did not just leave it alone.
  EXPECT_EQ(ReadTextLine(out, 53), "") << "a missing line is emptied";
  // Starts from the same block, whose bytes outside the texts come from PatternBlock, so comparing
  // whole blocks also covers everything around the text fields.
  Bytes expected = block;
  ImportTextLines(expected, ToVector(text));
  EXPECT_TRUE(out == expected) << "nothing but the text fields changes";
}

TEST_F(ToolTexts, ImportOutputFollowsTheSaveRules) {
  Write("opts.bin", Options());
  QByteArray text;
  // Exactly 53 lines, so no question about the line count arises and the runs below succeed
  // without --yes.
  for (int n = 1; n <= 53; ++n) text += "T" + QByteArray::number(n) + "\r\n";
  Write("in.txt", text);
  ASSERT_EQ(Run({"texts", "import", "opts.bin", "in.txt", "-o", "out.txt"}).exitCode, 0);
  EXPECT_TRUE(Read("out.txt").startsWith(";Veltrane text lines file")) << "\".txt\": the text lines file";
  EXPECT_TRUE(Read("out.txt").contains("\r\nT53\r\n"));
  ASSERT_EQ(Run({"texts", "import", "opts.bin", "in.txt", "-o", "out.reg"}).exitCode, 0);
  EXPECT_TRUE(Read("out.reg").contains("\"DataPC\"=hex:")) << "anything else: REGEDIT4";
}

TEST_F(ToolTexts, FailuresPrintTheWindowsMessage) {
  Write("opts.bin", Options());
  // One byte over the size limit; the next file has exactly the limit and is still accepted.
  Write("big.txt", QByteArray(1000001, 'x'));
  Write("limit.txt", QByteArray(1000000, 'x'));
  Write("lines.txt", QByteArray::fromStdString(WriteTextFile(Options(), kTitleWithVersion, "retail").bytes));
  struct Case {
    QStringList args;
    int exitCode;
    const char* message;
  };
  const Case cases[] = {
      {{"texts", "export", "missing.bin", "-o", "out.txt"}, 1, "missing.bin: ERROR: File not found!\n"},
      {{"texts", "import", "opts.bin", "missing.txt", "-o", "out.bin"}, 1, "missing.txt: ERROR: File not found!\n"},
      {{"texts", "import", "opts.bin", "big.txt", "-o", "out.bin"}, 1,
       "big.txt: Vt2 Save Mixer: This file is too big!\n(size is 1000001)\nSTOPPED\n"},
      // A file of exactly the limit is read: one over-long line, the rest missing, which --yes allows.
      {{"texts", "import", "opts.bin", "limit.txt", "-o", "out.bin", "--yes"}, 0,
       "WARNING: Too less lines - 1 lines only - should be 53 lines\nAre you sure?\nThe missing lines are stored "
       "empty.\n(Cancel leaves every text as it is.)\nAnswered OK (--yes).\n"
       "WARNING: Line 1 too long - cut (line 1 of the file)\n"},
      // The options block itself is not read from a text lines file.
      {{"texts", "export", "lines.txt", "-o", "out.txt"}, 1,
       "UNDER CONSTRUCTION: Text import not available this way yet\nlines.txt: ERROR: Vt2 options data NOT Found!\n"},
  };
  for (const Case& c : cases) {
    // Both names are cleared before each case, because the limit.txt case succeeds and leaves
    // out.bin behind, which would make the check at the end of the next, failing case go wrong.
    QFile::remove(Path("out.bin"));
    QFile::remove(Path("out.txt"));
    const ToolResult r = Run(c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.args.join(' ').toStdString() << r;
    EXPECT_EQ(r.err, c.message) << c.args.join(' ').toStdString();
    // Cases write to one name or the other, so either file counts as output: it must exist after
    // exit code 0 and must not after a failure.
    EXPECT_EQ(Exists("out.bin") || Exists("out.txt"), c.exitCode == 0) << c.args.join(' ').toStdString();
  }
}

}  // namespace
}  // namespace vt2::test
