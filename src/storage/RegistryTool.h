#pragma once
// The registry tool: the program never opens the registry itself, it has the system's registry
// console tool `reg` export the game's key into a text file and import such a file:
//
//   Windows:  reg export <key> <file> /reg:32 /y          reg import <file> /reg:32
//   others:   wine reg export <key> <file> /reg:32 /y     wine reg import <file> /reg:32
//
// so that Windows differs from the road tested here only in the program's name. (`regedit` asks
// Windows for elevation and cannot be started by an ordinary process under User Account Control.)
// /reg:32 reaches the 32-bit view, where a 32-bit game's HKEY_LOCAL_MACHINE\Software key lives on
// 64-bit systems (Software\Wow6432Node in a 64-bit Wine prefix's system.reg). Under Wine, `wine` is
// looked up on the PATH at each run and inherits the user's WINEPREFIX; the file is passed as a
// Windows path on Wine's Z: drive.
//
// Windows: the game, an old 32-bit program without administrator rights, has its writes under
// HKEY_LOCAL_MACHINE redirected to the user's VirtualStore copy of the key and reads that copy when
// it exists. The program does the same: for a key under HKEY_LOCAL_MACHINE it exchanges the
// VirtualStore copy when that exists, else the key itself.
//
// Wine: the tool is never run when the prefix does not exist or holds no registry, because Wine
// would build a whole new prefix there (seconds of waiting and hundreds of megabytes), which the
// game does not use.
//
// Each command is one process started with an argument list, never through a shell, and waited
// for. The export of a key that does not exist writes no file (exit status 1).
//
// Every platform choice below is a function taking the platform as a value; only RegistryHost's
// Current() asks the running system.
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <memory>
#include <utility>

#include "storage/Platform.h"

class QProcess;

namespace vt2 {

struct ProcessCommand {
  ProcessCommand(QString program = {}, QStringList arguments = {}, QString winePrefix = {})
      : program(std::move(program)), arguments(std::move(arguments)), winePrefix(std::move(winePrefix)) {}
  QString program;  // empty when the tool was not found
  QStringList arguments;
  QString winePrefix;  // Wine: WINEPREFIX for the process; empty: the inherited environment's
  bool operator==(const ProcessCommand&) const = default;
};

// What the program knows of a run that went wrong, beyond the exit status.
enum class ToolProblem {
  None,
  WinePrefixMissing,      // nothing was run: the Wine prefix (`prefix`) does not exist or holds no registry
  MachineKeyNeedsRights,  // Windows: an import under HKEY_LOCAL_MACHINE failed and the program lacks
                          // administrator rights
};

struct ToolRun {
  bool started = false;  // false: the program was not found or could not be started
  bool crashed = false;
  int exitCode = -1;
  ToolProblem problem = ToolProblem::None;
  QString prefix;  // WinePrefixMissing: the folder looked at
  QString firstLine;  // the first line the tool wrote (debugging lines of Wine left out)
  bool Ran() const { return started && !crashed; }
};

// The first line of a tool's output that says something: Wine's debugging lines
// ("0024:fixme:...") and blank lines are passed over.
QString FirstOutputLine(const QByteArray& output);
// Whether an export that wrote no file failed because Wine (or the tool) failed, rather than
// because the key does not exist: the registry console tool reports a missing key in a line of its
// own ("reg: ..."); anything else it or Wine says ("wine: '/x' is not owned by you") is a failure.
bool ExportFailedToRun(const ToolRun& run);

// Runs one program and waits for it. Tests put a recording runner in its place; the window puts
// one that keeps itself painted while it waits.
class ProcessRunner {
 public:
  virtual ~ProcessRunner() = default;
  virtual ToolRun Run(const ProcessCommand& command) = 0;
};

// The plain runner: QProcess, hidden, output kept for its first line, environment inherited, no time limit;
// blocks the calling thread until the tool ends.
class QProcessRunner : public ProcessRunner {
 public:
  ToolRun Run(const ProcessCommand& command) override;
};

// Sets a QProcess up for a tool command: program, arguments, the Wine prefix, no input, output and
// errors in one channel, and on Windows no console window.
void PrepareToolProcess(QProcess& process, const ProcessCommand& command);
// The exit of a started process as a ToolRun, with the first line of what it wrote.
ToolRun FinishedRun(QProcess& process);

// The facts of the running system that the tool's road depends on.
struct RegistryHost {
  Platform platform = kHostPlatform;
  QString program;          // the tool; empty: looked up at each run (ToolProgram)
  bool windows64 = true;    // Windows: a 64-bit system
  bool adminRights = false; // Windows: the program runs with administrator rights
  // The running system.
  static RegistryHost Current();
};

// The pure choices, for either platform.
// "reg" on Windows, "wine" elsewhere: the program's name as messages show it.
QString ToolNameFor(Platform platform);
// `absolutePath` as the tool needs it: native on Windows, on Wine's Z: drive ("Z:\tmp\x.tmp").
QString ToolPathFor(Platform platform, const QString& absolutePath);
QStringList ExportArguments(Platform platform, const QString& registryKey, const QString& toolFile);
QStringList ImportArguments(Platform platform, const QString& toolFile);
// Whether the key lies under HKEY_LOCAL_MACHINE.
bool IsMachineKey(const QString& registryKey);
// The keys to try in order, the first whose export gives a file being the one exchanged: on
// Windows the user's VirtualStore copy of a HKEY_LOCAL_MACHINE\Software key (under Wow6432Node on
// 64-bit Windows, as for the game's 32-bit view), then the key; the key alone otherwise.
QStringList ExchangeKeysFor(Platform platform, bool windows64, const QString& registryKey);
// The Wine prefix searched: WINEPREFIX, else the user's default prefix ~/.wine.
QString WinePrefixFolder(const QProcessEnvironment& environment);
// Whether `folder` is a Wine prefix that holds a registry (its system.reg).
bool WinePrefixHoldsRegistry(const QString& folder);
// The line that messages about a key or value not found add after their text: on Windows none;
// elsewhere a line naming the Wine prefix searched.
QString SearchedPlaceLine(Platform platform, const QString& prefix);
// The note shown while the tool runs: what the program waits for.
QString WaitingNoteText(const ProcessCommand& command);

class RegistryTool {
 public:
  // Without a runner, processes are run with QProcessRunner.
  explicit RegistryTool(std::shared_ptr<ProcessRunner> runner = nullptr, RegistryHost host = RegistryHost::Current());

