/*
 * Converts between the game's single bytes and QString one character at a time, with the mapping
 * itself left to texts/GameCharacters.h. The check for lost characters is built on the two
 * conversions, so it agrees with what ToGameBytes really stores.
 */
#include "app/GameText.h"

#include <QList>
#include <QStringView>

#include "texts/GameCharacters.h"

namespace vt2 {

namespace {

constexpr unsigned char kUnknown = '?';

}  // namespace

// One UTF-16 unit is enough, as Windows-1252 has no character beyond the BMP.
QChar GameCharacter(unsigned char byte) { return QChar(static_cast<char16_t>(GameCodePoint(byte))); }

std::optional<unsigned char> GameByte(char32_t character) { return GameByteOf(character); }

QString FromGameBytes(std::string_view bytes) {
  QString text;
  text.reserve(static_cast<qsizetype>(bytes.size()));
  for (const char c : bytes) text.append(GameCharacter(static_cast<unsigned char>(c)));
  return text;
}

std::string ToGameBytes(const QString& text) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(text.size()));
  // Code points, so a character outside the BMP (two UTF-16 units) is one "?".
  for (const char32_t c : QStringView(text).toUcs4())
    bytes.push_back(static_cast<char>(GameByte(c).value_or(kUnknown)));
  return bytes;
}

// Compares a round trip: "Ω" comes back as "?" and differs, while a "?" the user typed comes back
// unchanged and is not reported.
bool HasCharactersWithoutByte(const QString& text) { return FromGameBytes(ToGameBytes(text)) != text; }

bool ConfirmReplacedCharacters(DialogPort& port) {
  const QString question = QStringLiteral("Are you sure you want to store this line?\r\nSome character(s) are replaced");
  return port.Confirm(QStringLiteral("WARNING: Loosing some character(s)"), question, MsgIcon::Exclamation,
                      MsgAnswer::Cancel);
}

}  // namespace vt2
