#pragma once
// What the tests of files opened without the Open dialog (dropped, named on the command line)
// share: blocks and files made in code, and the check that a file opened that way left the window
// exactly as Load with the same file chosen in the Open dialog does.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <random>
#include <vector>

#include "app/AppState.h"
#include "options/OptionsLayout.h"
#include "records/SaveGameLayout.h"
#include "storage/RegText.h"

namespace vt2::test {

inline std::vector<std::uint8_t> Pattern(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<std::uint8_t> block(size);
  for (auto& b : block) b = static_cast<std::uint8_t>(random());
  return block;
}

inline QString Write(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
  QFile file(dir.filePath(name));
  if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(name));
  file.write(bytes);
  return file.fileName();
}

inline QByteArray Bytes(const std::vector<std::uint8_t>& block) {
  return QByteArray(reinterpret_cast<const char*>(block.data()), static_cast<qsizetype>(block.size()));
}

// A file opened without the Open dialog left the window as Load with the same file chosen there
// does: the same messages (`Messages` of each window's dialog port), every slot's loaded flag and
// block the same, and `slot` took the file from the file source as Load remembers it. Reports
// through QtTest; the caller returns on QTest::currentTestFailed().
template <typename Messages>
void VerifyOpenedAsLoaded(const Messages& openedMessages, const AppState& opened, const Messages& loadedMessages,
                          const AppState& loaded, int slot, const char* why) {
  QVERIFY2(openedMessages == loadedMessages, why);
  for (int s = 0; s < kSlotCount; ++s) {
    QVERIFY2(opened.SlotLoaded(s) == loaded.SlotLoaded(s), why);
    QVERIFY2(std::equal(opened.Block(s).begin(), opened.Block(s).end(), loaded.Block(s).begin()), why);
  }
  QVERIFY2(opened.memory[slot].source == DataSource::File, why);
  QVERIFY2(opened.memory[slot].loadFileName == loaded.memory[slot].loadFileName, why);
}

// A file of each kind that a player opens without the Open dialog, made in `dir`: why it is in
// the table, the slot it goes to (as the only file named on the command line, or dropped on
// that slot), and whether the command line takes it at all (a missing file is passed over there,
// and a text lines file is read as a save game).
struct FileOfAKind {
  const char* why;
  int slot;
  QString file;
  bool onCommandLine = true;
};
inline std::vector<FileOfAKind> FilesOfEachKind(const QTemporaryDir& dir) {
  const char* const key = "HKEY_LOCAL_MACHINE\\Software\\Orvex\\Veltrane\\BootSys";
  const auto save = Pattern(kSaveGameSize, 1);
  const auto options = Pattern(kOptionsSize, 2);
  return {
      {"a save game as a binary file (the car check speaks on random cars)", kSaveGame1,
       Write(dir, "save.bin", Bytes(save))},
      {"a save game as registry text", kSaveGame1,
       Write(dir, "save.reg", QByteArray::fromStdString(WriteRegText(save, key, kSaveGameValueName)))},
      {"the options as a binary file", kGameOptions, Write(dir, "options.bin", Bytes(options))},
      {"the options as registry text", kGameOptions,
       Write(dir, "options.reg", QByteArray::fromStdString(WriteRegText(options, key, kOptionsValueName)))},
      {"a binary file of the wrong size: the size message", kSaveGame1, Write(dir, "short.bin", QByteArray(100, 'x'))},
      {"registry text without either value: not found", kSaveGame1,
       Write(dir, "other.reg", "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Other]\r\n\"Name\"=\"x\"\r\n")},
      {"a file that is not there", kSaveGame2, dir.filePath("missing.bin"), false},
      {"a text lines file on the options slot: not imported this way", kGameOptions,
       Write(dir, "texts.txt", "x\r\n"), false},
  };
}

}  // namespace vt2::test
