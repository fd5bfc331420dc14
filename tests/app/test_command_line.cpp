// The command line: splitting, options, numeric values and the help text.
#include <gtest/gtest.h>

#include <QFileInfo>

#include <QRegularExpression>
#include <QStringList>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/AppState.h"
#include "app/CommandLine.h"
#include "app/Edition.h"

namespace vt2 {
namespace {

// Turns Qt strings into std::string so that a failed comparison prints readable text. This
// overload takes one string, the next one a list, and the tests wrap both sides of a comparison in
// it where the expected value is a plain literal.
std::string S(const QString& text) { return text.toStdString(); }

// Keeps the order and the empty entries of the list, which matters here because an empty entry 0
// and an empty quoted argument are results the splitting tests look for.
std::vector<std::string> S(const QStringList& list) {
  std::vector<std::string> out;
  // The element is a QString, so this picks the overload above and does not recurse.
  for (const QString& s : list) out.push_back(S(s));
  return out;
}

// A readable dump of the options, for failure messages.
std::string Describe(const CommandLineOptions& o) {
  // Booleans go through std::to_string and so print as 0 or 1. An optional value that is not set
  // prints as a word, which keeps "no tab chosen" apart from tab 0 and "no base byte" apart from a
  // base byte of 0.
  std::string d = "edition=" + S(o.edition) + " demoWarning=" + std::to_string(o.demoWarning) +
                  " miniWarning=" + std::to_string(o.miniWarning) + " autoMix=" + std::to_string(o.autoMix) +
                  " keepMixed=" + std::to_string(o.keepMixedData) + " allowBig=" + std::to_string(o.allowBig) +
                  " allowNonStdChr=" + std::to_string(o.allowNonStdChr) +
                  " tab=" + (o.selectTypeTab ? std::to_string(*o.selectTypeTab) : "none") +
                  " expert=" + std::to_string(o.expertVisible) + " unknown=" + std::to_string(o.showUnknownBits) +
                  " showPlayer=";
  // One digit per player in player order: after "/-sp1 /-sp4" this part reads 0110.
  for (bool b : o.showPlayer) d += b ? '1' : '0';
  d += " autoInc=" + std::to_string(o.autoIncreasePlayer) + " alsoSet=" + std::to_string(o.alsoSetCar) +
       " player=" + std::to_string(o.selectedPlayer) + " scrollBoth=" + std::to_string(o.scrollBoth) +
       " base=" + (o.baseByte ? std::to_string(*o.baseByte) : "none") + " colours=";
  // A player without a colour option prints "-", so a colour set to 0 (black) can be told from one
  // left alone: "/c2:255" gives "-,255,-,-,".
  for (const auto& c : o.playerColours) d += (c ? std::to_string(*c) : "-") + ",";
  d += " windows=";
  // Windows print as their enum numbers in the order they would open, so a wrong order shows up in
  // the dump as well as a wrong window.
  for (StartWindow w : o.openWindows) d += std::to_string(static_cast<int>(w)) + ",";
  return d;
}

// ---- Splitting -------------------------------------------------------------------------------

struct SplitCase {
  const char* text;
  std::vector<std::string> entries;
};

// A closing quote ends the argument, while an opening quote does not start a new one if text
// stands directly before it. So ab"c d" is one entry, "abc d", but "c d"ef gives "c d" and "ef".
// For the same reason doubling a quote does not produce a quote character: "a""b" gives two
// entries. Entry 0 exists even for empty text, so the result is never an empty list in these
// cases.
TEST(SplitCommandLine, FollowsTheQuotingRules) {
  const SplitCase cases[] = {
      {"", {""}},                                  // entry 0 always exists
      {"/demo", {"/demo"}},                        // the first argument is entry 0
      {" /demo", {"", "/demo"}},                   // a leading blank leaves entry 0 empty
      {"a  b ", {"a", "b"}},                       // runs of blanks separate once, trailing blank adds nothing
      {"a\tb", {"a", "b"}},                        // tabs separate like blanks
      {"ab\"c d\"", {"abc d"}},                    // text before a quoted part joins it
      {"\"c d\"ef", {"c d", "ef"}},                // text after a closing quote starts a new argument
      {"\"a\tb\"", {"a b"}},                       // inside quotes a tab becomes a blank
      {"x \"/demo\"", {"x", "/demo"}},             // a quoted option is a plain argument
      {"a \"\" b", {"a", "", "b"}},                // an empty quoted argument
      {"\"\"", {""}},                              // ... at the start it is entry 0 itself
      {"a \"b c", {"a", "b c"}},                   // an unclosed quote runs to the end
      {"\"a\"\"b\"", {"a", "b"}},                  // closing quote ends, next quote opens a new one
  };
  for (const SplitCase& c : cases) {
    // The text is printed in square brackets so that leading and trailing blanks, which decide
    // several of these cases, can be seen in a failure.
    EXPECT_EQ(S(SplitCommandLine(QString::fromUtf8(c.text))), c.entries) << "command line [" << c.text << "]";
  }
}

// Pins the limit from both sides: first on the list that the splitter returns, then through
// ParseCommandLine, where an option one place too late must leave the state at its default.
TEST(SplitCommandLine, KeepsAtMost256EntriesAndDropsTheRest) {
  QStringList arguments;
  // The numbered names a0 to a299 show which entries were kept, not just how many: with 256
  // entries the last one must be a255.
  for (int i = 0; i < 300; ++i) arguments.append(QStringLiteral("a%1").arg(i));
  const QStringList entries = SplitCommandLine(arguments.join(u' '));
  // An ASSERT, because first() and last() below need a list that is not empty; a wrong size ends
  // the test here.
  ASSERT_EQ(entries.size(), kMaxCommandLineEntries);
  EXPECT_EQ(S(entries.first()), "a0");
  EXPECT_EQ(S(entries.last()), "a255") << "the 256th argument is whole; later ones are dropped";

  // With a leading blank, entry 0 is empty and counts as one of the 256.
  const QStringList shifted = SplitCommandLine(u' ' + arguments.join(u' '));
  ASSERT_EQ(shifted.size(), kMaxCommandLineEntries);
  // The empty entry 0 pushes the arguments along by one, so a0 is entry 1 and a254 is entry 255,
  // the last that fits.
  EXPECT_EQ(S(shifted.last()), "a254");

  // An option past the limit has no effect; the same option at the limit does.
  QStringList filler;
  // 255 fillers take entries 0 to 254, which puts "/extreme" at entry 255, the last one kept. The
  // "x" added for the second state moves it to entry 256, past the limit.
  for (int i = 0; i < 255; ++i) filler.append(QStringLiteral("x"));
  AppState atLimit;
  ParseCommandLine(atLimit, filler.join(u' ') + QStringLiteral(" /extreme"));
  EXPECT_EQ(S(atLimit.gameEdition), "extreme") << "argument 256 is read";
  AppState pastLimit;
  ParseCommandLine(pastLimit, filler.join(u' ') + QStringLiteral(" x /extreme"));
  EXPECT_EQ(S(pastLimit.gameEdition), "retail") << "argument 257 is dropped";
}

// Checks a round trip: joining the arguments and splitting the text must give the same list. The
// empty arguments are the delicate ones, since a join that simply put blanks between them would
// lose a trailing "" (a trailing blank adds no entry).
TEST(JoinArguments, GivesTheShellsArgumentsBackToTheSplitter) {
#ifdef _WIN32
  // GTEST_SKIP returns from the test, so on Windows it is reported as skipped. The rest of the
  // body is not compiled there.
  GTEST_SKIP() << "Windows passes the raw command-line text";
#else
  const std::vector<std::vector<std::string>> cases = {
      {"/demo", "/-demowarning"},
      {"/c1: 255", "/demo"},  // a blank inside an argument survives
      {"", "/demo"},          // an empty first argument stays entry 0
      {"/demo", ""},
      {"ab", "c d", "e"},
  };
  for (const auto& arguments : cases) {
    // JoinArguments expects the program name as its first element and leaves it out of the text,
    // so the name is put in front here and is absent from the expected list.
    QStringList programArguments{QStringLiteral("vt2-save-mixer")};
    for (const std::string& a : arguments) programArguments.append(QString::fromStdString(a));
    const QString text = JoinArguments(programArguments);
    EXPECT_EQ(S(SplitCommandLine(text)), arguments) << "joined as [" << S(text) << "]";
  }
  // This is checked on the text and not by a round trip, because splitting an empty text gives one
  // empty entry, not an empty list.
  EXPECT_EQ(S(JoinArguments({QStringLiteral("vt2-save-mixer")})), "") << "no arguments, empty text";
  // A tab inside an argument makes it quoted, as a blank does. It is compared as text because the
  // splitter turns a tab inside quotes into a blank, so the round trip would give "a b".
  EXPECT_EQ(S(JoinArguments({QStringLiteral("p"), QStringLiteral("/mini"), QStringLiteral("a\tb")})),
            "/mini \"a\tb\"");
#endif
}

// ---- Numeric values --------------------------------------------------------------------------

TEST(NumericValue, ReadsLikeANumericLiteral) {
  // Reading stops at the first character that does not fit, and text without a leading number
  // gives 0 instead of an error. Hex values take their sign from their width: up to four digits
  // are 16-bit signed, so &HFFFF is -1 and &H8000 is -32768, while the fifth digit in &H0FFFF
  // makes the same bits 65535. Eight digits are 32-bit signed, so &HFFFFFFFF is -1 again.
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"255", 255},         {"  12", 12},      {"12abc", 12},      {"abc", 0},         {"", 0},
      {"-5", -5},           {"+7", 7},         {"-", 0},           {"1.5", 1.5},       {".5", 0.5},
      {"1 2", 1},           {"&HFF", 255},     {"&hff", 255},      {"&HFF0000", 16711680},
      {"&HFFFF", -1},       {"&H8000", -32768}, {"&H7FFF", 32767}, {"&H10000", 65536}, {"&H0FFFF", 65535},
      {"&HFFFFFFFF", -1},   {"&H", 0},         {"&HG1", 0},        {"  &H1F!", 31},    {"&H100FFFF", 16842751},
  };
  for (const auto& c : cases) {
    // Doubles are compared exactly here. That holds because the expected values, including 1.5 and
    // 0.5, have an exact binary form; a value such as 0.1 would depend on how the parser rounds.
    EXPECT_EQ(NumericValue(QString::fromLatin1(c.text)), c.value) << "text [" << c.text << "]";
  }
}

