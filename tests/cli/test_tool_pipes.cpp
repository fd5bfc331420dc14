// vt2-save-tool in pipes: "-" for standard input and output.
#ifndef _WIN32
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cstdlib>

#include "ToolTestSupport.h"

namespace vt2::test {
namespace {

// Checks that the tool reads standard input and writes standard output where "-" stands for a
// file, and how it fails when either cannot be used. RunPipe joins two runs and RunWithInput feeds
// bytes to one; both work in the scratch folder with the fixture's environment, so their results
// can be compared with runs that use files. Several tests do just that, doing the same work both
// ways. The later ones need POSIX means, such as a pseudo-terminal, fork, an endless shell pipe or
// /dev/full, and are skipped on Windows.
const QString kTool = QStringLiteral(VT2_TOOL_PATH);

class ToolPipes : public ToolTest {
 protected:
  // Whatever a test does, no file named "-" appears where the tool runs.
  void TearDown() override { EXPECT_FALSE(Exists("-")) << "a file named \"-\" was written"; }

  // Runs `first | second` in the scratch folder: the second run's result and the first's stderr.
  ToolResult RunPipe(const QStringList& first, const QStringList& second, QString* firstErr = nullptr) {
    QProcess writer;
    QProcess reader;
    for (QProcess* p : {&writer, &reader}) {
      p->setProgram(kTool);
      p->setWorkingDirectory(m_dir.path());
      p->setProcessEnvironment(m_env);
    }
    writer.setArguments(first);
    reader.setArguments(second);
    // Has to be set before the processes start. From then on the writer's output goes to the
    // reader and cannot be read here.
    writer.setStandardOutputProcess(&reader);
    writer.start();
    reader.start();
    ToolResult result;
    // Each wait has its own limit of 120 seconds, so a pipe whose two ends wait for each other
    // becomes a failure and not a hang.
    if (!writer.waitForFinished(120000) || !reader.waitForFinished(120000)) {
      ADD_FAILURE() << "a run of the pipe did not end";
      return result;
    }
    // The text after << is evaluated only when the check fails, so on success standard error is
    // still unread for firstErr.
    EXPECT_EQ(writer.exitCode(), 0) << writer.readAllStandardError().toStdString();
    if (firstErr) *firstErr = QString::fromUtf8(writer.readAllStandardError());
    result.exitCode = reader.exitCode();
    result.out = QString::fromUtf8(reader.readAllStandardOutput());
    result.err = QString::fromUtf8(reader.readAllStandardError());
    return result;
  }

  // Runs the tool with `input` as its standard input, through a pipe.
  ToolResult RunWithInput(const QStringList& arguments, const QByteArray& input, QByteArray* rawOut = nullptr) {
    QProcess process;
    process.setProgram(kTool);
    process.setArguments(arguments);
    process.setWorkingDirectory(m_dir.path());
    process.setProcessEnvironment(m_env);
    process.start();
    process.write(input);
    // Closes the pipe once the queued bytes are written, which is how the tool learns that its
    // input has ended. Without it a tool that reads to the end would wait until the time limit.
    process.closeWriteChannel();
    ToolResult result;
    if (!process.waitForFinished(120000)) {
      ADD_FAILURE() << "the tool did not end";
      return result;
    }
    result.exitCode = process.exitCode();
    const QByteArray out = process.readAllStandardOutput();
    // Keeps the bytes as they came. The copy in result.out is decoded as UTF-8, which a raw block
    // or UTF-16 text does not survive.
    if (rawOut) *rawOut = out;
    result.out = QString::fromUtf8(out);
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
  }

