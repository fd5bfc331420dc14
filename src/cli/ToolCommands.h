#pragma once
// vt2-save-tool's commands: reads the arguments, runs the steps of app/BatchCommands.h and prints.
// Exit status: 0 done, 1 a step failed (its message is on stderr), 2 a usage error.
#include <QString>
#include <QStringList>
#include <cstdio>

namespace vt2 {

inline constexpr int kExitDone = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

// `arguments` without the program's name; `programDirectory` is where the tool lives (the
// window's program folder, the last choice for the temporary file).
int RunTool(const QStringList& arguments, const QString& programDirectory, std::FILE* out, std::FILE* err);

}  // namespace vt2
