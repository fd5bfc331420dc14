#pragma once
// End-to-end tests of vt2-save-tool: the built executable is run in a scratch folder and its exit
// status, stdout and stderr are checked. Fixtures are built in code here.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdint>
#include <random>
#include <span>
#include <string_view>
#include <vector>

#include "options/OptionsLayout.h"
#include "records/RecordEntry.h"
#include "records/SaveGameLayout.h"
#include "storage/RegText.h"

// Failures show texts as text.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace vt2::test {

using Bytes = std::vector<std::uint8_t>;

inline const QString kFakeWineDir = QStringLiteral(VT2_TEST_DATA_DIR "/fake-wine");
inline const char* kRetailKey = "HKEY_LOCAL_MACHINE\\Software\\Orvex\\Veltrane\\BootSys";

struct ToolResult {
  int exitCode = -1;
  QString out;
  QString err;
  QByteArray outBytes;  // standard output as written (binary data is no UTF-8)
};

inline std::ostream& operator<<(std::ostream& os, const ToolResult& r) {
  return os << "exit " << r.exitCode << "\n--- stdout\n"
            << r.out.left(2000).toStdString() << "\n--- stderr\n"
            << r.err.toStdString();
}

inline QByteArray ToBytes(std::span<const std::uint8_t> bytes) {
  return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}
inline Bytes ToVector(const QByteArray& bytes) { return Bytes(bytes.begin(), bytes.end()); }

// Random bytes, so that a byte out of place shows.
inline Bytes PatternBlock(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  Bytes block(size);
  for (auto& b : block) b = static_cast<std::uint8_t>(random());
  return block;
}

// A time given as decimal values.
inline void PutRecord(Bytes& block, int track, int entry, int minutes, int seconds, int hundredths,
                      std::string_view name) {
  WriteRecordEntry(block, track, entry, WorkingRecord{std::string(name), RecordTime{minutes, seconds, hundredths}});
}

// A scratch folder as the tool's current folder, with a private folder for the temporary file.
class ToolTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // QProcess wants an application object.
    if (!QCoreApplication::instance()) {
      static int argc = 1;
      static char name[] = "test_cli";
      static char* argv[] = {name, nullptr};
      static QCoreApplication app(argc, argv);
    }
  }

  ToolTest() {
    QDir(m_dir.path()).mkpath(QStringLiteral("temp"));
    m_env = QProcessEnvironment::systemEnvironment();
    m_env.insert(QStringLiteral("TMP"), Path(QStringLiteral("temp")));
    m_env.remove(QStringLiteral("TEMP"));
    // The user's folders (the backups of registry values, the prefixes looked for) in the scratch
    // folder too.
    QDir(m_dir.path()).mkpath(QStringLiteral("home"));
    m_env.insert(QStringLiteral("HOME"), Path(QStringLiteral("home")));
    m_env.insert(QStringLiteral("XDG_DATA_HOME"), Path(QStringLiteral("home/.local/share")));
    m_env.insert(QStringLiteral("XDG_CONFIG_HOME"), Path(QStringLiteral("home/.config")));
  }
  // Where registry saves keep their copies.
  QString BackupFolder() const { return Path(QStringLiteral("home/.local/share/Vt2 Save Mixer/backups")); }

  QString Path(const QString& name) const { return m_dir.filePath(name); }

  ToolResult Run(const QStringList& arguments) {
    QProcess process;
    process.setProgram(QStringLiteral(VT2_TOOL_PATH));
    process.setArguments(arguments);
    process.setWorkingDirectory(m_dir.path());
    process.setProcessEnvironment(m_env);
    process.start();
    ToolResult result;
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit) {
      // What there is of a crash: the system's code for it (on Windows the exception's, such as
      // 0xc0000005) and whatever the tool wrote before it.
      ADD_FAILURE() << "vt2-save-tool did not end normally: " << arguments.join(' ').toStdString() << " (status 0x"
                    << QByteArray::number(static_cast<quint32>(process.exitCode()), 16).toStdString() << ", "
                    << process.errorString().toStdString() << ")\n--- stdout\n"
                    << process.readAllStandardOutput().toStdString() << "--- stderr\n"
                    << process.readAllStandardError().toStdString();
      process.kill();
      process.waitForFinished();
      return result;
    }
    result.exitCode = process.exitCode();
    result.outBytes = process.readAllStandardOutput();
    result.out = QString::fromUtf8(result.outBytes);
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
  }

  // The stand-in wine first on the PATH, keeping its registry in the scratch folder.
  void UseFakeWine() {
    m_env.insert(QStringLiteral("PATH"), kFakeWineDir + QStringLiteral(":/usr/bin:/bin"));
    m_env.insert(QStringLiteral("VT2_FAKE_REGISTRY"), Path(QStringLiteral("registry")));
    // A Wine prefix that holds a registry, as the tool checks before it runs wine.
    QDir().mkpath(Path(QStringLiteral("prefix")));
    QFile systemReg(Path(QStringLiteral("prefix/system.reg")));
    if (systemReg.open(QIODevice::WriteOnly)) systemReg.write("WINE REGISTRY Version 2\n");
    m_env.insert(QStringLiteral("WINEPREFIX"), Path(QStringLiteral("prefix")));
  }
  // The WINEPREFIX of each run of the stand-in wine.
  QStringList WinePrefixes() const {
    QFile log(Path(QStringLiteral("registry/prefixes.log")));
    if (!log.open(QIODevice::ReadOnly)) return {};
    return QString::fromLocal8Bit(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
  }
  QStringList WineCalls() const {
    QFile log(Path(QStringLiteral("registry/calls.log")));
    if (!log.open(QIODevice::ReadOnly)) return {};
    return QString::fromLocal8Bit(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
  }

  QString Write(const QString& name, const QByteArray& bytes) {
    QFile file(Path(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << name.toStdString();
    EXPECT_EQ(file.write(bytes), bytes.size());
    return name;
  }
  QString Write(const QString& name, std::span<const std::uint8_t> bytes) { return Write(name, ToBytes(bytes)); }
  // A block as REGEDIT4 text under the retail key.
  QString WriteReg(const QString& name, std::span<const std::uint8_t> block, bool options) {
    return Write(name, QByteArray::fromStdString(WriteRegText(block, kRetailKey, ValueNameFor(options))));
  }
  QByteArray Read(const QString& name) const {
    QFile file(Path(name));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
  }
  bool Exists(const QString& name) const { return QFile::exists(Path(name)); }

  QTemporaryDir m_dir;
  QProcessEnvironment m_env;
};

}  // namespace vt2::test
