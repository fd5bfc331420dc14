#pragma once
// The game keeps one byte per character and draws its extended characters as the letters of
// Windows-1252. This is the one table between the game's bytes and characters: the window shows
// and takes texts through it, and the text lines file reader turns a UTF-8 file into the game's
// bytes with it.
//
// Lossless: each of the 256 byte values has a character of its own and comes back as the same
// byte. The five codes Windows-1252 leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) keep the
// control character of the same number (U+0081 ...), as the system's own conversion does.
#include <optional>

namespace vt2 {

// The character (Unicode code point) the game's byte stands for.
char32_t GameCodePoint(unsigned char byte);

// The game's byte for a character, or nothing when the game has none (for example "Ω").
std::optional<unsigned char> GameByteOf(char32_t character);

}  // namespace vt2
