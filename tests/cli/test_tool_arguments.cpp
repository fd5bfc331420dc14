// vt2-save-tool's command line: version, help, and usage errors (exit status 2).
#include "ToolTestSupport.h"
#include "cli/ToolArguments.h"

namespace vt2::test {
namespace {

// Runs the tool with good and bad command lines and compares its exit status, standard output and
// standard error with tables of cases. Help and version requests must succeed and leave standard
// error empty; usage errors must end with status 2, leave standard output empty and write no file.
// The fixture adds nothing to ToolTest, whose helpers run the tool and handle files in a scratch
// folder. The last test starts no process: it compares the fuzz dictionary in the source tree with
// ToolArgumentTable().
class ToolArguments : public ToolTest {};

TEST_F(ToolArguments, VersionAndHelp) {
  ToolResult r = Run({"--version"});
  EXPECT_EQ(r.exitCode, 0) << r;
  // The version is spelled out here and again in the first help case below, so a new version
  // number means changing both.
  EXPECT_EQ(r.out, "Vt2 Save Mixer v0.0.291\n");
  EXPECT_EQ(r.err, "");

  struct Case {
    QStringList args;
    const char* usage;  // the first line of the help
  };
  // A help request wins over an incomplete command: "mix -h" names no saves and "convert x --help"
  // has no -o, yet both succeed. The commands that share a first word share one help text, so
  // "texts import --help" begins with the usage of texts export.
  const Case cases[] = {
      {{"--help"}, "vt2-save-tool - Vt2 Save Mixer v0.0.291 for batch work on Veltrane save games and options"},
      {{"records", "--help"}, "usage: vt2-save-tool records FILE [--edition E] [--format text|json] [--binary|--reg]"},
      {{"mix", "-h"}, "usage: vt2-save-tool mix SAVE1 SAVE2 [SAVE3 ...] [--base MIXED] -o OUT [--report [--format text|json]] [--edition E] [--binary|--reg]"},
      {{"standings", "--help"}, "usage: vt2-save-tool standings SAVE... [--edition E] [--format text|json] [--binary|--reg]"},
      {{"convert", "x", "--help"}, "usage: vt2-save-tool convert IN -o OUT [--options] [--edition E] [--binary|--reg]"},
      {{"texts", "--help"}, "usage: vt2-save-tool texts export OPTIONS -o OUT [--edition E] [--binary|--reg]"},
      {{"texts", "import", "--help"}, "usage: vt2-save-tool texts export OPTIONS -o OUT [--edition E] [--binary|--reg]"},
      {{"registry", "save", "--help"}, "usage: vt2-save-tool registry load (--save|--options) -o OUT [--edition E] [--prefix DIR]"},
      {{"cars", "--help"}, "usage: vt2-save-tool cars FILE [--fix -o OUT] [--edition E] [--binary|--reg]"},
  };
  for (const Case& c : cases) {
    r = Run(c.args);
    EXPECT_EQ(r.exitCode, 0) << c.args.join(' ').toStdString() << r;
    // Takes the text before the first line break, so the rest of the help can change without
    // touching this table.
    EXPECT_EQ(r.out.section('\n', 0, 0), c.usage) << c.args.join(' ').toStdString();
    EXPECT_EQ(r.err, "") << c.args.join(' ').toStdString();
  }
}

TEST_F(ToolArguments, UsageErrorsExitWithTwo) {
  // Gives the cases that name a.bin a file that exists, so that the fault lies in the arguments
  // alone.
  Write("a.bin", Bytes(kSaveGameSize, 0));
  struct Case {
    QStringList args;
    const char* error;
    const char* usage;  // the usage line that follows
  };
  const char* const records = "vt2-save-tool records FILE [--edition E] [--format text|json] [--binary|--reg]";
  const char* const cars = "vt2-save-tool cars FILE [--fix -o OUT] [--edition E] [--binary|--reg]";
  const char* const registryLoad = "vt2-save-tool registry load (--save|--options) -o OUT [--edition E] [--prefix DIR]";
  const char* const mix =
      "vt2-save-tool mix SAVE1 SAVE2 [SAVE3 ...] [--base MIXED] -o OUT [--report [--format text|json]] [--edition E] [--binary|--reg]";
  const char* const first = records;  // the general usage starts with records
  // The usage expected is that of the command as far as it was recognised: "registry export" is
  // unknown, but its first word is not, so the registry usage follows instead of the general one.
  // An empty name after -o is told apart from a missing -o.
  const Case cases[] = {
      {{}, "no command given", first},
      {{"frobnicate"}, "unknown command \"frobnicate\"", first},
      {{"--version", "x"}, "unexpected argument \"x\"", first},
      {{"records"}, "missing file name", records},
      {{"records", "a.bin", "b.bin"}, "unexpected argument \"b.bin\"", records},
      {{"records", "a.bin", "--edition", "Retail"}, "unknown edition \"Retail\" (retail, extreme, mini or demo)", records},
      {{"records", "a.bin", "--edition"}, "option \"--edition\" needs a value", records},
      {{"records", "a.bin", "--format=xml"}, "unknown format \"xml\" (text or json)", records},
      {{"records", "a.bin", "--yes"}, "unknown option \"--yes\"", records},
      {{"records", "a.bin", "--binary", "--reg"}, "--binary and --reg exclude each other", records},
      {{"mix", "a.bin", "-o", "out.bin"}, "missing file name", mix},
      {{"mix", "a.bin", "a.bin"}, "no output file (-o OUT)", mix},
      {{"mix", "a.bin", "a.bin", "-o", ""}, "empty output file name", mix},
      {{"registry", "load", "-o", "x.bin"}, "give either --save or --options", registryLoad},
      {{"registry", "load", "--save", "--options", "-o", "x.bin"}, "give either --save or --options", registryLoad},
      {{"registry", "export"}, "unknown command \"registry export\"", registryLoad},
      {{"cars", "a.bin", "--fix"}, "--fix and -o go together", cars},
      {{"cars", "a.bin", "-o", "x.bin"}, "--fix and -o go together", cars},
  };
  for (const Case& c : cases) {
    const ToolResult r = Run(c.args);
    const std::string which = c.args.join(' ').toStdString();
    EXPECT_EQ(r.exitCode, 2) << which << r;
    EXPECT_EQ(r.out, "") << which;
    // Compares the first two lines of standard error, the message and the usage; what follows them
    // is not checked.
    EXPECT_EQ(r.err.section('\n', 0, 1), QStringLiteral("vt2-save-tool: %1\nusage: %2").arg(c.error, c.usage)) << which;
  }
  // Files stay in the scratch folder from case to case, so one look after the loop covers each
  // case that names out.bin or x.bin.
  EXPECT_FALSE(Exists("out.bin") || Exists("x.bin")) << "a usage error does nothing";
}

// "--" ends the options, so a file name may start with "-".
TEST_F(ToolArguments, DoubleDashEndsTheOptions) {
  Write("-odd.bin", Bytes(kSaveGameSize, 0));
  // The -o pair has to stand before the marker, because after it "-o" would be taken as a file
  // name too.
  const ToolResult r = Run({"convert", "-o", "out.reg", "--", "-odd.bin"});
  EXPECT_EQ(r.exitCode, 0) << r;
  EXPECT_TRUE(Read("out.reg").startsWith("REGEDIT4"));
}

// The fuzz target of the argument parser only reaches the commands and options its dictionary
// names: every word the argument table knows must be there.
TEST(ToolArgumentsFuzzDictionary, NamesEveryWordOfTheArgumentTable) {
  QFile file(QStringLiteral(VT2_SOURCE_DIR "/fuzz/fuzz_cli_args.dict"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QStringList words;
  // A line counts when it is a quoted word and nothing else: "mix" in quotes gives mix, while
  // comments, blank lines and entries with a name before the quote are passed over. Escapes inside
  // the quotes are not decoded.
  for (const QByteArray& line : file.readAll().split('\n'))
    if (line.startsWith('"') && line.endsWith('"')) words.append(QString::fromUtf8(line.mid(1, line.size() - 2)));
  QStringList wanted = {"--help", "--version"};
  for (const ToolCommandInfo& command : ToolArgumentTable()) {
    // Adds the words of a two-word command one by one, so "texts" and "export" are looked up
    // separately.
    wanted += command.words;
    for (const ToolOptionInfo& option : command.options) {
      wanted.append(option.name);
      wanted += option.choices;
    }
  }
  // The check goes one way: the dictionary may hold further words. EXPECT rather than ASSERT lets
  // one run report each missing word.
  for (const QString& word : wanted) EXPECT_TRUE(words.contains(word)) << word.toStdString();
}

}  // namespace
}  // namespace vt2::test
