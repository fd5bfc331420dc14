// The window's text import over the options slot: a file with other than 53 text lines asks
// before anything changes (OK stores as the file says, Cancel leaves every byte), the warnings
// follow, and the changed block is announced once.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <string>

#include "FakeDialogPort.h"
#include "app/TextFileCommands.h"
#include "texts/TextLines.h"

namespace vt2 {
namespace {

using test::FakeDialogPort;

// The remark line at the top is not counted as a text line: Lines(0) yields a file holding just
// the remark, and the import is expected to report 0 lines for it.
std::string Lines(int count) {
  std::string file = ";remark\r\n";
  for (int n = 1; n <= count; ++n) file += "new" + std::to_string(n) + "\r\n";
  return file;
}

// All 53 lines start out as "old1" to "old53", so a line left alone, a line replaced by "newN" and
// a line emptied can be told apart afterwards.
AppState OptionsWithTexts() {
  AppState state;
  state.currentSlot = kGameOptions;
  state.slotData[kGameOptions].loaded = true;
  for (int n = 1; n <= 53; ++n) StoreTextLine(state.Block(kGameOptions), n, "old" + std::to_string(n));
  return state;
}

TEST(TextImportCommand, OtherThan53LinesAskFirst) {
  struct Case {
    const char* name;
    int lines;
    MsgAnswer answer;
    const char* firstLine;  // of the question; nullptr: none asked
    bool stored;
  };
  const Case cases[] = {
      {"0 lines, Cancel: the texts stay", 0, MsgAnswer::Cancel, "Too less lines - 0 lines only - should be 53 lines",
       false},
      {"0 lines, OK: every text emptied, as asked", 0, MsgAnswer::Ok,
       "Too less lines - 0 lines only - should be 53 lines", true},
      {"52 lines, Cancel", 52, MsgAnswer::Cancel, "Too less lines - 52 lines only - should be 53 lines", false},
      {"52 lines, OK: line 53 empty", 52, MsgAnswer::Ok, "Too less lines - 52 lines only - should be 53 lines", true},
      {"53 lines: no question", 53, MsgAnswer::Cancel, nullptr, true},
      {"54 lines, Cancel", 54, MsgAnswer::Cancel, "Too much lines - should be 53 lines", false},
      {"54 lines, OK: the 54th left out", 54, MsgAnswer::Ok, "Too much lines - should be 53 lines", true},
  };
  for (const Case& c : cases) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("textout.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const std::string text = Lines(c.lines);
    file.write(text.data(), qint64(text.size()));
    // Closing writes out what QFile still buffers, so the import, which opens the file by its
    // path, finds all the lines.
    file.close();

    AppState state = OptionsWithTexts();
    const auto before = state.slotData[kGameOptions].bytes;
    int notices = 0;
    // Counts calls whatever their arguments, so announcing one import twice would show as 2.
    const auto listening = state.blockNotice.Listen([&](int, const void*) { ++notices; });
    FakeDialogPort port;
    // An answer is queued just where a question is expected. The Cancel in the 53-line row is
    // therefore never used.
    if (c.firstLine != nullptr) port.QueueAnswer(c.answer);

    EXPECT_EQ(ImportTextOut(state, port, path), c.stored) << c.name;
    const QList<Message> messages = port.Messages();
    if (c.firstLine == nullptr) {
      EXPECT_TRUE(messages.isEmpty()) << c.name;
    } else {
      ASSERT_EQ(messages.size(), 1) << c.name;
      EXPECT_EQ(messages[0].title, QStringLiteral("WARNING")) << c.name;
      EXPECT_EQ(messages[0].buttons, MsgButtons::OkCancel) << c.name;
      EXPECT_EQ(messages[0].defaultButton, MsgAnswer::Cancel) << c.name;
      // The line break belongs to the match, so the first line must end exactly there; what the
      // question says after it is not compared.
      EXPECT_TRUE(messages[0].text.startsWith(QString::fromLatin1(c.firstLine) + QStringLiteral("\r\n"))) << c.name;
    }
    const auto block = state.Block(kGameOptions);
    if (!c.stored) {
      EXPECT_EQ(state.slotData[kGameOptions].bytes, before) << c.name << ": Cancel changes no byte";
      EXPECT_EQ(notices, 0) << c.name;
      continue;
    }
    EXPECT_EQ(notices, 1) << c.name;
    for (int n = 1; n <= 53; ++n) {
      const std::string expected = n <= c.lines ? "new" + std::to_string(n) : std::string();
      EXPECT_EQ(ReadTextLine(block, n), expected) << c.name << " line " << n;
    }
  }
}

}  // namespace
}  // namespace vt2
