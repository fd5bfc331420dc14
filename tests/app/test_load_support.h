#pragma once
// What the Load and Save command tests share: a scratch folder set up as the program's folder,
// a state pointing into it, recording hooks, and the stand-in `wine` on the PATH.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <random>
#include <string>
#include <vector>

#include "../support/NotOnWindows.h"
#include "FakeDialogPort.h"
#include "app/AppState.h"
#include "app/LoadCommand.h"
#include "app/SlotFiles.h"

namespace vt2::test {

inline const QString kRetailKey = QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Orvex\\Veltrane\\BootSys");
inline const QString kFakeWineDir = QStringLiteral(VT2_TEST_DATA_DIR "/fake-wine");

// Sets (or with a null value removes) an environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const QByteArray& value) : m_name(name), m_had(qEnvironmentVariableIsSet(name)) {
    m_old = qgetenv(name);
    if (value.isNull()) qunsetenv(name);
    else qputenv(name, value);
  }
  ~ScopedEnv() {
    if (m_had) qputenv(m_name, m_old);
    else qunsetenv(m_name);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* m_name;
  bool m_had;
  QByteArray m_old;
};

inline std::vector<std::uint8_t> PatternBlock(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<std::uint8_t> block(size);
  for (auto& b : block) b = static_cast<std::uint8_t>(random());
  return block;
}

inline QByteArray ToBytes(std::span<const std::uint8_t> bytes) {
  return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}
inline std::vector<std::uint8_t> ToVector(std::span<const std::uint8_t> bytes) { return {bytes.begin(), bytes.end()}; }

// A path as the program's messages show it: with the system's own separators (\ on Windows).
inline QString Shown(const QString& path) { return QDir::toNativeSeparators(path); }

inline QByteArray ReadAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QByteArray();
  return file.readAll();
}
inline void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
  ASSERT_EQ(file.write(bytes), bytes.size());
}

// A dialogs port that, like a real file dialog, leaves another folder current after each file
// dialog, so tests see that the command returns to the start folder.
class WanderingPort : public FakeDialogPort {
 public:
  explicit WanderingPort(QString elsewhere) : m_elsewhere(std::move(elsewhere)) {}
  FileDialogResult ChooseOpenFile(const FileDialogRequest& request) override {
    QDir::setCurrent(m_elsewhere);
    return FakeDialogPort::ChooseOpenFile(request);
  }
  FileDialogResult ChooseSaveFile(const FileDialogRequest& request) override {
    QDir::setCurrent(m_elsewhere);
    return FakeDialogPort::ChooseSaveFile(request);
  }

 private:
  QString m_elsewhere;
};

// Records each hook with the number of port events before it and the busy pointer at that time.
struct HookCall {
  std::string name;
  std::size_t afterEvents = 0;
  bool busy = false;
  bool operator==(const HookCall&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const HookCall& c) {
  return os << c.name << "@" << c.afterEvents << (c.busy ? " busy" : "");
}

class RecordingHooks : public LoadHooks {
 public:
  explicit RecordingHooks(FakeDialogPort& port) : m_port(port) {}
  void SlotTabChanged() override { Record("SlotTabChanged"); }
  void CheckCarsAfterLoad() override { Record("CheckCarsAfterLoad"); }
  void RunAutoMix() override { Record("RunAutoMix"); }
  void MixOnMixedSlot() override { Record("MixOnMixedSlot"); }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& c : calls) names.push_back(c.name);
    return names;
  }
  std::vector<HookCall> calls;

 private:
  void Record(const char* name) { calls.push_back({name, m_port.events.size(), m_port.BusyNow()}); }
  FakeDialogPort& m_port;
};

// The stand-in `wine` first on the PATH with a fresh fake registry.
class FakeWineEnv {
 public:
  explicit FakeWineEnv(const QString& registryFolder)
      : m_path("PATH", (kFakeWineDir + ":/usr/bin:/bin").toLocal8Bit()),
        m_registry("VT2_FAKE_REGISTRY", registryFolder.toLocal8Bit()),
        m_fail("VT2_FAKE_WINE_FAIL", QByteArray()),
        m_prefix("WINEPREFIX", MadePrefix(registryFolder).toLocal8Bit()),
        m_folder(registryFolder) {}
  // A Wine prefix that holds a registry, as the program checks before it runs the tool.
  static QString MadePrefix(const QString& registryFolder) {
    QString prefix = registryFolder + "/prefix";
    QDir().mkpath(prefix);
    QFile systemReg(prefix + "/system.reg");
    if (systemReg.open(QIODevice::WriteOnly)) systemReg.write("WINE REGISTRY Version 2\n");
    return prefix;
  }
  QString Prefix() const { return m_folder + "/prefix"; }
  QStringList Calls() const {
    QString log = QString::fromLocal8Bit(ReadAll(m_folder + "/calls.log"));
    QStringList lines = log.split('\n', Qt::SkipEmptyParts);
    return lines;
  }
  QString KeyFolder(const QString& key) const {
    QString name = key;
    name.replace('\\', '#').replace(' ', '_');
    return m_folder + "/keys/" + name;
  }

 private:
  ScopedEnv m_path;
  ScopedEnv m_registry;
  ScopedEnv m_fail;
  ScopedEnv m_prefix;
  QString m_folder;
};

// A scratch folder as the program's folder, the start folder the test's current folder, the
// temporary file in a private folder of its own, and the stand-in wine with its own registry.
class LoadSaveTest : public ::testing::Test {
 protected:
  LoadSaveTest() : wine(m_dir.filePath("registry")), port(m_dir.filePath("elsewhere")), hooks(port) {
    QDir(m_dir.path()).mkpath("elsewhere");
    QDir(m_dir.path()).mkpath("temp");
    QDir(m_dir.path()).mkpath("program");
    Reset();
  }
  // A fresh state, conversation and hook record (the folder's files stay).
  void Reset() {
    state = AppState();
    state.startDirectory = m_start;
    state.programDirectory = m_dir.filePath("program");
    state.tempFilePath = TempFilePathIn(m_dir.filePath("temp"));
    state.registryKey = kRetailKey;
    port.Clear();
    hooks.calls.clear();
  }
  ~LoadSaveTest() override { QDir::setCurrent(m_start); }

  QString Path(const QString& name) const { return m_dir.filePath(name); }
  void FillSlot(int slot, std::uint8_t value, bool loaded) {
    auto block = state.Block(slot);
    std::fill(block.begin(), block.end(), value);
    state.slotData[slot].loaded = loaded;
  }
  std::vector<Event> EventsAfter(std::size_t from) const {
    return {port.events.begin() + static_cast<std::ptrdiff_t>(std::min(from, port.events.size())), port.events.end()};
  }

  QString m_start = QDir::currentPath();
  QTemporaryDir m_dir;
  ScopedEnv m_home{"HOME", m_dir.filePath("home").toLocal8Bit()};  // the prefixes looked for
  FakeWineEnv wine;  // never the real Wine: the registry is a folder of this test
  AppState state;
  WanderingPort port;
  RecordingHooks hooks;
};

inline Message Info(const QString& title, const QString& text) {
  return Message{title, text, MsgIcon::Information, MsgButtons::Ok, MsgAnswer::Ok};
}
inline Message Critical(const QString& title, const QString& text) {
  return Message{title, text, MsgIcon::Critical, MsgButtons::Ok, MsgAnswer::Ok};
}

}  // namespace vt2::test
