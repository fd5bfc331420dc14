/*
 * Formats scan results for Wine prefixes as tab-separated lines or as a JSON array, returning one
 * string in the order of the list. Paths go through the helpers of RecordsOutput, so a control
 * character can't break a line or a string literal.
 */
#include "cli/PrefixesOutput.h"

#include "cli/RecordsOutput.h"

namespace vt2 {

namespace {

QString Flag(bool there, const char* word) { return there ? QLatin1StringView(word) : QStringLiteral("-"); }
QString JsonBool(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

}  // namespace

QString PrefixesText(const QList<WinePrefixFound>& prefixes) {
  QString text;
  for (const WinePrefixFound& prefix : prefixes) {
    const RegistryFileScan& scan = prefix.scan;
    text += WithoutControls(prefix.path) + u'\t';
    // An unreadable registry puts one word in place of the three flag columns, so its line has two
    // fields, or three with the mark below.
    text += scan.readable ? Flag(scan.hasKey, "key") + u'\t' + Flag(scan.hasSaveGame, "DataPSX") + u'\t' +
                                Flag(scan.hasOptions, "DataPC")
                          : QStringLiteral("unreadable");
    if (prefix.inUse) text += QStringLiteral("\tin use");
    text += u'\n';
  }
  return text;
}

QString PrefixesJson(const QList<WinePrefixFound>& prefixes) {
  QString text = QStringLiteral("[");
  for (qsizetype i = 0; i < prefixes.size(); ++i) {
    const RegistryFileScan& scan = prefixes[i].scan;
    // The comma goes before each object but the first; an empty list still gives a valid empty
    // array.
    text += (i == 0 ? QStringLiteral("\n") : QStringLiteral(",\n")) + QStringLiteral("{\"path\": ") +
            JsonString(prefixes[i].path) + QStringLiteral(", \"readable\": ") + JsonBool(scan.readable) +
            QStringLiteral(", \"key\": ") + JsonBool(scan.hasKey) + QStringLiteral(", \"DataPSX\": ") +
            JsonBool(scan.hasSaveGame) + QStringLiteral(", \"DataPC\": ") + JsonBool(scan.hasOptions) +
            QStringLiteral(", \"inUse\": ") + JsonBool(prefixes[i].inUse) + u'}';
  }
  return text + QStringLiteral("\n]\n");
}

}  // namespace vt2
