/*
 * Runs InsertPendingKey over a table of texts, selections and key codes and compares the returned
 * text, the caret and the clipboard with what each row expects. The new text comes back as the
 * result, while start, length and key are variables that the call updates in place. An in-memory
 * clipboard takes the place of a real one, so a row can preset what paste reads and check what cut
 * writes.
 */
#include "texts/PendingKey.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace vt2 {
namespace {

class FakeClipboard : public Clipboard {
 public:
  std::string text;
  // Counts the writes, because comparing the text alone would miss a SetText with the value
  // already held.
  int sets = 0;
  std::string Text() override { return text; }
  void SetText(const std::string& t) override {
    text = t;
    ++sets;
  }
};

TEST(InsertPendingKey, AppliesTheKeyAtTheSelection) {
  struct Case {
    const char* name;
    std::string text;
    // The free room is maxLength less the characters that stay: pasting "12345" at 4 into 8
    // characters with a maximum of 10 leaves room for 2, so "12" goes in and the caret ends at 6.
    int maxLength, start, length, key;
    std::string clipboardBefore;
    std::string expected;
    int caret;
    std::string clipboardAfter;
  } cases[] = {
      {"typing into a full field changes nothing", "ABCDEFGHIJ", 10, 10, 0, 'K', "", "ABCDEFGHIJ", 10, ""},
      {"typing replaces the whole selection", "Game name", 50, 0, 9, 'x', "", "x", 1, ""},
      {"typing inserts at the caret", "abd", 50, 2, 0, 'c', "", "abcd", 3, ""},
      {"extended code is one byte", "ab", 50, 2, 0, 233, "", "ab\xE9", 3, ""},
      {"backspace at 0 changes nothing", "abc", 50, 0, 0, 8, "", "abc", 0, ""},
      {"backspace removes one character", "abc", 50, 2, 0, 8, "", "ac", 1, ""},
      {"backspace removes the selection", "abcdef", 50, 1, 3, 8, "", "aef", 1, ""},
      {"delete at the end changes nothing", "abc", 50, 3, 0, 300, "", "abc", 3, ""},
      {"delete removes the next character", "abc", 50, 0, 0, 300, "", "bc", 0, ""},
      {"delete removes the selection", "abcdef", 50, 2, 2, 300, "", "abef", 2, ""},
      {"cut takes the selection to the clipboard", "hello", 50, 0, 5, 24, "old", "", 0, "hello"},
      {"cut without selection leaves all alone", "hello", 50, 2, 0, 24, "old", "hello", 2, "old"},
      {"paste replaces the selection", "abcdef", 50, 1, 2, 22, "XY", "aXYdef", 3, "XY"},
      {"paste is cut to the free room", "ABCDEFGH", 10, 4, 0, 22, "12345", "ABCD12EFGH", 6, "12345"},
      {"paste into a full selection fits", "ABCDEFGHIJ", 10, 0, 10, 22, "0123456789xyz", "0123456789", 10,
       "0123456789xyz"},
      {"13 changes nothing", "abc", 50, 1, 1, 13, "", "abc", 1, ""},
      {"selection past the end is clipped", "abc", 50, 2, 9, 'z', "", "abz", 3, ""},
  };
  for (const Case& c : cases) {
    FakeClipboard clipboard;
    clipboard.text = c.clipboardBefore;
    // Copied for each row, since the call changes them and the checks below still need the row's
    // own values.
    int start = c.start, length = c.length, key = c.key;
    const std::string out = InsertPendingKey(c.text, c.maxLength, start, length, key, clipboard);
    EXPECT_EQ(out, c.expected) << c.name;
    EXPECT_EQ(key, 0) << c.name << ": the pending key is used up";
    EXPECT_EQ(clipboard.text, c.clipboardAfter) << c.name;
    // Key 13 is used up like the others but must leave the selection standing; the other rows end
    // with an empty selection at the caret.
    if (c.key == 13) {
      EXPECT_EQ(start, c.start) << c.name << ": selection kept";
      EXPECT_EQ(length, c.length) << c.name << ": selection kept";
    } else {
      EXPECT_EQ(start, c.caret) << c.name;
      EXPECT_EQ(length, 0) << c.name;
    }
  }
}

TEST(InsertPendingKey, NothingPendingLeavesTextAndSelection) {
  FakeClipboard clipboard;
  int start = 1, length = 2, key = 0;
  EXPECT_EQ(InsertPendingKey("abc", 50, start, length, key, clipboard), "abc");
  EXPECT_EQ(start, 1);
  EXPECT_EQ(length, 2);
  EXPECT_EQ(clipboard.sets, 0);
}

}  // namespace
}  // namespace vt2
