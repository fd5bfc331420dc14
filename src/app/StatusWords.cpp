#include "app/StatusWords.h"

#include <QRegularExpression>

namespace vt2 {

namespace {

// The characters a shortened name keeps at each end at the least.
constexpr qsizetype kKeptAtEachEnd = 4;
const QString kLeftOut = QStringLiteral("\u2026");

}  // namespace

QList<TextSpan> NamesInStatusText(const QString& text) {
  static const QRegularExpression start(
      QStringLiteral(R"((?<![\w.~%])(~(?=[/\\])|/|[A-Za-z]:\\|%[A-Z_]+%\\|HKEY_)|\\\\)"));
  QList<TextSpan> names;
  qsizetype from = 0;
  while (from < text.size()) {
    const QRegularExpressionMatch match = start.match(text, from);
    if (!match.hasMatch()) break;
    const qsizetype begin = match.capturedStart();
    qsizetype end = begin;
    while (end < text.size() && text[end] != u')' && !(text[end] == u',' && end + 1 < text.size() && text[end + 1] == u' '))
      ++end;
    names.append(TextSpan{begin, end - begin});
    from = end;
  }
  return names;
}

QString FitStatusText(const QString& text, int room, const std::function<int(const QString&)>& width) {
  if (width(text) <= room) return text;
  const QList<TextSpan> names = NamesInStatusText(text);
  // How many characters each name keeps; names shrink one character at a time, the longest first.
  QList<qsizetype> kept;
  for (const TextSpan& name : names) kept.append(name.length);
  auto compose = [&] {
    QString out;
    qsizetype at = 0;
    for (qsizetype i = 0; i < names.size(); ++i) {
      const TextSpan& name = names[i];
      out += text.mid(at, name.start - at);
      if (kept[i] >= name.length) {
        out += text.mid(name.start, name.length);
      } else {
        const qsizetype head = (kept[i] + 1) / 2;
        const qsizetype tail = kept[i] - head;
        out += text.mid(name.start, head) + kLeftOut + text.mid(name.start + name.length - tail, tail);
      }
      at = name.start + name.length;
    }
    return out + text.mid(at);
  };
  QString fitted = text;
  while (width(fitted) > room) {
    qsizetype longest = -1;
    for (qsizetype i = 0; i < names.size(); ++i)
      if (kept[i] > 2 * kKeptAtEachEnd && (longest < 0 || kept[i] > kept[longest])) longest = i;
    if (longest < 0) break;
    // From a whole name, the "…" takes the place of two characters at once.
    kept[longest] -= kept[longest] == names[longest].length ? 2 : 1;
    fitted = compose();
  }
  return fitted;
}

}  // namespace vt2
