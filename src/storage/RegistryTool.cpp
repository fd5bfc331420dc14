/*
 * Builds the command lines that export a registry key into a file or import such a file, and runs
 * them through a replaceable runner. The free functions choose paths, arguments and candidate keys
 * from the values passed in, and RegistryTool supplies its host, prefix and runner to them.
 * ExportKey, ImportFile and ExchangeKey start their commands through RunCommand, which can refuse
 * before a process exists. Whether a key was found is read from the existence of the output file,
 * so the path given for an export must not already hold a file.
 */
#include "storage/RegistryTool.h"

#include "storage/WinePrefixes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSysInfo>

#ifdef _WIN32
#include <windows.h>

#include "storage/WindowsCalls.h"
#endif

namespace vt2 {

namespace {

// The closing backslash makes the prefix tests match whole key parts, and lets the length of
// kMachineSoftware mark where the rest of a key begins.
const QString kMachineRoot = QStringLiteral("HKEY_LOCAL_MACHINE\\");
const QString kMachineSoftware = QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\");
const QString kVirtualStore = QStringLiteral("HKEY_CURRENT_USER\\Software\\Classes\\VirtualStore\\MACHINE\\SOFTWARE\\");

// The tool on this system, looked up at each run (tests change the PATH).
QString FindTool(Platform platform) {
  if (platform == Platform::Windows) {
    // The system's own reg.exe, never one from the current folder or the PATH first.
    const QString windows = qEnvironmentVariable("SystemRoot", QStringLiteral("C:\\Windows"));
    const QString system = QDir(windows).filePath(QStringLiteral("System32/reg.exe"));
    if (QFileInfo(system).isFile()) return QDir::toNativeSeparators(system);
    // Reached when the system folder has no such file. The result is empty when nothing is found,
    // which RunCommand turns into a run that did not start.
    return QStandardPaths::findExecutable(QStringLiteral("reg"));
  }
  return QStandardPaths::findExecutable(QStringLiteral("wine"));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Pure choices

QString ToolNameFor(Platform platform) {
  return platform == Platform::Windows ? QStringLiteral("reg") : QStringLiteral("wine");
}

QString ToolPathFor(Platform platform, const QString& absolutePath) {
  // The path must be absolute already: /tmp/x.tmp becomes Z:\tmp\x.tmp, but x.tmp would become
  // Z:x.tmp, which names no fixed place. The callers here pass absoluteFilePath().
  QString path = absolutePath;
  path.replace(QLatin1Char('/'), QLatin1Char('\\'));
  // Wine maps the Unix root to its Z: drive in every prefix it creates.
  return platform == Platform::Windows ? path : QStringLiteral("Z:") + path;
}

QStringList ExportArguments(Platform platform, const QString& registryKey, const QString& toolFile) {
  // /y overwrites without asking. The tool's input is the null device, so a question could not be
  // answered.
  QStringList arguments{QStringLiteral("export"), registryKey, toolFile, QStringLiteral("/reg:32"),
                        QStringLiteral("/y")};
  if (platform == Platform::Wine) arguments.prepend(QStringLiteral("reg"));
  return arguments;
}

QStringList ImportArguments(Platform platform, const QString& toolFile) {
  QStringList arguments{QStringLiteral("import"), toolFile, QStringLiteral("/reg:32")};
  if (platform == Platform::Wine) arguments.prepend(QStringLiteral("reg"));
  return arguments;
}

bool IsMachineKey(const QString& registryKey) { return registryKey.startsWith(kMachineRoot, Qt::CaseInsensitive); }

QStringList ExchangeKeysFor(Platform platform, bool windows64, const QString& registryKey) {
  // Keys outside HKEY_LOCAL_MACHINE\Software, and all keys under Wine, have no second candidate.
  if (platform != Platform::Windows || !registryKey.startsWith(kMachineSoftware, Qt::CaseInsensitive))
    return {registryKey};
  // The copy keeps the path below Software; a 32-bit program's copy on 64-bit Windows keeps its
  // view's Wow6432Node as well.
  QString below = registryKey.mid(kMachineSoftware.size());
  // With windows64, HKEY_LOCAL_MACHINE\Software\A\B becomes
  // HKEY_CURRENT_USER\Software\Classes\VirtualStore\MACHINE\SOFTWARE\WOW6432Node\A\B.
  QString copy = kVirtualStore + (windows64 ? QStringLiteral("WOW6432Node\\") : QString()) + below;
  // The order matters: ExportKey stops at the first key that gives a file, and ExchangeKey relies
  // on the original key being last.
  return {copy, registryKey};
}

QString WinePrefixFolder(const QProcessEnvironment& environment) {
  QString prefix = environment.value(QStringLiteral("WINEPREFIX"));
  // A WINEPREFIX that is set but empty counts as not set.
  if (!prefix.isEmpty()) return prefix;
  return QDir(environment.value(QStringLiteral("HOME"), QDir::homePath())).filePath(QStringLiteral(".wine"));
}

bool WinePrefixHoldsRegistry(const QString& folder) {
  // The test for an empty name comes first because QDir takes an empty path as the current folder,
  // where a stray system.reg would then count.
  return !folder.isEmpty() && QFileInfo(QDir(folder).filePath(QStringLiteral("system.reg"))).isFile();
}

QString SearchedPlaceLine(Platform platform, const QString& prefix) {
  if (platform == Platform::Windows) return {};
  // Starts with a line break so that it can be appended directly to a message.
  return QStringLiteral("\r\n(searched in the Wine prefix ") + prefix + QStringLiteral(")");
}

QString WaitingNoteText(const ProcessCommand& command) {
  // Compares whole arguments, so a key that merely contains the word does not match.
  const bool import = command.arguments.contains(QStringLiteral("import"));
  QString text = import ? QStringLiteral("Waiting for the registry tool to import the data...")
                        : QStringLiteral("Waiting for the registry tool to export the game's key...");
  if (QFileInfo(command.program).baseName().compare(QStringLiteral("wine"), Qt::CaseInsensitive) == 0)
    text += QStringLiteral("\n(Wine can take some seconds to start.)");
  return text;
}

// ---------------------------------------------------------------------------------------------
// Processes

void PrepareToolProcess(QProcess& process, const ProcessCommand& command) {
  process.setProgram(command.program);
  process.setArguments(command.arguments);
  // With no input to read, a tool that asks a question gets end of file instead of waiting for an
  // answer nobody can give.
  process.setStandardInputFile(QProcess::nullDevice());
  // Errors go into the same channel, so FinishedRun's single read also finds them.
  process.setProcessChannelMode(QProcess::MergedChannels);
  if (!command.winePrefix.isEmpty()) {
    // Setting an environment replaces the inherited one entirely, so the system's is copied first
    // and one variable changed; without the copy the tool would lose PATH and HOME.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("WINEPREFIX"), command.winePrefix);
    process.setProcessEnvironment(environment);
  }
#ifdef _WIN32
  process.setCreateProcessArgumentsModifier([](QProcess::CreateProcessArguments* args) {
    // The flags are added with |= to keep those Qt has set. wShowWindow has effect only with
    // STARTF_USESHOWWINDOW.
    args->flags |= CREATE_NO_WINDOW;
    args->startupInfo->dwFlags |= STARTF_USESHOWWINDOW;
    args->startupInfo->wShowWindow = SW_HIDE;
  });
#endif
}

QString FirstOutputLine(const QByteArray& output) {
  static const QRegularExpression debugLine(QStringLiteral("^[0-9a-fA-F]{4}:(fixme|err|warn|trace):"));
  for (const QByteArray& raw : output.split('\n')) {
    // trimmed() also removes the carriage return that is left after splitting at line feeds.
    const QString line = QString::fromLocal8Bit(raw).trimmed();
    if (!line.isEmpty() && !debugLine.match(line).hasMatch()) return line.left(500);
  }
  return {};
}

bool ExportFailedToRun(const ToolRun& run) {
  // A run that never started, crashed, or failed without writing a line gives false here, so
  // callers have to check Ran() separately.
  if (!run.Ran() || run.exitCode == 0 || run.firstLine.isEmpty()) return false;
  return !run.firstLine.startsWith(QStringLiteral("reg:"), Qt::CaseInsensitive) &&
         !run.firstLine.startsWith(QStringLiteral("ERROR:"), Qt::CaseInsensitive);  // Windows' reg.exe
}

ToolRun FinishedRun(QProcess& process) {
  ToolRun run;
  run.started = true;
  run.crashed = process.exitStatus() == QProcess::CrashExit;
  // QProcess gives no meaningful exit code after a crash, so -1 stands in for it.
  run.exitCode = run.crashed ? -1 : process.exitCode();
  // Reading takes the output out of the process, so a second call for the same process would find
  // no first line. The process must have ended before this.
  run.firstLine = FirstOutputLine(process.readAll());
  return run;
}

ToolRun QProcessRunner::Run(const ProcessCommand& command) {
  if (command.program.isEmpty()) return {};
  QProcess process;
  PrepareToolProcess(process, command);
  process.start();
  // -1 means no time limit. A failed start returns the default ToolRun, whose started is false.
  if (!process.waitForStarted(-1)) return {};
  process.waitForFinished(-1);
  return FinishedRun(process);
}

RegistryHost RegistryHost::Current() {
  RegistryHost host;
  host.platform = kHostPlatform;
  // Asks for the processor's architecture and not the program's own, so a 32-bit build on a 64-bit
  // system also gets true; x86_64 and arm64 both contain 64.
  host.windows64 = QSysInfo::currentCpuArchitecture().contains(QStringLiteral("64"));
#ifdef _WIN32
  host.adminRights = RunsWithAdminRights();
#endif
  return host;
}

// ---------------------------------------------------------------------------------------------
// The tool

RegistryTool::RegistryTool(std::shared_ptr<ProcessRunner> runner, RegistryHost host)
    : m_runner(runner ? std::move(runner) : std::make_shared<QProcessRunner>()), m_host(std::move(host)) {}

// A program fixed in the host wins; otherwise the search is repeated for each command and may give
// an empty name.
QString RegistryTool::Program() const { return m_host.program.isEmpty() ? FindTool(m_host.platform) : m_host.program; }

ProcessCommand RegistryTool::ExportCommandFor(const QString& registryKey, const QString& file) const {
  return {Program(),
          ExportArguments(m_host.platform, registryKey, ToolPathFor(m_host.platform, QFileInfo(file).absoluteFilePath())),
          m_winePrefix};
}

ProcessCommand RegistryTool::ImportCommandFor(const QString& file) const {
  return {Program(), ImportArguments(m_host.platform, ToolPathFor(m_host.platform, QFileInfo(file).absoluteFilePath())),
          m_winePrefix};
}

QString RegistryTool::WinePrefix() const {
  if (m_host.platform != Platform::Wine) return {};
  // Mirrors what the started process will use: an empty m_winePrefix leaves the environment alone,
  // and Wine then takes WINEPREFIX or ~/.wine itself. RunCommand's check depends on this
  // agreement.
  return m_winePrefix.isEmpty() ? WinePrefixFolder(QProcessEnvironment::systemEnvironment()) : m_winePrefix;
}

QStringList RegistryTool::OtherPrefixesHolding(const QString& registryKey) const {
  if (m_host.platform != Platform::Wine) return {};
  QStringList others;
  for (const QString& prefix : WinePrefixesHoldingKey(QDir::homePath(), registryKey))
    if (!SameFolder(prefix, WinePrefix())) others.append(prefix);
  return others;
}

ProcessCommand RegistryTool::ExportCommand(const QString& registryKey, const QString& file) {
  // The temporary tool has the current host and no chosen prefix, so a prefix set on another
  // RegistryTool does not show in this command. Nothing is run.
  return RegistryTool(nullptr).ExportCommandFor(registryKey, file);
}

ProcessCommand RegistryTool::ImportCommand(const QString& file) { return RegistryTool(nullptr).ImportCommandFor(file); }

QString RegistryTool::ToolName() { return ToolNameFor(kHostPlatform); }

QString RegistryTool::ToolPath(const QString& file) {
  return ToolPathFor(kHostPlatform, QFileInfo(file).absoluteFilePath());
}

QString RegistryTool::SearchedPlace() {
  return SearchedPlaceLine(kHostPlatform, WinePrefixFolder(QProcessEnvironment::systemEnvironment()));
}

ToolRun RegistryTool::ExportKey(const QString& registryKey, const QString& file) {
  const QStringList keys = ExchangeKeysFor(m_host.platform, m_host.windows64, registryKey);
  ToolRun run;
  for (const QString& key : keys) {
    run = RunCommand(ExportCommandFor(key, file));
    // A key that does not exist leaves no file and the next one is tried. A run that could not
    // take place ends the loop at once, as another key would not help. The result returned belongs
    // to the last key tried.
    if (!run.Ran() || QFileInfo::exists(file)) break;
  }
  return run;
}

ToolRun RegistryTool::ImportFile(const QString& file, const QString& registryKey) {
  ToolRun run = RunCommand(ImportCommandFor(file));
  // Without registryKey the test for a machine key fails and the problem stays None, leaving the
  // exit code to tell of the failure.
  if (m_host.platform == Platform::Windows && run.Ran() && run.exitCode != 0 && IsMachineKey(registryKey) &&
      !m_host.adminRights)
    run.problem = ToolProblem::MachineKeyNeedsRights;
  return run;
}

QString RegistryTool::ExchangeKey(const QString& registryKey, const QString& file) {
  const QStringList keys = ExchangeKeysFor(m_host.platform, m_host.windows64, registryKey);
  // The last key is the fallback and is not tested. With a single key, as under Wine, no process
  // runs and the file is not touched.
  for (qsizetype i = 0; i + 1 < keys.size(); ++i) {
    const ToolRun run = RunCommand(ExportCommandFor(keys[i], file));
    const bool found = run.Ran() && QFileInfo::exists(file);
    // Removed whether or not the key was found, so a later existence test cannot see this export's
    // file.
    QFile::remove(file);
    if (found) return keys[i];
  }
  return registryKey;
}

ToolRun RegistryTool::RunCommand(const ProcessCommand& command) {
  if (m_host.platform == Platform::Wine) {
    const QString prefix = WinePrefix();
    // This has to come before the runner is called, because Wine would create the prefix as soon
    // as it starts. The refusal leaves started false, so Ran() is false and the loop in ExportKey
    // ends.
    if (!WinePrefixHoldsRegistry(prefix)) {
      ToolRun refused;
      refused.problem = ToolProblem::WinePrefixMissing;
      refused.prefix = prefix;
      return refused;
    }
  }
  // An unknown program gives a run that did not start with problem None, which tells it apart from
  // a missing prefix.
  if (command.program.isEmpty()) return {};
  return m_runner->Run(command);
}

}  // namespace vt2
