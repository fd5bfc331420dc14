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

// Every slot's loaded flag and block are the same in `opened` and `loaded`, and `slot` took the
// file from the file source as Load remembers it. Reports through QtTest; the caller returns on
// QTest::currentTestFailed().
inline void VerifyOpenedAsLoaded(const AppState& opened, const AppState& loaded, int slot, const char* why) {
  for (int s = 0; s < kSlotCount; ++s) {
    QVERIFY2(opened.SlotLoaded(s) == loaded.SlotLoaded(s), why);
    QVERIFY2(std::equal(opened.Block(s).begin(), opened.Block(s).end(), loaded.Block(s).begin()), why);
  }
  QVERIFY2(opened.memory[slot].source == DataSource::File, why);
  QVERIFY2(opened.memory[slot].loadFileName == loaded.memory[slot].loadFileName, why);
}

}  // namespace vt2::test