// The base byte is held as a double, so the text form has to drop the decimals of whole numbers
// and keep those of the others.
TEST(NumericValue, BaseByteTextIsThePlainDecimalForm) {
  EXPECT_EQ(S(BaseByteText(12345)), "12345");
  EXPECT_EQ(S(BaseByteText(-1)), "-1");
  EXPECT_EQ(S(BaseByteText(1.5)), "1.5");
  // Negative zero equals 0 but carries a sign, which ordinary number formatting can print as "-0".
  EXPECT_EQ(S(BaseByteText(-0.0)), "0");
}

// ---- Options ---------------------------------------------------------------------------------

struct OptionCase {
  // One command line and the change it should make. The function receives options that hold their
  // defaults, so an empty body means that the command line must change nothing.
  const char* text;
  std::function<void(CommandLineOptions&)> expect;  // changes from the defaults
};

// Whole option sets are compared, so an option that also touches a neighbouring setting fails. The
// length limits count the entire argument: "/base:12345" has 11 characters and is read,
// "/base:123456" has 12 and is ignored. For colours "/c4:&H100FFFF" has 13 and is read. Player
// options are numbered from 1 but stored from 0, so "/p3" sets selectedPlayer to 2 and "/c2:" sets
// playerColours[1]. A rejected value leaves the setting unset, while text without a number, as in
// "/c1:", is accepted as 0.
TEST(ParseCommandLine, EachOptionChangesExactlyItsOwnSetting) {
  using O = CommandLineOptions;
  const OptionCase cases[] = {
      {"", [](O&) {}},
      {"demo extreme", [](O&) {}},  // arguments without "/" are ignored
      {"/-automix", [](O& o) { o.autoMix = false; }},
      {"/-keepmixed", [](O& o) { o.keepMixedData = false; }},
      {"/allowbig", [](O& o) { o.allowBig = true; }},
      {"/allownonstdchr", [](O& o) { o.allowNonStdChr = true; }},
      {"/-demowarning /-MiniWarning", [](O& o) { o.demoWarning = o.miniWarning = false; }},
      {"/BINEDIT", [](O&) {}},  // the alias is case-sensitive and "/binedit" is no option
      {"/binedit", [](O& o) { o.expertVisible = true; }},
      {"/EXPERT", [](O& o) { o.expertVisible = true; }},
      {"/tab:expert", [](O& o) { o.expertVisible = true; o.selectTypeTab = kTypeTabExpert; }},
      {"/tab:cars", [](O& o) { o.selectTypeTab = kTypeTabCars; }},
      {"/TAB:BONUS", [](O& o) { o.selectTypeTab = kTypeTabBonus; }},
      {"/tab:cars /tab:bonus", [](O& o) { o.selectTypeTab = kTypeTabBonus; }},
      {"/tab:expert /tab:cars", [](O& o) { o.expertVisible = true; o.selectTypeTab = kTypeTabCars; }},
      {"/tab:", [](O&) {}},
      {"/dev", [](O& o) { o.expertVisible = o.showUnknownBits = true; }},
      {"/unknown", [](O& o) { o.showUnknownBits = true; }},
      {"/hex", [](O&) {}},
      {"/-sp1 /-SP4", [](O& o) { o.showPlayer = {false, true, true, false}; }},
      {"/-sp5 /-sp0", [](O&) {}},
      {"/-autoinc", [](O& o) { o.autoIncreasePlayer = false; }},
      {"/alwayssetcar", [](O& o) { o.alsoSetCar = true; }},
      {"/p3", [](O& o) { o.selectedPlayer = 2; }},
      {"/p2 /p4", [](O& o) { o.selectedPlayer = 3; }},
      {"/p1 /p5", [](O&) {}},
      {"/-scrlboth", [](O& o) { o.scrollBoth = false; }},
      {"/readonly /regload /regload1 /regload2 /lf:a.bin /lf1:a /lf2:b /l:c /l2:d", [](O&) {}},
      {"/demo/mini /demo: demo", [](O&) {}},  // an option must be the whole argument
      // Windows open in the order given.
      {"/about /help", [](O& o) { o.openWindows = {StartWindow::About, StartWindow::CommandLineHelp}; }},
      {"/htmhelp /asciihelp /about",
       [](O& o) { o.openWindows = {StartWindow::HtmHelp, StartWindow::AsciiHelp, StartWindow::About}; }},
      {"/h /hlp /? /HELP /H /HLP",  // upper-case aliases are not aliases
       [](O& o) { o.openWindows = QList<StartWindow>(4, StartWindow::CommandLineHelp); }},
      // The base byte: at most 11 characters, any numeric value.
      {"/base:12345", [](O& o) { o.baseByte = 12345; }},
      {"/base:123456", [](O&) {}},
      {"/BASE:38", [](O& o) { o.baseByte = 38; }},
      {"/base:&HFFF", [](O& o) { o.baseByte = 4095; }},
      {"/base:abc", [](O& o) { o.baseByte = 0; }},
      {"/base:-5", [](O& o) { o.baseByte = -5; }},
      {"/base:38 /base:1024", [](O& o) { o.baseByte = 1024; }},
      {"\"/base: 77\"", [](O& o) { o.baseByte = 77; }},
      // Colours: at most 13 characters, 0 .. 0x100FFFF after rounding.
      {"/c2:255", [](O& o) { o.playerColours[1] = 255; }},
      {"/c2:&HFF0000", [](O& o) { o.playerColours[1] = 0xFF0000; }},
      {"/C3:&hff", [](O& o) { o.playerColours[2] = 255; }},
      {"/c2:99999999", [](O&) {}},    // above the range
      {"/c2:1234567890", [](O&) {}},  // 14 characters
      {"/c2:-5", [](O&) {}},          // negative
      {"/c2:&HFFFF", [](O&) {}},      // a four-digit hex number is 16-bit signed: -1
      {"/c1:16842751", [](O& o) { o.playerColours[0] = 16842751; }},
      {"/c1:16842752", [](O&) {}},
      {"/c4:&H100FFFF", [](O& o) { o.playerColours[3] = 0x100FFFF; }},
      {"/c4:2.6", [](O& o) { o.playerColours[3] = 3; }},  // rounded before the test
      {"/c1:-0.4", [](O& o) { o.playerColours[0] = 0; }},
      {"/c1:12abc", [](O& o) { o.playerColours[0] = 12; }},
      {"/c1:", [](O& o) { o.playerColours[0] = 0; }},
      {"\"/c1: 255\"", [](O& o) { o.playerColours[0] = 255; }},
      {"/c5:255 /c0:255 /c1=255", [](O&) {}},
  };
  for (const OptionCase& c : cases) {
    // A new state for each case, because ParseCommandLine writes into it and options from an
    // earlier case would otherwise remain.
    AppState state;
    ParseCommandLine(state, QString::fromUtf8(c.text));
    CommandLineOptions expected;
    c.expect(expected);
    // EXPECT_TRUE on the comparison, with both sides written out by Describe, makes the message
    // name the settings; the operator compares the full structure.
    EXPECT_TRUE(state.commandLine == expected) << "command line [" << c.text << "]\n  got      "
                                               << Describe(state.commandLine) << "\n  expected "
                                               << Describe(expected);
  }
}

