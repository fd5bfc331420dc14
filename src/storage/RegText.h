#pragma once
// The registry text the program exchanges with the registry tool and with ".reg" files.
//
// Written: REGEDIT4 text, 8-bit, every line ending in CR LF:
//   REGEDIT4
//   (empty)
//   [<registry key>]
//   "DataPSX"=hex:0a,1b,...,\        <- lines broken once longer than 76 characters
//     3d,4e,...                      <- continuation lines start with two blanks
//   (empty)
// Read: the same text, any export of the registry tool (other values, other wrapping), and the
// "Windows Registry Editor Version 5.00" form in UTF-16LE with a byte-order mark, which is what
// Wine's `reg export` and newer registry editors write.
//
// Pure functions: no files, no Qt. The callers move the bytes to and from files.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "storage/FileErrors.h"

namespace vt2 {

// The game's two values under its registry key.
inline constexpr std::string_view kSaveGameValueName = "DataPSX";  // the 8724-byte save game block
inline constexpr std::string_view kOptionsValueName = "DataPC";    // the 5888-byte options block

// The value that holds a block of the given kind.
constexpr std::string_view ValueNameFor(bool optionsBlock) { return optionsBlock ? kOptionsValueName : kSaveGameValueName; }

// The whole REGEDIT4 text for one binary value under `registryKey`.
std::string WriteRegText(std::span<const std::uint8_t> block, std::string_view registryKey,
                         std::string_view valueName);

enum class RegReadStatus {
  Found,            // every byte of the block was stored
  NotFound,         // no item starts with the value name
  NameWithoutData,  // the text ends right after the name
  DataTooShort,     // the text ends before the block is full; `bytesStored` bytes were overwritten
  BadNumber,        // an item is not a byte in hexadecimal (or is over-long); `error` says which way
  EmptyText,        // the text has no characters at all
};

struct RegReadResult {
  RegReadStatus status = RegReadStatus::NotFound;
  std::size_t bytesStored = 0;          // bytes of `block` overwritten, also when the read fails
  FileError error = FileError::None;    // Overflow or TypeMismatch for BadNumber
};

// An item of the value longer than this (not counting the blanks around it) cannot be a byte and
// is refused as an unreadable number: Overflow, or TypeMismatch when it holds other characters.
// Items before the value may be of any length; only their first characters are looked at. So the
// reader keeps a few bytes whatever it is given (and a value name longer than this is never found).
inline constexpr std::size_t kMaxRegItemLength = 256;

// A registry text handed over a piece at a time, so that a file of any size is read in bounded
// memory.
class TextChunkSource {
 public:
  virtual ~TextChunkSource() = default;
  // The next piece of the text; an empty piece at the end (or when the source failed).
  virtual std::span<const std::uint8_t> NextChunk() = 0;
};

// Finds the value `valueName` in the registry text and stores its bytes into `block`, one after
// another, until `block` is full. The reader works on items: text separated by commas and line
// ends, blanks and tabs before an item skipped, a double-quoted item ending at its closing quote.
// The first item that starts with the value name, compared without regard to case as the registry
// compares names, is the value's name (so a longer name that
// starts with it matches too, and the key line is never looked at); the next item ends in the first
// byte ("=hex:0a"); the following items are the bytes, with empty items and the lone backslash of a
// continued line passed over. An item whose reading runs into the end of the text is not used,
// except the one that completes the value: once every byte of the block has been read the value is
// found, whether or not a line end follows. Bytes stored before a failure stay in `block`.
RegReadResult ReadRegValue(TextChunkSource& text, std::string_view valueName, std::span<std::uint8_t> block);
// The same for a text held whole in memory.
RegReadResult ReadRegValue(std::span<const std::uint8_t> text, std::string_view valueName,
                           std::span<std::uint8_t> block);

// Reads one item as a byte in hexadecimal, as a numeric literal with the hexadecimal marker would be
// read: leading zeros and either case are fine. Returns the byte, or sets `error` to Overflow (more
// than two significant digits) or TypeMismatch (no digits, or other characters).
std::uint8_t ParseHexByte(std::string_view item, FileError& error);

}  // namespace vt2
