#include "app/GameText.h"

namespace vt2 {

QString FromGameBytes(std::string_view bytes) {
  // 0x80..0x9F are the code page's own letters; 0 marks the five codes it leaves unassigned.
  static constexpr char16_t kHigh[32] = {
      0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
  QString text;
  text.reserve(static_cast<qsizetype>(bytes.size()));
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x80 && b <= 0x9F) text.append(kHigh[b - 0x80] ? QChar(kHigh[b - 0x80]) : QChar(u'?'));
    else text.append(QChar(b));
  }
  return text;
}

}  // namespace vt2
