#pragma once
// The key that travels across a window change: the key that opened the text editor, or a key
// pad pick, applied to a text at its selection when the text field gets the focus.
#include <string>
#include <string_view>

namespace vt2 {

// Key codes with a meaning of their own; any other nonzero code is the character with that code.
inline constexpr int kNoPendingKey = 0;  // nothing pending: the field selects its whole text
inline constexpr int kKeyNothing = 13;   // nothing to insert: the text stays as it is
inline constexpr int kKeyBackspace = 8;
inline constexpr int kKeyPaste = 22;     // Ctrl+V
inline constexpr int kKeyCut = 24;       // Ctrl+X
inline constexpr int kKeyDelete = 300;
// A typed character the game has no byte for travels as itself: kKeyCharacter + its code point
// (above every code point, so it never meets the codes above).
inline constexpr int kKeyCharacter = 0x200000;
constexpr bool IsCharacterKey(int key) { return key > kKeyCharacter && key <= kKeyCharacter + 0x10FFFF; }

// Text-only clipboard, as the program uses it.
class Clipboard {
 public:
  virtual ~Clipboard() = default;
  virtual std::string Text() = 0;
  virtual void SetText(const std::string& text) = 0;
};

// Applies pendingKey to text at the selection (selStart, selLength) and returns the new text.
// A typed or pasted character replaces the selection and is cut so the text stays within
// maxLength; Backspace and Delete remove the selection or one character; cut puts the selection
// on the clipboard and removes it. Afterwards the selection is a caret after the inserted part
// and pendingKey is 0. With pendingKey 0 nothing changes at all. A selection reaching past the
// text is taken as ending at the text's end.
std::string InsertPendingKey(std::string_view text, int maxLength, int& selStart, int& selLength,
                             int& pendingKey, Clipboard& clipboard);

// The same on a text of characters (code points), as a field holds it: a character the game has
// no byte for stays itself, and a character key (IsCharacterKey) goes in as its character. The
// clipboard texts are characters too; maxLength and the selection count characters.
std::u32string InsertPendingKey(std::u32string_view text, int maxLength, int& selStart, int& selLength,
                                int& pendingKey, const std::u32string& clipboardText,
                                std::u32string* cutText);

}  // namespace vt2
