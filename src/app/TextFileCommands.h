#pragma once
// The window's text lines file commands over the options slot: "Export text...", "&Import
// text..." and "&Clear all text". Export and import go through the very steps the command-line
// tool uses (ExportTextLinesStep, ImportTextLinesStep), on the fixed file "textout.txt".
#include <QString>

#include "app/AppState.h"
#include "app/DialogPort.h"

namespace vt2 {

inline constexpr const char* kTextOutFileName = "textout.txt";

// Where "textout.txt" lives: in the program's folder, or, when that folder cannot be written
// (an installed program in a system folder), in the user's own application data folder.
QString TextOutPath(const AppState& state);

// Export: asks before replacing a "textout.txt" that holds at least one byte, then writes the
// options slot's text lines file. Returns whether the file was written.
bool ExportTextOut(AppState& state, DialogPort& port, const QString& path);

// Import: reads "textout.txt" into the options slot, with the import's messages and warnings.
// Returns whether the block took the file's lines.
bool ImportTextOut(AppState& state, DialogPort& port, const QString& path);

// Asks the nine-line question and, on OK, empties all 53 text lines of the options slot.
// Returns whether the lines were cleared.
bool ClearAllTextLines(AppState& state, DialogPort& port);

}  // namespace vt2
