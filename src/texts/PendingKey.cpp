#include "texts/PendingKey.h"

#include <algorithm>

namespace vt2 {

std::string InsertPendingKey(std::string_view text, int maxLength, int& selStart, int& selLength,
                             int& pendingKey, Clipboard& clipboard) {
  const int key = pendingKey;
  if (key == kNoPendingKey) return std::string(text);
  if (key == kKeyNothing) {
    pendingKey = kNoPendingKey;
    return std::string(text);
  }
  const std::size_t size = text.size();
  const std::size_t start = std::min(static_cast<std::size_t>(std::max(selStart, 0)), size);
  const std::size_t length = std::min(static_cast<std::size_t>(std::max(selLength, 0)), size - start);

  std::string left(text.substr(0, start));
  if (length > 0 && key == kKeyCut) clipboard.SetText(std::string(text.substr(start, length)));

  std::string insert;
  if (key == kKeyPaste) {
    insert = clipboard.Text();
  } else if (key != kKeyBackspace && key != kKeyCut && key != kKeyDelete && key > 0 && key <= 255) {
    insert = std::string(1, static_cast<char>(key));
  }
  std::string right(text.substr(start + length));

  if (length == 0) {
    if (key == kKeyBackspace && !left.empty()) left.pop_back();
    if (key == kKeyDelete && !right.empty()) right.erase(0, 1);
  }
  if (key != kKeyBackspace && key != kKeyCut && key != kKeyDelete) {
    const long room = static_cast<long>(maxLength) - static_cast<long>(left.size() + right.size());
    if (static_cast<long>(insert.size()) > room) insert.resize(static_cast<std::size_t>(std::max(room, 0L)));
  }
  pendingKey = kNoPendingKey;
  selStart = static_cast<int>(left.size() + insert.size());
  selLength = 0;
  return left + insert + right;
}

}  // namespace vt2
