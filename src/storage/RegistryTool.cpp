#include "storage/RegistryTool.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QSysInfo>

#ifdef _WIN32
#include <windows.h>
#endif

namespace vt2 {

namespace {

QString FindTool() {
#ifdef _WIN32
  // A 64-bit program on 64-bit Windows sees the 64-bit registry view; the game's key is in the
  // 32-bit one, which the 32-bit regedit in SysWOW64 reaches. A 32-bit build gets the right
  // regedit from the normal search (the system redirects it).
  if (QSysInfo::buildCpuArchitecture() != QStringLiteral("i386")) {
    QString windows = qEnvironmentVariable("SystemRoot", QStringLiteral("C:\\Windows"));
    QString wow = QDir(windows).filePath(QStringLiteral("SysWOW64/regedit.exe"));
    if (QFileInfo(wow).isFile()) return QDir::toNativeSeparators(wow);
  }
  return QStandardPaths::findExecutable(QStringLiteral("regedit"));
#else
  return QStandardPaths::findExecutable(QStringLiteral("wine"));
#endif
}

}  // namespace

ToolRun QProcessRunner::Run(const ProcessCommand& command) {
  ToolRun run;
  if (command.program.isEmpty()) return run;
  QProcess process;
  process.setProgram(command.program);
  process.setArguments(command.arguments);
  process.setStandardInputFile(QProcess::nullDevice());
  process.setStandardOutputFile(QProcess::nullDevice());
  process.setStandardErrorFile(QProcess::nullDevice());
#ifdef _WIN32
  process.setCreateProcessArgumentsModifier([](QProcess::CreateProcessArguments* args) {
    args->startupInfo->dwFlags |= STARTF_USESHOWWINDOW;
    args->startupInfo->wShowWindow = SW_HIDE;
  });
#endif
  process.start();
  if (!process.waitForStarted(-1)) return run;
  run.started = true;
  process.waitForFinished(-1);
  run.crashed = process.exitStatus() == QProcess::CrashExit;
  run.exitCode = run.crashed ? -1 : process.exitCode();
  return run;
}

RegistryTool::RegistryTool(std::shared_ptr<ProcessRunner> runner)
    : m_runner(runner ? std::move(runner) : std::make_shared<QProcessRunner>()) {}

QString RegistryTool::ToolName() {
#ifdef _WIN32
  return QStringLiteral("regedit");
#else
  return QStringLiteral("wine");
#endif
}

QString RegistryTool::ToolPath(const QString& file) {
  QString absolute = QFileInfo(file).absoluteFilePath();
#ifdef _WIN32
  return QDir::toNativeSeparators(absolute);
#else
  // Wine maps the Unix root to its Z: drive in every prefix it creates.
  QString path = absolute;
  path.replace(QLatin1Char('/'), QLatin1Char('\\'));
  return QStringLiteral("Z:") + path;
#endif
}

ProcessCommand RegistryTool::ExportCommand(const QString& registryKey, const QString& file) {
  ProcessCommand command;
  command.program = FindTool();
#ifdef _WIN32
  command.arguments = {QStringLiteral("/ea"), ToolPath(file), registryKey};
#else
  command.arguments = {QStringLiteral("reg"), QStringLiteral("export"), registryKey, ToolPath(file),
                       QStringLiteral("/reg:32"), QStringLiteral("/y")};
#endif
  return command;
}

ProcessCommand RegistryTool::ImportCommand(const QString& file) {
  ProcessCommand command;
  command.program = FindTool();
#ifdef _WIN32
  command.arguments = {QStringLiteral("/s"), ToolPath(file)};
#else
  command.arguments = {QStringLiteral("reg"), QStringLiteral("import"), ToolPath(file), QStringLiteral("/reg:32")};
#endif
  return command;
}

ToolRun RegistryTool::ExportKey(const QString& registryKey, const QString& file) {
  return RunCommand(ExportCommand(registryKey, file));
}

ToolRun RegistryTool::ImportFile(const QString& file) { return RunCommand(ImportCommand(file)); }

ToolRun RegistryTool::RunCommand(const ProcessCommand& command) {
  if (command.program.isEmpty()) return ToolRun{};
  return m_runner->Run(command);
}

}  // namespace vt2
