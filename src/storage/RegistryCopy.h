#pragma once
// The copy of a registry value that the program keeps before it overwrites the value: the value's
// text exactly as the registry tool exported it (every byte, whatever the value's length or state)
// with a few comment lines saying when, from which Wine prefix, key and value, and for which
// edition it was taken.
//
// A copy is a registry file that the registry tool can import as it is:
//
//   <the export's first line, "REGEDIT4" or "Windows Registry Editor Version 5.00">
//   ; Vt2 Save Mixer copy of a registry value
//   ; when: 2026-12-18T10:05:02.123Z          <- UTC, so that a changed time zone or clock
//   ; prefix: /home/anna/.wine                   never reorders the copies
//   ; key: HKEY_LOCAL_MACHINE\Software\Orvex\Veltrane\BootSys
//   ; value: DataPSX
//   ; edition: retail
//   (empty)
//   <the key line as exported>
//   <the value's lines as exported>
//   (empty)
//
// in the export's own encoding (8-bit, or UTF-16LE with its byte-order mark, as Wine writes it).
// Header values are UTF-8 with '%', ',', '"', CR and LF written as %25, %2C, %22, %0D, %0A, so that
// no header line can be taken for a value by the registry text reader.
//
// Pure functions over bytes: no files.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vt2 {

enum class RegTextEncoding { Bytes, Utf16Le };

// One value as a registry export holds it, in the export's encoding.
struct ExportedValue {
  RegTextEncoding encoding = RegTextEncoding::Bytes;
  std::string formatLine;  // the export's first line with its line end (without a byte-order mark)
  std::string keyLine;     // the line of the section that holds the value, with its line end
  std::string valueText;   // the value's lines, each with its line end (the last may have none)
  std::string valueName;   // the name as the export writes it (8-bit; '?' for other characters)
  bool operator==(const ExportedValue&) const = default;
};

// Finds `valueName` (compared without regard to case, as the registry compares names) in the
// first section of a registry export: the key that was exported. Its subkeys' values are not
// looked at. Empty when the text holds no such value there.
std::optional<ExportedValue> FindExportedValue(std::span<const std::uint8_t> exportText, std::string_view valueName);

struct RegistryCopyHeader {
  std::string when;     // ISO 8601 in UTC, "2026-12-18T10:05:02.123Z"
  std::string prefix;   // the Wine prefix (UTF-8); empty on Windows
  std::string key;      // the key the value was read from
  std::string value;    // the value's name as the registry has it
  std::string edition;  // "retail", "extreme", "mini" or "demo"
  bool operator==(const RegistryCopyHeader&) const = default;
};

// The copy's whole file.
std::string ComposeRegistryCopy(const ExportedValue& value, const RegistryCopyHeader& header);

// What makes a copy incomplete.
enum class CopyDefect {
  None,
  NoValue,          // no value lines after the header
  OddDigits,        // a byte written with an odd number of hexadecimal digits
  CutLine,          // the value's last line has no line end: the file was cut inside it
  MissingLastLine,  // the empty line that ends the copy is missing
};

struct RegistryCopy {
  RegistryCopyHeader header;
  ExportedValue value;
  CopyDefect defect = CopyDefect::None;
  bool Whole() const { return defect == CopyDefect::None; }
};

// Whether `head` (the first bytes of a file, at least 256 of them when the file has that many)
// begins as a copy does: a registry file's first line, then the copy's comment line.
bool LooksLikeRegistryCopy(std::span<const std::uint8_t> head);

// Reads a copy; empty when the text is no copy (see LooksLikeRegistryCopy). A copy that is not
// whole says why in `defect`.
std::optional<RegistryCopy> ParseRegistryCopy(std::span<const std::uint8_t> bytes);

// The registry text that writes the copy's value back into `key`: REGEDIT4 8-bit text, or, where the
// value holds characters that 8-bit text cannot, UTF-16LE text with the newer header.
std::string RestoreImportText(const ExportedValue& value, std::string_view key);

// The value's text with the encoding undone (8-bit; '?' for characters above 255): what two copies
// are compared by.
std::string ValueTextBytes(const ExportedValue& value);

}  // namespace vt2
