#pragma once
// The main window with a scripted dialogs port, for the tests of the save game tab pages: puts a
// block into a slot as a finished load would, finds controls by their names, saves a slot to a
// ".bin" file through the Save command and reads the saved bytes back. The rig never refreshes a
// page on its own after Put: what a test sees on a page is what its own clicks left there.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QStyle>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <cstring>
#include <memory>
#include <optional>
#include <source_location>
#include <sstream>
#include <vector>

#include "../app/FakeDialogPort.h"
#include "app/AppState.h"
#include "ui/pages/TracksTab.h"
#include "ui/shell/MainWindow.h"

namespace vt2::test {

using Block = std::vector<std::uint8_t>;

// A save game block in which every car is in play (car bits clear), with campaign type 0.
inline Block PlainSaveGame() { return Block(kSaveGameSize, 0); }

struct TabRig {
  explicit TabRig(const QString& commandLine = QString(), std::optional<QString> homePage = std::nullopt) {
    MainWindowSetup setup;
    setup.commandLine = commandLine;
    setup.homePage = std::move(homePage);
    setup.dialogs = &port;
    setup.openUrl = [this](const QUrl& url) { opened << url; };
    window = std::make_unique<frmVt2SaveMixer>(setup);
  }

  // A track's frame, box and lists exist once their page was shown; asking for them builds the
  // page first, as opening its tab would (the page then reads the slot on show).
  template <class T>
  T* Find(const QString& name) const {
    T* found = window->findChild<T*>(name);
    if (found == nullptr) found = BuildTrackControl<T>(name);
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

  // Saves the shown slot as the user would (the File source, then Save into a ".bin" file) and
  // returns the file's bytes. No page is refreshed on the way, so a test checks its widgets before
  // or after the save alike. The save's conversation goes into `saveEvents` (and out of
  // `port.events`, which stays the test's own). A failed save fails the test here, with what the
  // save said; the block returned then is all zeros, so that the caller's indexing stays in bounds.
  Block SaveAndRead(std::source_location where = std::source_location::current()) {
    const std::size_t before = port.events.size();
    const int slot = window->State().currentSlot;
    Find<QRadioButton>(QStringLiteral("optSourceFile"))->click();
    const QString path = dir.filePath(QStringLiteral("saved%1.bin").arg(++saves));
    port.QueueSave(path, 2);
    window->mnuSaveData_Click();
    saveEvents.assign(port.events.begin() + static_cast<std::ptrdiff_t>(before), port.events.end());
    port.events.resize(before);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
      std::ostringstream said;
      for (const Event& e : saveEvents) said << "\n  " << e;
      QTest::qFail(("the save wrote no file; it said:" + said.str()).c_str(), where.file_name(), int(where.line()));
      return Block(window->State().Block(slot).size(), 0);
    }
    const QByteArray bytes = file.readAll();
    return Block(bytes.begin(), bytes.end());
  }

  // The window as painted, for a look at the page's colours and layout: into the folder named by
  // VT2_SCREENSHOTS when it is set, else into the rig's temporary folder (painted and saved, then
  // gone).
  void Screenshot(const QString& name) {
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const QString chosen = qEnvironmentVariable("VT2_SCREENSHOTS");
    QDir out(chosen.isEmpty() ? dir.filePath(QStringLiteral("screenshots")) : chosen);
    out.mkpath(QStringLiteral("."));
    QVERIFY(window->grab().save(out.filePath(name + QStringLiteral(".png"))));
  }

  template <class T>
  T* BuildTrackControl(const QString& name) const {
    for (const char* prefix : {"lstName_", "lstTime_", "chkTrack_", "frmeTrack_"}) {
      bool number = false;
      const int track = name.mid(qsizetype(std::strlen(prefix))).toInt(&number);
      if (!name.startsWith(QLatin1String(prefix)) || !number || track < 0 || track >= int(kTrackCount)) continue;
      if (auto* tracks = window->findChild<TracksTab*>()) tracks->TrackFrame(track);
      return window->findChild<T*>(name);
    }
    return nullptr;
  }

  FakeDialogPort port;
  std::vector<Event> saveEvents;  // the conversation of the last SaveAndRead

  QList<QUrl> opened;  // what the window asked the system to open
  std::unique_ptr<frmVt2SaveMixer> window;
  QTemporaryDir dir;
  int saves = 0;
};

}  // namespace vt2::test
