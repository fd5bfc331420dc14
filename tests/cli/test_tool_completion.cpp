// The shell completions of vt2-save-tool, generated at build time from its argument table: the
// bash function is run the way bash runs it (COMP_WORDS, COMP_CWORD, COMPREPLY), without an
// interactive shell; fish and zsh are asked as they ask themselves.
#include <algorithm>

#include "../support/NotOnWindows.h"
#include "ToolTestSupport.h"
#include "cli/ToolArguments.h"

namespace vt2::test {
namespace {

// Asks the generated completion files what they offer for a half-typed command line and compares
// the answers with fixed lists or with the tool's own parser. Each shell has a fixture whose
// Complete starts the real shell in the scratch folder and turns its output into one offer per
// line, so candidate files must be written before it is called. Bash gets words that are already
// split, while fish and zsh get the line as typed, with its quoting. The last test passes the
// options offered by bash to ParseToolArguments, which shows where completion and parser differ.
const QString kBashCompletion = QStringLiteral(VT2_COMPLETION_DIR "/vt2-save-tool");

class BashCompletion : public ToolTest {
 protected:
  // A skip raised in SetUp keeps the test body from running, so no test of the fixture needs a
  // check of its own.
  void SetUp() override {
    VT2_GTEST_SKIP_ON_WINDOWS("the completion files are for bash and fish on Linux; the Windows build makes none");
  }
  // What completing the last of `words` offers, sorted.
  QStringList Complete(const QStringList& words) {
    QProcess bash;
    bash.setWorkingDirectory(m_dir.path());
    bash.setProcessEnvironment(m_env);
    // After -c and the script, bash takes the next argument as $0 and the rest as $@, so the
    // completion file is $0 and the words reach COMP_WORDS unchanged. COMP_CWORD is the index of
    // the last word: 2 for vt2-save-tool, mix, --ed. Status 3 marks a file that cannot be loaded.
    // The closing exit 0 is needed because with no offers the (( )) test fails, and its status 1
    // would become that of bash.
    const QString driver = QStringLiteral(
        "source \"$0\" || exit 3\n"
        "COMP_WORDS=(\"$@\"); COMP_CWORD=$(( ${#COMP_WORDS[@]} - 1 )); COMPREPLY=()\n"
        "_vt2_save_tool\n"
        "(( ${#COMPREPLY[@]} )) && printf '%s\\n' \"${COMPREPLY[@]}\"\n"
        "exit 0\n");
    // --norc and --noprofile keep the user's own start-up files from changing what is offered.
    bash.start(QStringLiteral("bash"), QStringList{"--norc", "--noprofile", "-c", driver, kBashCompletion} + words);
    // ADD_FAILURE fails the test even where the caller expects an empty list, so a broken run
    // cannot pass for "nothing offered".
    if (!bash.waitForFinished(30000) || bash.exitCode() != 0) {
      ADD_FAILURE() << "bash failed: " << bash.readAllStandardError().toStdString();
      return {};
    }
    EXPECT_EQ(bash.readAllStandardError(), "") << words.join(' ').toStdString();
    // Splits at line breaks and not at blanks, so a name such as "race day.reg" stays one offer.
    QStringList offered = QString::fromUtf8(bash.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    offered.sort();
    return offered;
  }
};

TEST_F(BashCompletion, RegistersItsFunction) {
  QProcess bash;
  bash.start(QStringLiteral("bash"), {"--norc", "--noprofile", "-c", "source \"$0\" && complete -p vt2-save-tool", kBashCompletion});
  ASSERT_TRUE(bash.waitForFinished(30000));
  // complete -p prints the registration itself, which ties the command's name to the function that
  // the driver in Complete calls directly.
  EXPECT_EQ(bash.readAllStandardOutput(), "complete -F _vt2_save_tool vt2-save-tool\n");
}

TEST_F(BashCompletion, CommandsOptionsValuesAndFiles) {
  Write("save.bin", QByteArray("x"));
  Write("save.reg", QByteArray("x"));
  Write("other.txt", QByteArray("x"));
  // Begins like the folder wine-prefix, so that a completion offering plain files after --prefix
  // would be noticed.
  Write("wine-notes.txt", QByteArray("x"));
  ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("wine-prefix")));
  // An empty last word stands for a cursor after a blank: {"texts", ""} asks for whatever may
  // follow texts, while {"registry", "l"} asks for what begins with l. An empty offered list means
  // that nothing may be offered.
  struct Case {
    const char* why;
    QStringList words;  // after the program's name; the last is being completed
    QStringList offered;
  } cases[] = {
      {"a command by its start", {"mi"}, {"mix"}},
      {"the second word of a two-word command", {"texts", ""}, {"export", "import"}},
      {"the second word by its start", {"registry", "l"}, {"load"}},
      {"an option by its start", {"mix", "--ed"}, {"--edition"}},
      {"the editions", {"mix", "--edition", ""}, {"demo", "extreme", "mini", "retail"}},
      {"a format by its start", {"records", "--format", "j"}, {"json"}},
      {"the options of a two-word command", {"registry", "load", "--"},
       {"--edition", "--help", "--options", "--output", "--prefix", "--save"}},
      {"folders only after --prefix", {"registry", "load", "--prefix", "w"}, {"wine-prefix"}},
      {"file names where a file is expected", {"records", "sa"}, {"save.bin", "save.reg"}},
      {"file names after -o", {"mix", "save.bin", "save.reg", "-o", "o"}, {"other.txt"}},
      {"no file names for a command that takes none", {"registry", "load", "sa"}, {}},
      {"an option a command does not take", {"records", "--ba"}, {}},
      {"an unknown command", {"shuffle", "--"}, {}},
  };
  for (const Case& c : cases) {
    QStringList expected = c.offered;
    // Complete returns its offers sorted, so the expected list is sorted too and the table may use
    // any order.
    expected.sort();
    EXPECT_EQ(Complete(QStringList{"vt2-save-tool"} + c.words), expected) << c.why;
  }
  // Checks presence only, so a further command does not break this list.
  const QStringList first = Complete({"vt2-save-tool", ""});
  for (const char* word : {"records", "mix", "convert", "texts", "registry", "cars", "standings", "--help", "--version"})
    EXPECT_TRUE(first.contains(QLatin1String(word))) << word;
}

// A file name with a blank in it is offered whole, never as two words.
TEST_F(BashCompletion, FileNamesKeepTheirBlanks) {
  Write("race day.reg", QByteArray("x"));
  Write("race night.bin", QByteArray("x"));
  ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("my prefix")));
  EXPECT_EQ(Complete({"vt2-save-tool", "records", "ra"}), (QStringList{"race day.reg", "race night.bin"}));
  // The blank lies inside the word being completed: "race d" is one element of COMP_WORDS and must
  // narrow the two files to one.
  EXPECT_EQ(Complete({"vt2-save-tool", "mix", "a.bin", "-o", "race d"}), (QStringList{"race day.reg"}));
  EXPECT_EQ(Complete({"vt2-save-tool", "registry", "load", "--prefix", "my"}), (QStringList{"my prefix"}));
}

