#pragma once
// The registry tool: the program never opens the registry itself, it has the system's registry
// editor export the game's key into a text file and import such a file.
//
//   Windows:  regedit /ea <file> <key>     regedit /s <file>
//             (on 64-bit Windows the 32-bit regedit from SysWOW64, because the game is a 32-bit
//             program and its HKEY_LOCAL_MACHINE\Software key lives in the 32-bit view)
//   others:   wine reg export <key> <file> /reg:32 /y     wine reg import <file> /reg:32
//             (the game runs under Wine; /reg:32 reaches the 32-bit view, Software\Wow6432Node in
//             a 64-bit prefix. `wine` is looked up on the PATH at each run and inherits the
//             user's WINEPREFIX; the file is passed as a Windows path on Wine's Z: drive.)
//
// Each command is one process started with an argument list, never through a shell, and waited
// for. The export of a key that does not exist writes no file.
#include <QString>
#include <QStringList>
#include <memory>

namespace vt2 {

struct ProcessCommand {
  QString program;  // empty when the tool was not found
  QStringList arguments;
  bool operator==(const ProcessCommand&) const = default;
};

struct ToolRun {
  bool started = false;  // false: the program was not found or could not be started
  bool crashed = false;
  int exitCode = -1;
  bool Ran() const { return started && !crashed; }
};

// Runs one program and waits for it. Tests put a recording runner in its place.
class ProcessRunner {
 public:
  virtual ~ProcessRunner() = default;
  virtual ToolRun Run(const ProcessCommand& command) = 0;
};

// The real runner: QProcess, hidden, output discarded, environment inherited, no time limit.
class QProcessRunner : public ProcessRunner {
 public:
  ToolRun Run(const ProcessCommand& command) override;
};

class RegistryTool {
 public:
  // Without a runner, processes are run with QProcessRunner.
  explicit RegistryTool(std::shared_ptr<ProcessRunner> runner = nullptr);

  // Exports `registryKey` into `file` (a path as the program uses it).
  ToolRun ExportKey(const QString& registryKey, const QString& file);
  // Imports the registry text in `file` without asking.
  ToolRun ImportFile(const QString& file);

  // The command lines, as they are run.
  static ProcessCommand ExportCommand(const QString& registryKey, const QString& file);
  static ProcessCommand ImportCommand(const QString& file);

  // The tool's name as messages show it: "regedit" on Windows, "wine" elsewhere.
  static QString ToolName();

  // The file path as the tool needs it: the native path on Windows, Wine's Z: drive path
  // ("Z:\tmp\x\Vt2SMtmp.tmp") elsewhere.
  static QString ToolPath(const QString& file);

 private:
  ToolRun RunCommand(const ProcessCommand& command);
  std::shared_ptr<ProcessRunner> m_runner;
};

}  // namespace vt2