  // Exports `registryKey` into `file` (a path as the program uses it). On Windows the
  // VirtualStore copy of a HKEY_LOCAL_MACHINE key is exported instead when it exists.
  ToolRun ExportKey(const QString& registryKey, const QString& file);
  // Imports the registry text in `file` without asking. `registryKey` is the key the text names;
  // it tells a refusal for lack of rights apart.
  ToolRun ImportFile(const QString& file, const QString& registryKey = QString());
  // The key that a save writes into: on Windows the VirtualStore copy of a HKEY_LOCAL_MACHINE key
  // when it exists (found by exporting it into `file`, which is removed again), else the key.
  QString ExchangeKey(const QString& registryKey, const QString& file);

  // The command lines, as they are run on this system.
  ProcessCommand ExportCommandFor(const QString& registryKey, const QString& file) const;
  ProcessCommand ImportCommandFor(const QString& file) const;
  static ProcessCommand ExportCommand(const QString& registryKey, const QString& file);
  static ProcessCommand ImportCommand(const QString& file);

  // The tool's name as messages show it: "reg" on Windows, "wine" elsewhere.
  static QString ToolName();
  // The file path as the tool needs it on this system.
  static QString ToolPath(const QString& file);
  // SearchedPlaceLine for this system and its environment.
  static QString SearchedPlace();

  // Wine: the prefix to run in from now on, in place of WINEPREFIX (or ~/.wine); empty: those again.
  void SetWinePrefix(const QString& prefix) { m_winePrefix = prefix; }
  // Wine: the prefix the tool runs in; empty on Windows.
  QString WinePrefix() const;
  // SearchedPlaceLine for this tool's system and prefix.
  QString SearchedPlaceText() const { return SearchedPlaceLine(m_host.platform, WinePrefix()); }
  // Wine: the prefixes under the user's home folder whose registry holds `registryKey`, other than
  // the one in use; none on Windows.
  QStringList OtherPrefixesHolding(const QString& registryKey) const;

 private:
  ToolRun RunCommand(const ProcessCommand& command);
  QString Program() const;

  std::shared_ptr<ProcessRunner> m_runner;
  RegistryHost m_host;
  QString m_winePrefix;
};

}  // namespace vt2
