#pragma once
// The game keeps names and texts as one byte per character and draws its extended characters as
// the letters of Windows-1252, so the program shows them that way on every system.
//
// The conversion is lossless in both directions: each of the 256 byte values has a character of
// its own and comes back as the same byte, so a text shown in a field and written back leaves
// every byte the user did not touch as it was. Whether a byte is one the game can show is judged
// on the bytes (texts/TextLines.h), never on the characters.
#include <QChar>
#include <QString>
#include <optional>
#include <string>
#include <string_view>

#include "app/DialogPort.h"

namespace vt2 {

// The character shown for one byte: Windows-1252; the five codes that code page leaves
// unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) keep the control character of the same number
// (U+0081 ...), as the system's own conversion of that code page does.
QChar GameCharacter(unsigned char byte);

// The byte of one character, or nothing when the character has none (for example "Ω").
std::optional<unsigned char> GameByte(char32_t character);

// The game's bytes as text, one character per byte.
QString FromGameBytes(std::string_view bytes);

// Text back to the game's bytes, one byte per character. A character without a byte (a letter of
// another script, an emoji) becomes "?" (63), one "?" per character even outside the BMP.
std::string ToGameBytes(const QString& text);

// Whether the text holds a character the game has no byte for (ToGameBytes makes it "?").
bool HasCharactersWithoutByte(const QString& text);

// The question before an editor stores a text in which characters were replaced ("?" for a
// character the game cannot show or has no byte for, "_" for a leading ";"): "WARNING: Loosing
// some character(s)", exclamation, OK and Cancel, Cancel the default. True when the user agrees.
bool ConfirmReplacedCharacters(DialogPort& port);

}  // namespace vt2