// The options are kept in state.commandLine and some also take effect in fields of the state
// itself. This checks the second step: a colour that was given replaces the player's default, one
// that was refused (here -1 for player 3) does not.
TEST(ParseCommandLine, WritesFlagsAndColoursIntoTheState) {
  AppState state;
  ParseCommandLine(state, QStringLiteral("/allowbig /allownonstdchr /c2:255 /c4:&HFF0000 /c3:-1"));
  EXPECT_TRUE(state.allowBig);
  EXPECT_TRUE(state.allowNonStdChr);
  // Player 1 and 3 keep their defaults (red, green); 2 becomes red, 4 blue.
  const std::array<std::uint32_t, 4> expected{0x0000FF, 0x0000FF, 0x00FF00, 0xFF0000};
  // Colours hold red in the lowest byte and blue in the third: 255 is 0x0000FF, red, and &HFF0000
  // is blue.
  EXPECT_EQ(state.playerColours, expected);

  AppState plain;
  ParseCommandLine(plain, QString());
  EXPECT_FALSE(plain.allowBig);
  EXPECT_FALSE(plain.allowNonStdChr);
  // With no options the four default colours must be left as they are: red, blue, green and
  // yellow, in player order.
  EXPECT_EQ(plain.playerColours, (std::array<std::uint32_t, 4>{0x0000FF, 0xFF0000, 0x00FF00, 0x00FFFF}));
}

