#pragma once
// The words on what a command that writes has just done and where, for the window's status line
// (DialogPort::ReportDone): "Saved to /home/anna/mix.bin". The command-line tool's steps say the
// same through its port.
#include <QString>

namespace vt2 {

// "Save Game 1", "Save Game 2", "Mixed Save Game", "Game Options".
QString SlotTitle(int slot);
// `path` with the user's home folder written "~" ("~/.wine"); other paths as they are. Native
// separators.
QString HomeShortened(const QString& path, const QString& home);

// "Mixed Save Game saved to the registry (HKEY_...\BootSys)", under Wine with
// ", Wine prefix ~/.wine" inside the brackets; with a copy of the value it overwrote,
// " (copy of the earlier value: ~/...)" after them.
QString RegistrySavedReport(int slot, const QString& registryKey, const QString& winePrefix,
                            const QString& backupFile, const QString& home);
// "Saved to /home/anna/mix.bin"
QString FileSavedReport(const QString& fileName);
// "Texts exported to ~/.local/share/Vt2 Save Mixer/textout.txt"
QString TextsExportedReport(const QString& fileName, const QString& home);
// After a Cancel: "Nothing saved".
QString NothingSavedReport();

}  // namespace vt2
