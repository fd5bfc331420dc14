#pragma once
// The main window with a scripted dialogs port, for the tests of the save game tab pages: puts a
// block into a slot as a finished load would, finds controls by their names, saves a slot to a
// ".bin" file through the Save command and reads the saved bytes back.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QStyle>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <vector>

#include "../app/FakeDialogPort.h"
#include "app/AppState.h"
#include "ui/MainWindow.h"

namespace vt2::test {

using Block = std::vector<std::uint8_t>;

// A save game block in which every car is in play (car bits clear), with campaign type 0.
inline Block PlainSaveGame() { return Block(kSaveGameSize, 0); }

struct TabRig {
  explicit TabRig(const QString& commandLine = QString()) {
    MainWindowSetup setup;
    setup.commandLine = commandLine;
    setup.dialogs = &port;
    setup.openUrl = [this](const QUrl& url) { opened << url; };
    window = std::make_unique<frmVt2SaveMixer>(setup);
  }

  template <class T>
  T* Find(const QString& name) const {
    T* found = window->findChild<T*>(name);
    if (found == nullptr) qFatal("control %s not found", qPrintable(name));
    return found;
  }
  template <class T>
  T* Find(const char* name, int index) const {
    return Find<T>(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(index));
  }
  QTabWidget* SlotTabs() const { return Find<QTabWidget>(QStringLiteral("SSTabSave")); }
  QTabWidget* TypeTabs() const { return Find<QTabWidget>(QStringLiteral("SSTabType")); }

  // Puts a block into a slot as a finished load would, shows that slot and refreshes the window.
  void Put(int slot, const Block& block) {
    auto& row = window->State().slotData[slot];
    std::copy(block.begin(), block.end(), row.bytes.begin());
    row.loaded = true;
    if (SlotTabs()->currentIndex() != slot) SlotTabs()->setCurrentIndex(slot);
    window->RefreshCurrentSlot();
  }
  std::uint8_t Byte(int offset) const {
    return window->State().Block(window->State().currentSlot)[static_cast<std::size_t>(offset)];
  }

  // Saves the shown slot through the Save command into a ".bin" file and returns the file's bytes
  // (empty when the save failed). The conversation of the save is taken out of the port's record.
  Block SaveAndRead() {
    const std::size_t before = port.events.size();
    window->State().memory[window->State().currentSlot].source = DataSource::File;
    window->RefreshCurrentSlot();
    const QString path = dir.filePath(QStringLiteral("saved%1.bin").arg(++saves));
    port.QueueSave(path, 2);
    window->mnuSaveData_Click();
    port.events.resize(before);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll();
    return Block(bytes.begin(), bytes.end());
  }

  // The window as painted, for a look at the page's colours and layout.
  void Screenshot(const QString& name) {
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QDir out(QStringLiteral(VT2_BINARY_DIR "/screenshots"));
    out.mkpath(QStringLiteral("."));
    QVERIFY(window->grab().save(out.filePath(name + QStringLiteral(".png"))));
  }

  FakeDialogPort port;

  QList<QUrl> opened;  // what the window asked the system to open
  std::unique_ptr<frmVt2SaveMixer> window;
  QTemporaryDir dir;
  int saves = 0;
};

}  // namespace vt2::test