// The fish completion, asked as fish asks it (complete -C) for a command line typed so far.
class FishCompletion : public ToolTest {
 protected:
  void SetUp() override {
    VT2_GTEST_SKIP_ON_WINDOWS("the completion files are for bash and fish on Linux; the Windows build makes none");
  }
  QStringList Complete(const QString& line) {
    QProcess fish;
    fish.setWorkingDirectory(m_dir.path());
    QProcessEnvironment env = m_env;
    // Moves the configuration and data folders of fish into the scratch folder, away from the
    // user's own.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.path() + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), m_dir.path() + QStringLiteral("/.local/share"));
    fish.setProcessEnvironment(env);
    // The file and the typed line are passed as arguments and read from $argv, so neither has to
    // be quoted for the script.
    fish.start(QStringLiteral("fish"), {"--no-config", "-c", "source $argv[1]; complete -C $argv[2]",
                                        QStringLiteral(VT2_COMPLETION_DIR "/vt2-save-tool.fish"), line});
    // Reports a missing shell by name, so that it is not mistaken for a completion that offers
    // nothing.
    if (!fish.waitForStarted(30000)) {
      ADD_FAILURE() << "fish is not installed";
      return {};
    }
    EXPECT_TRUE(fish.waitForFinished(30000));
    QStringList offered;
    for (const QString& row : QString::fromUtf8(fish.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts))
      offered.append(row.section(u'\t', 0, 0));  // a description may follow a tab
    offered.sort();
    return offered;
  }
};