// ---- Editions through the command line --------------------------------------------------------

enum class Warning { None, Mini, Demo };

// The expected result of one command line: edition name, registry key, the mark for the window
// caption (its leading blank included) and the warning to be shown.
struct EditionCase {
  const char* text;
  const char* edition;
  const char* key;
  const char* mark;
  Warning warning;
};

// The edition follows the last edition option, but the options that turn a warning off work from
// any position and for their own edition only: "/-demowarning /demo" gives no warning, "/mini
// /-demowarning" still gives the mini one. Note that the extreme edition's key lies under
// HKEY_CURRENT_USER and the other three under HKEY_LOCAL_MACHINE.
TEST(ParseCommandLine, ChoosesTheEditionAndItsWarning) {
  const char* kRetailKey = "HKEY_LOCAL_MACHINE\\Software\\Orvex\\Veltrane\\BootSys";
  const char* kExtremeKey = "HKEY_CURRENT_USER\\Software\\Orvex\\Veltrane\\BootSys";
  const char* kMiniKey = "HKEY_LOCAL_MACHINE\\Software\\Orvex\\Veltrane Mini\\BootSys";
  const char* kDemoKey = "HKEY_LOCAL_MACHINE\\Software\\Orvex\\Veltrane Demo\\BootSys";
  const EditionCase cases[] = {
      {"", "retail", kRetailKey, " [Vt2 Retail mode]", Warning::None},
      {"/extreme", "extreme", kExtremeKey, " [Vt2 Extreme mode]", Warning::None},
      {"/mini", "mini", kMiniKey, " [Vt2 MINI mode]", Warning::Mini},
      {"/mini /-miniwarning", "mini", kMiniKey, " [Vt2 MINI mode]", Warning::None},
      {"/mini /-demowarning", "mini", kMiniKey, " [Vt2 MINI mode]", Warning::Mini},
      {"/demo", "demo", kDemoKey, " [Vt2 DEMO mode]", Warning::Demo},
      {"/Demo /-DEMOWARNING", "demo", kDemoKey, " [Vt2 DEMO mode]", Warning::None},
      {"/-demowarning /demo", "demo", kDemoKey, " [Vt2 DEMO mode]", Warning::None},
      {"/demo /-miniwarning", "demo", kDemoKey, " [Vt2 DEMO mode]", Warning::Demo},
      {"/demo /mini", "mini", kMiniKey, " [Vt2 MINI mode]", Warning::Mini},  // the last one wins
      {"/mini /extreme", "extreme", kExtremeKey, " [Vt2 Extreme mode]", Warning::None},
      {"\"/demo\"", "demo", kDemoKey, " [Vt2 DEMO mode]", Warning::Demo},
      {"demo", "retail", kRetailKey, " [Vt2 Retail mode]", Warning::None},
  };
  for (const EditionCase& c : cases) {
    AppState state;
    // The edition and key are written into the state, while the caption mark, the demo
    // presentation and the warning come back in the outcome for the caller to act on. Nothing is
    // displayed by this call in the test.
    const EditionOutcome outcome = ParseCommandLine(state, QString::fromUtf8(c.text));
    const std::string what = std::string("command line [") + c.text + "]";
    EXPECT_EQ(S(state.gameEdition), c.edition) << what;
    EXPECT_EQ(S(state.commandLine.edition), c.edition) << what;
    EXPECT_EQ(S(state.registryKey), c.key) << what;
    EXPECT_EQ(S(outcome.captionMark), c.mark) << what;
    // Demo presentation depends on the edition alone: with "/demo /-demowarning" the warning is
    // gone but this flag stays true.
    EXPECT_EQ(outcome.demoPresentation, std::string(c.edition) == "demo") << what;
    switch (c.warning) {
      case Warning::None:
        EXPECT_FALSE(outcome.warning.has_value()) << what;
        break;
      case Warning::Mini:
        // Must be an ASSERT, since the next line reads the optional's content, which is not
        // allowed when it is empty. A failure here ends the whole test, so the cases after it are
        // not run.
        ASSERT_TRUE(outcome.warning.has_value()) << what;
        EXPECT_EQ(S(outcome.warning->text), S(MiniWarningText())) << what;
        break;
      case Warning::Demo:
        ASSERT_TRUE(outcome.warning.has_value()) << what;
        EXPECT_EQ(S(outcome.warning->text), S(DemoWarningText())) << what;
        break;
    }
  }
}

