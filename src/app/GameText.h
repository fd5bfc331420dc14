#pragma once
// The game keeps names and texts as one byte per character and draws its extended characters as
// the letters of Windows-1252, so the program shows them that way on every system.
#include <QString>
#include <string_view>

namespace vt2 {

// The game's bytes as text: Windows-1252, with the five codes that code page leaves unassigned
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) shown as "?".
QString FromGameBytes(std::string_view bytes);

}  // namespace vt2
