#pragma once
// What "registry prefixes" prints: one line (or JSON object) per Wine prefix.
//
// Text: the folder, then "key", "DataPSX" and "DataPC" for what its registry holds ("-" where it
// does not), or the single word "unreadable"; "in use" last for the prefix the registry commands
// use; fields separated by a tab. JSON: an array of {path, readable, key, DataPSX, DataPC, inUse}.
#include <QList>
#include <QString>

#include "storage/WinePrefixes.h"

namespace vt2 {

QString PrefixesText(const QList<WinePrefixFound>& prefixes);
QString PrefixesJson(const QList<WinePrefixFound>& prefixes);

}  // namespace vt2