TEST_F(FishCompletion, FileNamesKeepTheirBlanks) {
  Write("race day.reg", QByteArray("x"));
  Write("race night.bin", QByteArray("x"));
  EXPECT_EQ(Complete(QStringLiteral("vt2-save-tool records ra")), (QStringList{"race day.reg", "race night.bin"}));
  // The backslash quotes the blank in the typed line; the offer comes back without it.
  EXPECT_EQ(Complete(QStringLiteral("vt2-save-tool records race\\ d")), (QStringList{"race day.reg"}));
}

// The zsh completion, asked from zsh's own line editor: an interactive zsh in a pseudo-terminal
// types the line and a Tab (tests/cli/zsh-complete.zsh), and the matches it adds are listed as
// zsh would insert them (a blank quoted).
class ZshCompletion : public ToolTest {
 protected:
  void SetUp() override {
    VT2_GTEST_SKIP_ON_WINDOWS("the completion files are for bash, zsh and fish on Linux; the Windows build makes none");
  }
  QStringList Complete(const QString& line) {
    QProcess zsh;
    zsh.setWorkingDirectory(m_dir.path());
    zsh.setProcessEnvironment(m_env);
    // -f keeps zsh from reading the user's start-up files. The script gets the folder of the
    // completion files, where the other two shells get a single file.
    zsh.start(QStringLiteral("zsh"), {"-f", QStringLiteral(VT2_SOURCE_DIR "/tests/cli/zsh-complete.zsh"),
                                      QStringLiteral(VT2_COMPLETION_DIR), line});
    if (!zsh.waitForStarted(30000)) {
      ADD_FAILURE() << "zsh is not installed";
      return {};
    }
    EXPECT_TRUE(zsh.waitForFinished(30000));
    EXPECT_EQ(zsh.exitCode(), 0) << zsh.readAllStandardError().toStdString();
    // Unlike the other two versions this one does not sort, so expected lists must follow the
    // order in which the script prints the matches.
    return QString::fromUtf8(zsh.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
  }
};

TEST_F(ZshCompletion, CommandsAndValues) {
  // The blank at the end starts a new, empty word; without it the program's name would still be
  // the word to complete.
  EXPECT_EQ(Complete(QStringLiteral("vt2-save-tool ")),
            (QStringList{"--help", "--version", "cars", "convert", "mix", "records", "registry", "standings", "texts"}));
  EXPECT_EQ(Complete(QStringLiteral("vt2-save-tool records --edition ")),
            (QStringList{"demo", "extreme", "mini", "retail"}));
}

TEST_F(ZshCompletion, FileNamesKeepTheirBlanks) {
  Write("race day.reg", QByteArray("x"));
  Write("race night.bin", QByteArray("x"));
  ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("my prefix")));
  EXPECT_EQ(Complete(QStringLiteral("vt2-save-tool records ra")), (QStringList{"race\\ day.reg", "race\\ night.bin"}));
  EXPECT_EQ(Complete(QStringLiteral("vt2-save-tool mix a.bin -o race\\ d")), (QStringList{"race\\ day.reg"}));
  EXPECT_EQ(Complete(QStringLiteral("vt2-save-tool registry load --prefix my")), (QStringList{"my\\ prefix"}));
}

// Whatever completion offers after a command, the tool takes: each long option it offers parses
// (with a value where the option wants one).
TEST_F(BashCompletion, EveryOfferedOptionIsTaken) {
  // The table drives the loop, so a command added there is covered without a change here.
  for (const ToolCommandInfo& command : ToolArgumentTable()) {
    const QStringList offered = Complete(QStringList{"vt2-save-tool"} + command.words + QStringList{"--"});
    // With an empty list the loop below would pass without checking an option.
    EXPECT_FALSE(offered.isEmpty()) << command.words.join(' ').toStdString();
    for (const QString& option : offered) {
      QStringList args = command.words;
      args.append(option);
      // Asks for a value to go with the option: after --edition the first offer is "demo". Where
      // nothing is offered, "x" fills the place.
      const QStringList values = Complete(QStringList{"vt2-save-tool"} + args + QStringList{""});
      const ToolParse parse = ParseToolArguments(args + QStringList{values.value(0, QStringLiteral("x"))});
      // Other errors are ignored, because these command lines are incomplete: a file name may be
      // missing, and after an option without a value the extra word may be one too many.
      EXPECT_FALSE(parse.error.startsWith(QStringLiteral("unknown option")))
          << args.join(' ').toStdString() << ": " << parse.error.toStdString();
    }
  }
}

}  // namespace
}  // namespace vt2::test
