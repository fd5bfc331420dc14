/*
 * Converts bytes to code points and back through one shared table, so changing an entry changes
 * both directions.
 */
#include "texts/GameCharacters.h"

namespace vt2 {

namespace {

// 0x80..0x9F: the code page's own letters; the unassigned codes keep their own number.
constexpr char16_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

char32_t GameCodePoint(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F) return kHigh[byte - 0x80];
  return byte;
}

std::optional<unsigned char> GameByteOf(char32_t character) {
  // U+0080..U+009F must go on to the table: U+0081 gives 0x81 there, but U+0080 matches nothing.
  if (character < 0x80 || (character >= 0xA0 && character <= 0xFF)) return static_cast<unsigned char>(character);
  // The first match wins, so a value listed twice would no longer bring the later byte back.
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] == character) return static_cast<unsigned char>(0x80 + i);
  return std::nullopt;
}

}  // namespace vt2