// ---- Help text -------------------------------------------------------------------------------

// The window's own arguments outside Windows: taken as the system gave them, never joined and split
// again, so that a file name with a double quote or blanks stays one name.
TEST(ParseCommandLine, ArgumentsAsGivenKeepEveryName) {
  // Names that joined text cannot carry unchanged: quotes in the middle, a blank, and a name that
  // is nothing but one quote.
  const QStringList names{QStringLiteral("say\"hi\".bin"), QStringLiteral("race day.bin"), QStringLiteral("\"")};
  // Stands in for the check of the disk, so the test needs no real files. It matches the exact
  // text, so the parser has to ask about a name just as it was given, before making it absolute.
  auto isFile = [&](const QString& path) { return names.contains(path); };
  AppState state;
  // The list passed here starts with the first real argument, without a program name. The option
  // between the names shows that options and files can be mixed.
  ParseCommandLine(state, QStringList{names[0], QStringLiteral("/demo"), names[1], names[2]}, isFile);
  EXPECT_EQ(state.gameEdition, "demo");
  // Files are stored as absolute paths in the order given. absoluteFilePath() works from the
  // current directory and does not need the file to exist.
  EXPECT_EQ(state.commandLine.files, (QStringList{QFileInfo(names[0]).absoluteFilePath(),
                                                   QFileInfo(names[1]).absoluteFilePath(),
                                                   QFileInfo(names[2]).absoluteFilePath()}));
  // Joined into one text and split again, the names would not come back.
  AppState joined;
  ParseCommandLine(joined, JoinArguments({QStringLiteral("program"), names[0], names[1]}), isFile);
  // By the splitting rules, say"hi".bin read as text falls apart into "sayhi" and ".bin", and
  // isFile knows neither, so both files cannot be found again.
  EXPECT_NE(joined.commandLine.files.size(), 2);
}

