/*
 * Applies one pending key to a text and its selection and returns the new text. Both public
 * overloads run the same template and differ in character type and in how they reach the
 * clipboard. The key and selection are changed in place: the key is cleared once handled, so a
 * second call returns the text as it is.
 */
#include "texts/PendingKey.h"

#include <algorithm>
#include <string>

namespace vt2 {

namespace {

// The insertion on either kind of text: bytes or characters. `character` is what a character key
// inserts; `paste` gives the clipboard's text and `cut` takes the cut selection.
template <class Text, class Paste, class Cut>
Text Insert(std::basic_string_view<typename Text::value_type> text, int maxLength, int& selStart, int& selLength,
            int& pendingKey, const Text& character, Paste paste, Cut cut) {
  using Char = typename Text::value_type;
  const int key = pendingKey;
  if (key == kNoPendingKey) return Text(text);
  // Uses up the key but leaves text and selection alone.
  if (key == kKeyNothing) {
    pendingKey = kNoPendingKey;
    return Text(text);
  }
  const std::size_t size = text.size();
  const std::size_t start = std::min(static_cast<std::size_t>(std::max(selStart, 0)), size);
  // Both values are clamped so that substr stays in range: in a text of 5, start 3 and length 9
  // become 3 and 2.
  const std::size_t length = std::min(static_cast<std::size_t>(std::max(selLength, 0)), size - start);

  Text left(text.substr(0, start));
  if (length > 0 && key == kKeyCut) cut(Text(text.substr(start, length)));

  Text insert;
  if (key == kKeyPaste) {
    insert = paste();
  } else if (IsCharacterKey(key)) {
    insert = character;
  } else if (key != kKeyBackspace && key != kKeyCut && key != kKeyDelete && key > 0 && key <= 255) {
    insert = Text(1, static_cast<Char>(static_cast<unsigned char>(key)));
  }
  Text right(text.substr(start + length));

  // A selection is already gone, being in neither left nor right; only a bare caret removes a
  // neighbour.
  if (length == 0) {
    if (key == kKeyBackspace && !left.empty()) left.pop_back();
    if (key == kKeyDelete && !right.empty()) right.erase(0, 1);
  }
  if (key != kKeyBackspace && key != kKeyCut && key != kKeyDelete) {
    // Room is counted without the selection: limit 10 with 4 left and 3 right keeps 3 characters
    // of a longer paste. Negative room counts as 0, so existing text is not shortened.
    const long room = static_cast<long>(maxLength) - static_cast<long>(left.size() + right.size());
    if (static_cast<long>(insert.size()) > room) insert.resize(static_cast<std::size_t>(std::max(room, 0L)));
  }
  pendingKey = kNoPendingKey;
  selStart = static_cast<int>(left.size() + insert.size());
  selLength = 0;
  return left + insert + right;
}

}  // namespace

std::u32string InsertPendingKey(std::u32string_view text, int maxLength, int& selStart, int& selLength,
                                int& pendingKey, const std::u32string& clipboardText, std::u32string* cutText) {
  const std::u32string character =
      IsCharacterKey(pendingKey) ? std::u32string(1, static_cast<char32_t>(pendingKey - kKeyCharacter)) : std::u32string();
  return Insert<std::u32string>(
      text, maxLength, selStart, selLength, pendingKey, character, [&] { return clipboardText; },
      [&](const std::u32string& selection) {
        // With a null cutText the selection is still removed, just not handed back.
        if (cutText != nullptr) *cutText = selection;
      });
}

std::string InsertPendingKey(std::string_view text, int maxLength, int& selStart, int& selLength,
                             int& pendingKey, Clipboard& clipboard) {
  // The byte form has no character beyond a byte: a character key inserts "?".
  return Insert<std::string>(
      text, maxLength, selStart, selLength, pendingKey, std::string(1, '?'), [&] { return clipboard.Text(); },
      [&](const std::string& selection) { clipboard.SetText(selection); });
}

}  // namespace vt2
