#include "app/CommandLine.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "app/AppState.h"

#ifdef _WIN32
#include "storage/WindowsCalls.h"
#endif

namespace vt2 {

QStringList SplitCommandLine(const QString& text) {
  QStringList entries{QString()};
  bool open = true;    // the current entry takes more characters
  bool quoted = false;
  // Starts a new entry; false once the list is full, which ends the split.
  auto startEntry = [&]() {
    if (entries.size() >= kMaxCommandLineEntries) return false;
    entries.append(QString());
    open = true;
    return true;
  };
  for (const QChar c : text) {
    if (c == u'"') {
      quoted = !quoted;
      if (quoted) {
        if (!open && !startEntry()) break;
      } else {
        open = false;
      }
      continue;
    }
    if (quoted) {
      entries.last().append(c == u'\t' ? QChar(u' ') : c);
      continue;
    }
    if (c == u' ' || c == u'\t') {
      open = false;
      continue;
    }
    if (!open && !startEntry()) break;
    entries.last().append(c);
  }
  return entries;
}

#ifdef _WIN32
QString JoinArguments(const QStringList& /*programArguments*/) {
  // The raw text, so that quoting works exactly as typed.
  return QString::fromStdWString(RawCommandLineArguments());
}
#else
QString JoinArguments(const QStringList& programArguments) {
  // The shell has already split the line; put it back together so that SplitCommandLine sees
  // the same arguments. An argument with a blank or a tab (or an empty one) is quoted again.
  QStringList parts;
  for (qsizetype i = 1; i < programArguments.size(); ++i) {
    const QString& argument = programArguments[i];
    if (argument.isEmpty() || argument.contains(u' ') || argument.contains(u'\t')) {
      parts.append(u'"' + argument + u'"');
    } else {
      parts.append(argument);
    }
  }
  return parts.join(u' ');
}
#endif

QString ProcessCommandLineText() { return JoinArguments(QCoreApplication::arguments()); }

namespace {

int HexDigit(QChar c) {
  const char16_t u = c.unicode();
  if (u >= u'0' && u <= u'9') return u - u'0';
  if (u >= u'a' && u <= u'f') return u - u'a' + 10;
  if (u >= u'A' && u <= u'F') return u - u'A' + 10;
  return -1;
}

bool IsDecimalDigit(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }

}  // namespace

double NumericValue(const QString& text) {
  qsizetype i = 0;
  const qsizetype n = text.size();
  while (i < n && (text[i] == u' ' || text[i] == u'\t')) ++i;

  if (i + 1 < n && text[i] == u'&' && (text[i + 1] == u'h' || text[i + 1] == u'H')) {
    i += 2;
    std::uint64_t value = 0;
    int digits = 0;
    for (; i < n && HexDigit(text[i]) >= 0; ++i, ++digits) {
      // Keep the low 64 bits; such long numbers are out of every range the program tests.
      value = (value << 4) | static_cast<std::uint64_t>(HexDigit(text[i]));
    }
    if (digits <= 4) return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
    if (digits <= 8) return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    return static_cast<double>(value);
  }

  // Decimal: [sign] digits [. digits], read up to the first character that does not fit.
  std::string literal;
  if (i < n && (text[i] == u'-' || text[i] == u'+')) {
    if (text[i] == u'-') literal.push_back('-');
    ++i;
  }
  bool anyDigit = false;
  for (; i < n && IsDecimalDigit(text[i]); ++i) {
    literal.push_back(static_cast<char>(text[i].unicode()));
    anyDigit = true;
  }
  if (i < n && text[i] == u'.') {
    literal.push_back('.');
    for (++i; i < n && IsDecimalDigit(text[i]); ++i) {
      literal.push_back(static_cast<char>(text[i].unicode()));
      anyDigit = true;
    }
  }
  if (!anyDigit) return 0.0;
  // from_chars is independent of the C locale, which QCoreApplication sets from the environment.
  const char* first = literal.data();
  const char* last = literal.data() + literal.size();
  const bool negative = *first == '-';
  if (negative) ++first;
  double value = 0.0;
  const auto result = std::from_chars(first, last, value, std::chars_format::fixed);
  if (result.ec == std::errc::result_out_of_range) value = std::numeric_limits<double>::infinity();
  return negative ? -value : value;
}

QString BaseByteText(double value) {
  if (value == 0.0) return QStringLiteral("0");  // also turns -0 into "0"
  return QString::number(value, 'g', 15);
}

namespace {

using OptionEffect = void (*)(CommandLineOptions&);

struct OptionRow {
  const char16_t* name;  // lower case, the whole argument
  OptionEffect apply;
};

// Options that need no value, compared with the argument in lower case.
const OptionRow kOptions[] = {
    {u"/extreme", [](CommandLineOptions& o) { o.edition = kEditionExtreme; }},
    {u"/mini", [](CommandLineOptions& o) { o.edition = kEditionMini; }},
    {u"/demo", [](CommandLineOptions& o) { o.edition = kEditionDemo; }},
    {u"/-demowarning", [](CommandLineOptions& o) { o.demoWarning = false; }},
    {u"/-miniwarning", [](CommandLineOptions& o) { o.miniWarning = false; }},
    {u"/-automix", [](CommandLineOptions& o) { o.autoMix = false; }},
    {u"/-keepmixed", [](CommandLineOptions& o) { o.keepMixedData = false; }},
    {u"/allowbig", [](CommandLineOptions& o) { o.allowBig = true; }},
    {u"/allownonstdchr", [](CommandLineOptions& o) { o.allowNonStdChr = true; }},
    {u"/tab:cars", [](CommandLineOptions& o) { o.selectTypeTab = kTypeTabCars; }},
    {u"/tab:bonus", [](CommandLineOptions& o) { o.selectTypeTab = kTypeTabBonus; }},
    {u"/tab:expert",
     [](CommandLineOptions& o) {
       o.expertVisible = true;
       o.selectTypeTab = kTypeTabExpert;
     }},
    {u"/expert", [](CommandLineOptions& o) { o.expertVisible = true; }},
    {u"/dev",
     [](CommandLineOptions& o) {
       o.expertVisible = true;
       o.showUnknownBits = true;
     }},
    {u"/unknown", [](CommandLineOptions& o) { o.showUnknownBits = true; }},
    // The binary editor has no hexadecimal mode; the option is accepted and does nothing.
    {u"/hex", [](CommandLineOptions&) {}},
    {u"/-sp1", [](CommandLineOptions& o) { o.showPlayer[0] = false; }},
    {u"/-sp2", [](CommandLineOptions& o) { o.showPlayer[1] = false; }},
    {u"/-sp3", [](CommandLineOptions& o) { o.showPlayer[2] = false; }},
    {u"/-sp4", [](CommandLineOptions& o) { o.showPlayer[3] = false; }},
    {u"/-autoinc", [](CommandLineOptions& o) { o.autoIncreasePlayer = false; }},
    {u"/alwayssetcar", [](CommandLineOptions& o) { o.alsoSetCar = true; }},
    {u"/p2", [](CommandLineOptions& o) { o.selectedPlayer = 1; }},
    {u"/p3", [](CommandLineOptions& o) { o.selectedPlayer = 2; }},
    {u"/p4", [](CommandLineOptions& o) { o.selectedPlayer = 3; }},
    {u"/-scrlboth", [](CommandLineOptions& o) { o.scrollBoth = false; }},
    {u"/about", [](CommandLineOptions& o) { o.openWindows.append(StartWindow::About); }},
    {u"/htmhelp", [](CommandLineOptions& o) { o.openWindows.append(StartWindow::HtmHelp); }},
    {u"/asciihelp", [](CommandLineOptions& o) { o.openWindows.append(StartWindow::AsciiHelp); }},
    {u"/help", [](CommandLineOptions& o) { o.openWindows.append(StartWindow::CommandLineHelp); }},
};

constexpr qsizetype kMaxBaseOptionLength = 11;    // "/base:" and at most five characters
constexpr qsizetype kMaxColourOptionLength = 13;  // "/c1:" and at most nine characters

// Applies an option; false when the argument is none.
bool ApplyOption(CommandLineOptions& options, QString argument) {
  // Aliases, matched exactly as typed: "/BINEDIT" is no alias and matches nothing below.
  if (argument == u"/binedit") {
    argument = QStringLiteral("/expert");
  } else if (argument == u"/h" || argument == u"/hlp" || argument == u"/?") {
    argument = QStringLiteral("/help");
  }
  const QString lower = argument.toLower();
  for (const OptionRow& row : kOptions) {
    if (lower == QStringView(row.name)) {
      row.apply(options);
      return true;
    }
  }
  if (lower.startsWith(u"/base:") && lower.size() <= kMaxBaseOptionLength) {
    options.baseByte = NumericValue(lower.mid(6));
    return true;
  }
  if (lower.size() >= 4 && lower.size() <= kMaxColourOptionLength && lower[1] == u'c' &&
      lower[2] >= u'1' && lower[2] <= u'4' && lower[3] == u':') {
    // A colour out of range is passed over, but the argument is the option all the same.
    const double rounded = std::round(NumericValue(lower.mid(4)));
    if (rounded >= 0.0 && rounded <= kMaxCommandLineColour) {
      options.playerColours[lower[2].unicode() - u'1'] = static_cast<std::uint32_t>(rounded);
    }
    return true;
  }
  return false;
}

}  // namespace

bool NamesRegularFile(const QString& path) {
  // A zero character would cut the name short and name another file.
  return !path.isEmpty() && !path.contains(QChar(0)) && QFileInfo(path).isFile();
}

EditionOutcome ParseCommandLine(AppState& state, const QString& text, const PathCheck& namesFile) {
  return ParseCommandLine(state, SplitCommandLine(text), namesFile);
}

QStringList ArgumentsOf(Platform platform, const QStringList& programArguments, const QString& rawText) {
  if (platform == Platform::Windows) return SplitCommandLine(rawText);
  QStringList arguments = programArguments.mid(1, kMaxCommandLineEntries);
  if (arguments.isEmpty()) arguments.append(QString());
  return arguments;
}

QStringList ProcessArguments() {
  const QStringList programArguments = QCoreApplication::arguments();
  return ArgumentsOf(kHostPlatform, programArguments,
                     kHostPlatform == Platform::Windows ? ProcessCommandLineText() : QString());
}

EditionOutcome ParseCommandLine(AppState& state, const QStringList& entries, const PathCheck& namesFile) {
  CommandLineOptions options;
  options.edition = state.gameEdition;
  for (const QString& entry : entries.mid(0, kMaxCommandLineEntries)) {
    if (entry.startsWith(u'/') && ApplyOption(options, entry)) continue;
    // Not an option: a file to open if there is one of that name (on most systems a full path
    // begins with "/" too); anything else is passed over.
    if (namesFile(entry)) options.files.append(QFileInfo(entry).absoluteFilePath());
  }

  state.gameEdition = options.edition;
  if (options.allowBig) state.allowBig = true;
  if (options.allowNonStdChr) state.allowNonStdChr = true;
  for (std::size_t p = 0; p < options.playerColours.size(); ++p) {
    if (options.playerColours[p]) state.playerColours[p] = *options.playerColours[p];
  }
  state.commandLine = std::move(options);
  return ApplyEdition(state);
}

namespace {

// One line of the help text: the option column (empty for a line without description) and
// the description; a line with neither is an empty line.
struct HelpLine {
  const char* option;
  const char* description;
};

constexpr int kHelpOptionColumn = 33;

const HelpLine kHelpLines[] = {
    {"Command line parameters: (parameters marked with # currently doesn't work)", nullptr},
    {nullptr, nullptr},
    {"/extreme", "work with extreme version of Vt2"},
    {"/mini", "work with mini version of Vt2 (custom)"},
    {"/demo", "work with demo version of Vt2"},
    {"/-miniwarning", "do not show mini version warning message"},
    {"/-demowarning", "do not show demo version warning message"},
    {"#/readonly", "start in read only mode"},
    {nullptr, nullptr},
    {"/tab:<cars OR bonus OR expert>", "show appropriate tab on load (of course only one)"},
    {nullptr, nullptr},
    {"#/regload[1]", "auto load save game data for SGD1 from registry"},
    {"#/regload2", "auto load save game data for SGD2 from registry"},
    {"#[/lf[1]:]<\"path\\file name.ext\">", "load Vt2 save game data file for SGD1"},
    {"#/lf2:<\"path\\file name.ext\">", "load Vt2 save game data file for SGD2"},
    {"#/l[1]:<\"path\">", "set path for load SGD1"},
    {"#/l2:<\"path\">", "set path for load SGD2"},
    {nullptr, nullptr},
    {"/-automix", "turn off auto mix"},
    {"/-keepmixed", "turn off keep mixed data option"},
    {"/allowbig", "turn on allow big values in edit record window"},
    {nullptr, nullptr},
    {"/-sp1; /-sp2; /-sp3; /-sp4", "do not show selected car for appropriate player"},
    {"/c1:#; /c2:#; /c3:#; /c4:#", "set color for each cars selection (# - color value)"},
    {"/-autoinc", "do not increase player number after one is selected"},
    {"/alwayssetcar", "set car for player with first mouse button too"},
    {"/p2; /p3; /p4", "set current player for selection"},
    {nullptr, nullptr},
    {"/-scrlboth", "disable scroll both system message set at once"},
    {"/allownonstdchr", "allow non standard characters in text editor"},
    {nullptr, nullptr},
    {"/expert, /binedit", "start with advanced binary editor"},
    {"/dev", "as above, but with show unknown bits"},
    {"#/hex", "show hex values in binary editor (use /expert)"},
    {"/base:<0 TO 8711>", "set base address for binary editor (use /expert)"},
    {nullptr, nullptr},
    {"/unknown", "show unknown bits (on bonus tab)"},
    {nullptr, nullptr},
    {"/about", "show about form"},
    {"/asciihelp", "show ASCII Table Help"},
    {"/help, /hlp, /h, /?", "show command line parameters list (this window)"},
    {nullptr, nullptr},
    {"/htmhelp", "show general help file (html)"},
};

}  // namespace

QString CommandLineHelpText() {
  QStringList lines;
  for (const HelpLine& line : kHelpLines) {
    QString text = QString::fromLatin1(line.option ? line.option : "");
    if (line.description) {
      text = text.leftJustified(kHelpOptionColumn, u' ') + QString::fromLatin1(line.description);
    }
    lines.append(text);
  }
  return lines.join(QStringLiteral("\r\n"));
}

}  // namespace vt2