  // Writes a.bin, b.bin and their mix as files and returns the mixed block for comparison. The
  // times on track 3 alternate, Anna with 10, 12, 14, 16, 18 and Ben with 11, 13, 15, 17, 19, so
  // the best five are 10 to 14 and come from both saves.
  Bytes TwoDriversMix() {
    Bytes one = PatternBlock(kSaveGameSize, 1);
    Bytes two = PatternBlock(kSaveGameSize, 2);
    for (int e = 0; e < 5; ++e) {
      PutRecord(one, 3, e, 1, 10 + e * 2, 0, "Anna");
      PutRecord(two, 3, e, 1, 11 + e * 2, 0, "Ben");
    }
    Write("a.bin", one);
    Write("b.bin", two);
    EXPECT_EQ(Run({"mix", "a.bin", "b.bin", "-o", "mixed.bin"}).exitCode, 0);
    return ToVector(Read("mixed.bin"));
  }
};

TEST_F(ToolPipes, MixToRecords) {
  TwoDriversMix();
  const ToolResult direct = Run({"records", "mixed.bin"});
  ASSERT_EQ(direct.exitCode, 0) << direct;
  QString mixErr;
  const ToolResult piped = RunPipe({"mix", "a.bin", "b.bin", "-o", "-"}, {"records", "-"}, &mixErr);
  ASSERT_EQ(piped.exitCode, 0) << piped;
  // Equal text also shows that the listing does not depend on where its input came from.
  EXPECT_EQ(piped.out, direct.out);
  EXPECT_EQ(mixErr, "");
  // The binary form through the pipe, and read back by what it holds.
  EXPECT_EQ(RunPipe({"mix", "a.bin", "b.bin", "-o", "-", "--binary"}, {"records", "-"}).out, direct.out);
}

TEST_F(ToolPipes, StandardOutputHoldsTheDataAlone) {
  const Bytes mixed = TwoDriversMix();
  QByteArray raw;
  ToolResult r = RunWithInput({"convert", "mixed.bin", "-o", "-"}, {}, &raw);
  ASSERT_EQ(r.exitCode, 0) << r;
  // The whole output is compared, so a stray message on standard output would fail here as well.
  // "-" has no file ending to choose a form by, and registry text is what comes out unless
  // --binary is given.
  EXPECT_EQ(raw.toStdString(), WriteRegText(mixed, kRetailKey, kSaveGameValueName)) << "REGEDIT4 text, as a .reg file";
  r = RunWithInput({"convert", "mixed.bin", "-o", "-", "--binary"}, {}, &raw);
  ASSERT_EQ(r.exitCode, 0) << r;
  EXPECT_TRUE(ToVector(raw) == mixed) << "the raw block with --binary";

  // The car check's answer is a word, not data: with -o - it goes to stderr.
  Bytes faulty(kSaveGameSize, 0);
  Write("faulty.bin", faulty);
  r = RunWithInput({"cars", "faulty.bin", "--fix", "-o", "-"}, {}, &raw);
  ASSERT_EQ(r.exitCode, 0) << r;
  // A report on standard output would mix with the registry text and spoil it for the next program
  // in a pipe.
  EXPECT_TRUE(raw.startsWith("REGEDIT4\r\n")) << raw.left(200).toStdString();
  EXPECT_NE(r.err, "") << "the repair is reported on stderr";

  r = RunWithInput({"texts", "export", "-", "-o", "-"}, ToBytes(PatternBlock(kOptionsSize, 5)), &raw);
  ASSERT_EQ(r.exitCode, 0) << r;
  // Relies on PatternBlock giving the same bytes for the same arguments, since the piped run above
  // got its own copy.
  Write("options.bin", PatternBlock(kOptionsSize, 5));
  ASSERT_EQ(Run({"texts", "export", "options.bin", "-o", "lines.txt"}).exitCode, 0);
  EXPECT_EQ(raw, Read("lines.txt")) << "the text lines file on stdout";
}

TEST_F(ToolPipes, StandardInputIsReadByWhatItHolds) {
  const Bytes block = PatternBlock(kSaveGameSize, 8);
  Write("block.bin", block);
  const QByteArray reg = QByteArray::fromStdString(WriteRegText(block, kRetailKey, kSaveGameValueName));
  // FF FE is the byte order mark of little-endian UTF-16.
  QByteArray utf16("\xFF\xFE", 2);
  // A zero byte after each character turns ASCII text into little-endian UTF-16.
  for (char c : reg) utf16.append(c).append('\0');
  const QString expected = Run({"records", "block.bin"}).out;
  // Without an option the content decides between registry text and block. The 8740-byte form is
  // the 8724-byte block with 16 bytes in front, filled with a letter here because the records do
  // not depend on them. --reg and --binary overrule the content. The messages name no file, while
  // those for a named input begin with its name.
  struct Case {
    const char* why;
    QByteArray input;
    QStringList options;
    int exitCode;
    QString err;
  } cases[] = {
      {"the block", ToBytes(block), {}, 0, ""},
      {"8-bit registry text", reg, {}, 0, ""},
      {"UTF-16 registry text", utf16, {}, 0, ""},
      {"the 8740-byte form", QByteArray(16, 'h') + ToBytes(block), {}, 0, ""},
      {"--reg forces the text reader on a block", ToBytes(block), {"--reg"}, 1, "ERROR: Vt2 save game data NOT Found!\n"},
      {"--binary forces the block reader on text", reg, {"--binary"}, 1,
       "ERROR: Wrong file size!\n(is over 8740, should be 8724 or 8740 or 8736 bytes)\n"},
      {"a short input is no block", QByteArray(100, 'x'), {"--binary"}, 1,
       "ERROR: Wrong file size!\n(is 100, should be 8724 or 8740 or 8736 bytes)\n"},
      {"nothing at all", QByteArray(), {}, 1, "ERROR: Selected file is empty!\n"},
  };
  for (const Case& c : cases) {
    const ToolResult r = RunWithInput(QStringList{"records", "-"} + c.options, c.input);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.why << "\n" << r;
    EXPECT_EQ(r.err, c.err) << c.why;
    // Each accepted input holds the same block, so the listing must be that of block.bin.
    if (c.exitCode == 0) {
      EXPECT_EQ(r.out, expected) << c.why;
    }
  }
}

TEST_F(ToolPipes, EveryInputArgumentTakesStandardInput) {
  const Bytes mixed = TwoDriversMix();
  const Bytes options = PatternBlock(kOptionsSize, 6);
  Write("options.bin", options);
  ASSERT_EQ(Run({"texts", "export", "options.bin", "-o", "lines.txt"}).exitCode, 0);

  // --base from standard input.
  ToolResult r = RunWithInput({"mix", "b.bin", "--base", "-", "-o", "rebased.bin"}, Read("a.bin"));
  ASSERT_EQ(r.exitCode, 0) << r;
  // The same command with a file name in place of "-": the source of the bytes is the one
  // difference, so the outputs must be equal.
  ASSERT_EQ(Run({"mix", "b.bin", "--base", "a.bin", "-o", "direct.bin"}).exitCode, 0);
  EXPECT_EQ(Read("rebased.bin"), Read("direct.bin"));
  // The text lines file of "texts import".
  r = RunWithInput({"texts", "import", "options.bin", "-", "-o", "imported.bin"}, Read("lines.txt"));
  ASSERT_EQ(r.exitCode, 0) << r;
  // Overwrites direct.bin, so the comparison for --base has to be finished before this run.
  ASSERT_EQ(Run({"texts", "import", "options.bin", "lines.txt", "-o", "direct.bin"}).exitCode, 0);
  EXPECT_EQ(Read("imported.bin"), Read("direct.bin"));
  // The options block of "convert --options".
  r = RunWithInput({"convert", "-", "--options", "-o", "options.reg"}, ToBytes(options));
  ASSERT_EQ(r.exitCode, 0) << r;
  EXPECT_EQ(Read("options.reg").toStdString(), WriteRegText(options, kRetailKey, kOptionsValueName));
}

TEST_F(ToolPipes, RegistryLoadThroughAPipe) {
#ifdef _WIN32
  GTEST_SKIP() << "not on Windows: the stand-in wine is a shell script; Windows runs reg.exe (scripts/test-windows.sh checks the tool through it)";
#else
  UseFakeWine();
  const Bytes block = PatternBlock(kSaveGameSize, 30);
  Write("block.bin", block);
  // registry save -: the block from standard input.
  ToolResult r = RunWithInput({"registry", "save", "-", "--save", "--yes"}, ToBytes(block));
  ASSERT_EQ(r.exitCode, 0) << r;
  // Depends on the save just made: the value loaded here is the one that run stored. The convert
  // at the end turns the registry text back into a block that can be compared.
  r = RunPipe({"registry", "load", "--save", "-o", "-"}, {"convert", "-", "-o", "back.bin"});
  ASSERT_EQ(r.exitCode, 0) << r;
  EXPECT_TRUE(ToVector(Read("back.bin")) == block);
  // The backup on standard output holds the value the key held.
  QByteArray raw;
  // The key already holds this block, so the backup must contain it even though the same block is
  // written again.
  r = RunWithInput({"registry", "save", "block.bin", "--save", "--yes", "--backup", "-"}, {}, &raw);
  ASSERT_EQ(r.exitCode, 0) << r;
  EXPECT_TRUE(raw.startsWith("\xFF\xFE")) << "the copy in the export's own UTF-16";
  // The backup is fed back without an option, which shows that the tool can read its own copy.
  r = RunWithInput({"convert", "-", "-o", "copy.bin"}, raw);
  ASSERT_EQ(r.exitCode, 0) << r;
  EXPECT_TRUE(ToVector(Read("copy.bin")) == block);
#endif
}

TEST_F(ToolPipes, StandardInputTwiceIsAUsageError) {
  // Standard input can be read once, so a second "-" would find nothing left. The three lists
  // cover two saves, a save and the base, and the two inputs of texts import. This test does not
  // create a.bin; a missing file would give status 1, so status 2 shows that the arguments are
  // refused first.
  for (const QStringList& args : {QStringList{"mix", "-", "-", "-o", "x.bin"}, QStringList{"mix", "a.bin", "-", "--base", "-", "-o", "x.bin"},
                                  QStringList{"texts", "import", "-", "-", "-o", "x.bin"}}) {
    const ToolResult r = Run(args);
    EXPECT_EQ(r.exitCode, 2) << r;
    EXPECT_TRUE(r.err.startsWith("vt2-save-tool: standard input (\"-\") given more than once\n")) << r;
    EXPECT_FALSE(Exists("x.bin"));
  }
  // The report goes to standard output as well, so it and the mixed save would end up in one
  // stream.
  const ToolResult r = Run({"mix", "a.bin", "b.bin", "--report", "-o", "-"});
  EXPECT_EQ(r.exitCode, 2) << r;
}

// A pseudo-terminal as standard output: binary data is refused; text is fine.
TEST_F(ToolPipes, BinaryToATerminalIsRefused) {
#ifdef _WIN32
  GTEST_SKIP() << "not on Windows: a terminal is made with forkpty, which Windows lacks";
#else
  Write("block.bin", PatternBlock(kSaveGameSize, 3));
  // forkpty makes a pseudo-terminal the child's standard input, output and error, so the tool
  // finds a terminal where QProcess would give it a pipe. Both of its outputs arrive mixed in
  // shown. The result is the exit status, or -1 if the child did not exit normally.
  auto runOnTerminal = [&](const std::vector<std::string>& args, std::string& shown) {
    int terminal = -1;
    const pid_t child = ::forkpty(&terminal, nullptr, nullptr, nullptr);
    // The child has to leave through execv or _exit; otherwise a second copy of the test program
    // would go on running the tests. Status 99 means that the folder could not be entered, 98 that
    // the tool could not be started.
    if (child == 0) {
      if (::chdir(m_dir.path().toLocal8Bit().constData()) != 0) ::_exit(99);
      // The pointers refer to the strings in args, which live until execv replaces the process.
      // execv needs the null pointer at the end of the list.
      std::vector<char*> argv{const_cast<char*>(VT2_TOOL_PATH)};
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      ::execv(VT2_TOOL_PATH, argv.data());
      ::_exit(98);
    }
    char buffer[4096];
    // On Linux, reading from the terminal fails once the child has closed it, instead of returning
    // 0; n > 0 ends the loop either way. Reading before waitpid also keeps the child from blocking
    // on a full terminal buffer.
    for (ssize_t n; (n = ::read(terminal, buffer, sizeof buffer)) > 0;) shown.append(buffer, static_cast<std::size_t>(n));
    ::close(terminal);
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  std::string shown;
  EXPECT_EQ(runOnTerminal({"convert", "block.bin", "-o", "-", "--binary"}, shown), 2) << shown;
  EXPECT_NE(shown.find("binary data is not written to a terminal"), std::string::npos) << shown;
  // The raw block is 8724 bytes, so fewer than 400 leave room for the message but not for the
  // data.
  EXPECT_LT(shown.size(), 400u) << "no block on the screen";
  // The lambda appends to shown, so the first run's text has to go before the second is judged.
  shown.clear();
  EXPECT_EQ(runOnTerminal({"convert", "block.bin", "-o", "-"}, shown), 0) << shown;
  // rfind with position 0 can match at the start alone, so this tests how the text begins.
  EXPECT_EQ(shown.rfind("REGEDIT4", 0), 0u) << "REGEDIT4 text may go to a terminal";
#endif
}

// A large junk input on standard input is read in bounded memory, to its end.
TEST_F(ToolPipes, LargeJunkOnStandardInputStaysBounded) {
#ifdef _WIN32
  GTEST_SKIP() << "not on Windows: the memory bound is measured with fork and wait4, which Windows lacks";
#else
  // 200 shifted left by 20 is 209715200 bytes, or 200 MiB.
  constexpr long kJunkBytes = 200L << 20;
  // head stops after the given count and thereby ends yes. The status of a shell pipeline is that
  // of its last command, here the tool.
  const QString script = QStringLiteral("yes 'junk,junk,junk,junk' | head -c %1 | '%2' records -").arg(kJunkBytes).arg(kTool);
  // Uses fork directly because wait4 below returns the resource usage together with the exit
  // status.
  const pid_t child = ::fork();
  if (child == 0) {
    ::execl("/bin/sh", "sh", "-c", script.toLocal8Bit().constData(), static_cast<char*>(nullptr));
    ::_exit(98);
  }
  int status = 0;
  rusage usage{};
  ASSERT_EQ(::wait4(child, &status, 0, &usage), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1) << "junk holds no save game";
  // The usage covers the shell and the processes it waited for, and ru_maxrss is the largest of
  // them, not their sum. The limit of 153600 KiB is 150 MiB, less than the input, so a tool that
  // kept it all in memory would fail.
  EXPECT_LT(usage.ru_maxrss, 150L * 1024) << "peak memory in KiB while 200 MiB went through";
#endif
}

// Standard input that never ends is read no further than the largest input any reader takes.
TEST_F(ToolPipes, EndlessStandardInputIsTooBig) {
#ifdef _WIN32
  GTEST_SKIP() << "not on Windows: the endless input comes from a POSIX shell's yes";
#else
  for (const char* command : {"records -", "convert - -o x.reg", "standings -"}) {
    QProcess shell;
    shell.setWorkingDirectory(m_dir.path());
    shell.setProcessEnvironment(m_env);
    // yes does not stop by itself; it ends when the tool exits and the pipe breaks. The shell
    // finishing in time therefore shows that the tool stopped reading.
    shell.start("/bin/sh", {"-c", QStringLiteral("yes | '%1' %2").arg(kTool, QLatin1String(command))});
    ASSERT_TRUE(shell.waitForFinished(60000)) << command << ": still reading";
    EXPECT_EQ(shell.exitCode(), 1) << command;
    // 16777216 bytes are 16 MiB. The message gives the limit, because the real size of an endless
    // input cannot be known.
    EXPECT_EQ(QString::fromUtf8(shell.readAllStandardError()), "ERROR: This file is too big!\n(size is over 16777216)\n")
        << command;
    EXPECT_FALSE(Exists("x.reg"));
  }
#endif
}

// A full or closed standard output is a failure with a message, never exit status 0.
TEST_F(ToolPipes, OutputThatCannotBeWrittenFails) {
#ifdef _WIN32
  GTEST_SKIP() << "not on Windows: there is no /dev/full, and the closed output needs a POSIX shell";
#else
  Bytes save = PatternBlock(kSaveGameSize, 7);
  PutRecord(save, 3, 0, 1, 10, 0, "Anna");
  Write("a.bin", save);
  Write("b.bin", PatternBlock(kSaveGameSize, 8));
  QDir().mkpath(Path("home/.wine"));
  Write("home/.wine/system.reg", QByteArray("WINE REGISTRY Version 2\n"));  // a prefix to list
  // Covers listings, a report, converted data and the version line. Each command needs something
  // to print, since without output no write could fail; that is why a prefix was made for registry
  // prefixes.
  const QList<QStringList> commands{{"records", "a.bin"},      {"standings", "a.bin"},
                                    {"mix", "a.bin", "b.bin", "--report"}, {"registry", "prefixes"},
                                    {"convert", "a.bin", "-o", "-"},       {"--version"}};
  for (const QStringList& arguments : commands) {
    QProcess full;
    full.setProgram(kTool);
    full.setArguments(arguments);
    full.setWorkingDirectory(m_dir.path());
    full.setProcessEnvironment(m_env);
    // /dev/full can be opened, but each write to it fails as if the disk were full, so the error
    // appears when the output is written or flushed.
    full.setStandardOutputFile(QStringLiteral("/dev/full"));
    full.start();
    ASSERT_TRUE(full.waitForFinished(60000));
    EXPECT_EQ(full.exitCode(), 1) << arguments.join(' ').toStdString() << " into /dev/full";
    EXPECT_EQ(QString::fromUtf8(full.readAllStandardError()), "ERROR: Cannot write to standard output!\n")
        << arguments.join(' ').toStdString();

    QProcess closed;
    closed.setWorkingDirectory(m_dir.path());
    closed.setProcessEnvironment(m_env);
    // >&- closes standard output before the tool starts. The tool is $0 and its arguments are $@,
    // so the shell passes them on without splitting them.
    closed.start("/bin/sh", QStringList{"-c", "\"$0\" \"$@\" >&-", kTool} + arguments);
    ASSERT_TRUE(closed.waitForFinished(60000));
    EXPECT_EQ(closed.exitCode(), 1) << arguments.join(' ').toStdString() << " with standard output closed";
  }
#endif
}

}  // namespace
}  // namespace vt2::test