// Where the window's arguments come from: outside Windows the list as given, on Windows the raw
// text split as Windows programs split it.
TEST(ArgumentsOf, TheListAsGivenOrTheRawTextOnWindows) {
  // The last argument is a null QString, which must survive as an empty entry; dropping it would
  // change the number of arguments.
  const QStringList given{QStringLiteral("vt2-save-mixer"), QStringLiteral("say\"hi\".bin"), QStringLiteral("race day.bin"),
                          QString()};
  EXPECT_EQ(S(ArgumentsOf(Platform::Wine, given, QStringLiteral("ignored text"))),
            (std::vector<std::string>{"say\"hi\".bin", "race day.bin", ""}));
  // The list form follows the splitter's rule that entry 0 exists, so code that reads the first
  // entry works the same on either path.
  EXPECT_EQ(S(ArgumentsOf(Platform::Wine, {QStringLiteral("vt2-save-mixer")}, QString())), (std::vector<std::string>{""}))
      << "no arguments: one empty entry";
  // On this path the given list is ignored and the raw text decides: a"b"c becomes "ab" and "c"
  // because the closing quote ends the argument.
  EXPECT_EQ(S(ArgumentsOf(Platform::Windows, given, QStringLiteral("/demo \"race day.bin\" a\"b\"c"))),
            (std::vector<std::string>{"/demo", "race day.bin", "ab", "c"}));
  QStringList many{QStringLiteral("p")};
  for (int i = 0; i < 300; ++i) many.append(QStringLiteral("x"));
  // The limit of 256 entries also holds for a list that was never split: 300 arguments after the
  // program name are cut to 256.
  EXPECT_EQ(ArgumentsOf(Platform::Wine, many, QString()).size(), 256);
}

