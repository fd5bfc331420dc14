#pragma once
// The status line's words after a command, fitted into the room the line has: only the names of
// files, folders and registry keys in it are shortened (in their middle, "/home/anna/…/mix.bin"),
// never the words that say what was done, so that "saved to the registry" can never read as a
// file's name.
#include <QList>
#include <QString>
#include <functional>

namespace vt2 {

// Where the names lie in `text`: each a path ("/...", "~/...", "C:\...", "%APPDATA%\...") or a
// registry key ("HKEY_..."), up to the next ")" or ", " or the end. Start and length, in order.
struct TextSpan {
  qsizetype start = 0;
  qsizetype length = 0;
  bool operator==(const TextSpan&) const = default;
};
QList<TextSpan> NamesInStatusText(const QString& text);

// `text` with its names shortened in the middle (the longest first, "…" in place of what is left
// out) until `width` of it is at most `room`. Names keep at least a few characters at each end;
// when that is still too wide, the shortest form is returned and the line's tooltip holds the rest.
QString FitStatusText(const QString& text, int room, const std::function<int(const QString&)>& width);

}  // namespace vt2
