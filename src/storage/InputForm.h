#pragma once
// Which reader an input fits, judged by what it holds rather than by its name: the program reads
// back every form it writes, whatever name the file was given.
//   the block     the input's size is one of the block file sizes the slot takes, and it is not
//                 plain text (a text of 8724 bytes is no save game full of strange names)
//   registry text the input begins as registry text: "REGEDIT4" or "Windows Registry Editor",
//                 after blanks and line ends, in 8-bit text (a UTF-8 byte-order mark allowed) or in
//                 UTF-16LE with its byte-order mark
// An input may fit both (a block that happens to begin with those letters) or neither (a text
// without its first line, a file of another size): then the name and the dialog's filter decide.
// Pure functions: the caller reads the input's first bytes.
#include <cstddef>
#include <cstdint>
#include <span>

namespace vt2 {

// As many first bytes as the judgement needs: one more than the largest block file, so that an
// input that holds more is known not to be a block.
inline constexpr std::size_t kInputProbeSize = 8741;

// The largest input any reader takes: an export of the game's key, a copy of one of its values
// (even one that holds far more than a block), a text lines file, all stay well below it. A larger
// file is refused by its size before it is read, and standard input is read no further.
inline constexpr std::uint64_t kMaxInputSize = 16 * 1024 * 1024;

// Whether `head` (an input's first bytes) begins as registry text does.
bool BeginsAsRegText(std::span<const std::uint8_t> head);

// Whether `head` is plain text: printable characters, blanks, tabs and line ends only, in ASCII or
// valid UTF-8 (a sequence cut at the end of `head` counts as text). A save game or options block
// always holds other bytes (its zero padding and flags).
bool IsPlainText(std::span<const std::uint8_t> head);

struct InputFit {
  bool block = false;    // of a block file's size, and not plain text
  bool regText = false;
  // Exactly one form fits: the content decides.
  bool Decided() const { return block != regText; }
};

// `head` holds the input's first bytes (at least kInputProbeSize of them, or all of a shorter
// input); `size` is the input's whole size, or any number above the largest block file when the
// input is longer than the probe.
InputFit FitOfInput(std::span<const std::uint8_t> head, std::uint64_t size, bool optionsSlot);

}  // namespace vt2