// Rebuilds the help text from the table and compares it line by line, so a new or changed option
// needs its row here and, if the number of lines changes, both counts of 43 below.
TEST(CommandLineHelpText, MatchesTheOptionTableLineByLine) {
  // Option column and description; an empty pair is an empty line, a line without description
  // is written whole.
  const std::pair<const char*, const char*> table[] = {
      {"Command line parameters: (parameters marked with # currently doesn't work)", nullptr},
      {"", nullptr},
      {"/extreme", "work with extreme version of Vt2"},
      {"/mini", "work with mini version of Vt2 (custom)"},
      {"/demo", "work with demo version of Vt2"},
      {"/-miniwarning", "do not show mini version warning message"},
      {"/-demowarning", "do not show demo version warning message"},
      {"#/readonly", "start in read only mode"},
      {"", nullptr},
      {"/tab:<cars OR bonus OR expert>", "show appropriate tab on load (of course only one)"},
      {"", nullptr},
      {"#/regload[1]", "auto load save game data for SGD1 from registry"},
      {"#/regload2", "auto load save game data for SGD2 from registry"},
      {"#[/lf[1]:]<\"path\\file name.ext\">", "load Vt2 save game data file for SGD1"},
      {"#/lf2:<\"path\\file name.ext\">", "load Vt2 save game data file for SGD2"},
      {"#/l[1]:<\"path\">", "set path for load SGD1"},
      {"#/l2:<\"path\">", "set path for load SGD2"},
      {"", nullptr},
      {"/-automix", "turn off auto mix"},
      {"/-keepmixed", "turn off keep mixed data option"},
      {"/allowbig", "turn on allow big values in edit record window"},
      {"", nullptr},
      {"/-sp1; /-sp2; /-sp3; /-sp4", "do not show selected car for appropriate player"},
      {"/c1:#; /c2:#; /c3:#; /c4:#", "set color for each cars selection (# - color value)"},
      {"/-autoinc", "do not increase player number after one is selected"},
      {"/alwayssetcar", "set car for player with first mouse button too"},
      {"/p2; /p3; /p4", "set current player for selection"},
      {"", nullptr},
      {"/-scrlboth", "disable scroll both system message set at once"},
      {"/allownonstdchr", "allow non standard characters in text editor"},
      {"", nullptr},
      {"/expert, /binedit", "start with advanced binary editor"},
      {"/dev", "as above, but with show unknown bits"},
      {"#/hex", "show hex values in binary editor (use /expert)"},
      {"/base:<0 TO 8711>", "set base address for binary editor (use /expert)"},
      {"", nullptr},
      {"/unknown", "show unknown bits (on bonus tab)"},
      {"", nullptr},
      {"/about", "show about form"},
      {"/asciihelp", "show ASCII Table Help"},
      {"/help, /hlp, /h, /?", "show command line parameters list (this window)"},
      {"", nullptr},
      {"/htmhelp", "show general help file (html)"},
  };
  const QString text = CommandLineHelpText();
  EXPECT_FALSE(text.endsWith(u'\n')) << "no line break after the last line";
  // Finds a line feed with some other character than a carriage return before it, or a carriage
  // return with something other than a line feed after it. Splitting at CR LF below relies on
  // this: a lone line feed would stay hidden inside a line.
  EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("[^\r]\n|\r[^\n]"))))
      << "every line break is CR LF";
  const QStringList lines = text.split(QStringLiteral("\r\n"));
  // An ASSERT, because the loop indexes both the lines and the table up to 42 and a shorter text
  // would be read past its end.
  ASSERT_EQ(lines.size(), 43);
  for (int i = 0; i < 43; ++i) {
    const auto& [option, description] = table[i];
    std::string expected = option;
    if (description != nullptr) {
      // Pads the option with blanks to 33 characters. resize() would also cut a longer option, so
      // the option column has to stay below 33 for a blank to remain in front of the description.
      expected.resize(33, ' ');  // descriptions start in column 34
      expected += description;
    }
    EXPECT_EQ(S(lines[i]), expected) << "help line " << i + 1;
  }
  // The longest option column leaves exactly one blank before its description.
  EXPECT_EQ(S(lines[13]), "#[/lf[1]:]<\"path\\file name.ext\"> load Vt2 save game data file for SGD1");
  EXPECT_EQ(S(kCommandLineHelpCaption), "Vt2 Save Mixer Command Line Parameters");
}

}  // namespace
}  // namespace vt2
