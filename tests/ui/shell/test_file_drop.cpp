// Files dropped on the main window: one file loads into the shown slot exactly as Load with that
// file chosen in the Open dialog does (same block, same messages, car check, Auto Mix); several
// files, something that is not a file, or a drop on the Mixed slot get a plain message.
#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <memory>
#include <vector>

#include "../../app/FakeDialogPort.h"
#include "LoadedFiles.h"
#include "app/LoadCommand.h"
#include "app/Version.h"
#include "options/OptionsLayout.h"
#include "records/SaveGameLayout.h"
#include "ui/shell/FileDrop.h"
#include "ui/shell/MainWindow.h"

using namespace vt2;
using vt2::test::FakeDialogPort;
using vt2::test::Bytes;
using vt2::test::Pattern;
using vt2::test::Write;

namespace {

struct Rig {
  Rig() {
    MainWindowSetup setup;
    setup.dialogs = &port;
    setup.openUrl = [](const QUrl&) {};
    window = std::make_unique<frmVt2SaveMixer>(setup);
    window->show();
  }
  void ShowSlot(int slot) { window->findChild<QTabWidget*>(QStringLiteral("SSTabSave"))->setCurrentIndex(slot); }
  // As a real drag ends: it enters the control under the cursor (Qt passes it on to the first
  // one up that takes drops), moves there, then drops.
  void Drop(QMimeData* mime, QWidget* target = nullptr) {
    if (target == nullptr) target = window.get();
    const QPoint at = target == window.get() ? QPoint(20, 20) : target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QVERIFY(enter.isAccepted());
    QDragMoveEvent move(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    delete mime;
  }
  void DropFiles(const QStringList& files, QWidget* target = nullptr) {
    auto* mime = new QMimeData;
    QList<QUrl> urls;
    for (const QString& f : files) urls.append(QUrl::fromLocalFile(f));
    mime->setUrls(urls);
    // What a file manager gives too: the path as text, which a text field would take.
    mime->setText(files.join(u'\n'));
    Drop(mime, target);
  }
  void ShowTypeTab(int index) { window->findChild<QTabWidget*>(QStringLiteral("SSTabType"))->setCurrentIndex(index); }
  // The Load command with the file source and `file` chosen with "All supported".
  void LoadWithDialog(const QString& file) {
    window->findChild<QRadioButton*>(QStringLiteral("optSourceFile"))->click();
    port.QueueOpen(file, kLoadFilterAllSupported);
    window->findChild<QPushButton*>(QStringLiteral("cmdLoadData"))->click();
  }
  FakeDialogPort port;
  std::unique_ptr<frmVt2SaveMixer> window;
};


}  // namespace

class TestFileDrop : public QObject {
  Q_OBJECT

 private slots:
  void dropLoadsAsTheLoadCommandDoes();
  void twoDroppedSavesAreMixed();
  void dropsThatAreNotOneFileAreRefused();
  void aFileDroppedOnAnyControlLoads();
  void textDroppedOnATextFieldIsTheFields();
};

// Each file is dropped on one window and loaded through the Open dialog on another: the slot,
// its loaded flag, the source and every message must be the same.
void TestFileDrop::dropLoadsAsTheLoadCommandDoes() {
  QTemporaryDir dir;
  for (const vt2::test::FileOfAKind& c : vt2::test::FilesOfEachKind(dir)) {
    Rig dropped;
    Rig loaded;
    dropped.ShowSlot(c.slot);
    loaded.ShowSlot(c.slot);
    dropped.DropFiles({c.file});
    loaded.LoadWithDialog(c.file);
    vt2::test::VerifyOpenedAsLoaded(dropped.port.Messages(), dropped.window->State(), loaded.port.Messages(),
                                    loaded.window->State(), c.slot, c.why);
    if (QTest::currentTestFailed()) return;
  }
}

void TestFileDrop::twoDroppedSavesAreMixed() {
  QTemporaryDir dir;
  const QString one = Write(dir, "one.bin", Bytes(Pattern(kSaveGameSize, 3)));
  const QString two = Write(dir, "two.bin", Bytes(Pattern(kSaveGameSize, 4)));
  Rig rig;
  rig.DropFiles({one});
  rig.ShowSlot(kSaveGame2);
  rig.DropFiles({two});
  QVERIFY(rig.window->State().SlotLoaded(kSaveGame1));
  QVERIFY(rig.window->State().SlotLoaded(kSaveGame2));
  QVERIFY2(rig.window->State().SlotLoaded(kMixedSaveGame), "Auto Mix ran after the second drop");
}

void TestFileDrop::dropsThatAreNotOneFileAreRefused() {
  QTemporaryDir dir;
  const QString one = Write(dir, "one.bin", Bytes(Pattern(kSaveGameSize, 5)));
  const QString two = Write(dir, "two.bin", Bytes(Pattern(kSaveGameSize, 6)));
  const QString taken = QStringLiteral(
      "Drop one file: a save game on \"Save Game 1\" or \"Save Game 2\", the options on \"Game Options\"\r\n"
      "(a registry file, a binary file or the game's \"Configuration Data\"), as Load reads it.");
  const QString title = QString::fromLatin1(kProgramTitle.data(), static_cast<qsizetype>(kProgramTitle.size()));
  auto info = [&](const QString& text) { return Message{title, text, MsgIcon::Information, MsgButtons::Ok, MsgAnswer::Ok}; };

  Rig rig;
  rig.DropFiles({one, two});
  auto* text = new QMimeData;
  text->setText(QStringLiteral("Anna 00:17:35"));
  rig.Drop(text);
  auto* web = new QMimeData;
  web->setUrls({QUrl(QStringLiteral("https://vt2-save-mixer.example.org/save.bin"))});
  rig.Drop(web);
  QCOMPARE(rig.port.Messages(), (QList<Message>{
                                    info("2 files were dropped; only one can be loaded at a time.\r\n" + taken),
                                    info("What was dropped is not a file.\r\n" + taken),
                                    info("What was dropped is not a file.\r\n" + taken),
                                }));
  for (int slot = 0; slot < kSlotCount; ++slot) QVERIFY(!rig.window->State().SlotLoaded(slot));

  // The Mixed slot is made by mixing: a file dropped there is not loaded.
  Rig mixed;
  mixed.DropFiles({one});
  mixed.ShowSlot(kSaveGame2);
  mixed.DropFiles({two});
  mixed.ShowSlot(kMixedSaveGame);
  QCOMPARE(mixed.window->State().currentSlot, kMixedSaveGame);
  const auto block = mixed.window->State().Block(kMixedSaveGame);
  const std::vector<std::uint8_t> before(block.begin(), block.end());
  mixed.port.Clear();
  mixed.DropFiles({two});
  QCOMPARE(mixed.port.Messages(), QList<Message>{MixedSlotDropMessage()});
  QVERIFY(std::equal(before.begin(), before.end(), mixed.window->State().Block(kMixedSaveGame).begin()));
}

// A real drop goes to the control under the cursor. Wherever the file lands, it loads as Load with
// that file does, and no field takes its path as text.
void TestFileDrop::aFileDroppedOnAnyControlLoads() {
  QTemporaryDir dir;
  const QString first = Write(dir, "first.bin", Bytes(Pattern(kSaveGameSize, 7)));
  const QString second = Write(dir, "second.bin", Bytes(Pattern(kSaveGameSize, 8)));
  struct Case {
    const char* why;
    const char* target;
  };
  const Case cases[] = {
      {"a text field, which takes drops of its own", "txtNumOfLaps"},
      {"a button", "cmdLoadData"},
      {"a label, which takes no drops: Qt passes the drop up to the window", "lblNumOfLaps"},
      {"the slot tabs", "SSTabSave"},
  };
  constexpr int kBonusTab = 2;
  for (const Case& c : cases) {
    Rig dropped;
    Rig loaded;
    dropped.DropFiles({first});
    loaded.DropFiles({first});
    dropped.ShowTypeTab(kBonusTab);
    loaded.ShowTypeTab(kBonusTab);
    auto* target = dropped.window->findChild<QWidget*>(QLatin1String(c.target));
    QVERIFY2(target != nullptr && target->isVisible() && target->isEnabled(), c.why);
    dropped.port.Clear();
    loaded.port.Clear();
    dropped.DropFiles({second}, target);
    loaded.LoadWithDialog(second);
    QVERIFY2(dropped.port.Messages() == loaded.port.Messages(), c.why);
    const AppState& a = dropped.window->State();
    const AppState& b = loaded.window->State();
    QVERIFY2(std::equal(a.Block(kSaveGame1).begin(), a.Block(kSaveGame1).end(), b.Block(kSaveGame1).begin()), c.why);
    QCOMPARE(a.memory[kSaveGame1].loadFileName, second);
    for (auto* field : dropped.window->findChildren<QLineEdit*>())
      QVERIFY2(!field->text().contains(QLatin1String("second")), c.why);
  }
}

// Text dropped on a text field goes into the field, as in any program; dropped elsewhere it is
// not a file and gets the message.
void TestFileDrop::textDroppedOnATextFieldIsTheFields() {
  QTemporaryDir dir;
  Rig rig;
  rig.DropFiles({Write(dir, "save.bin", Bytes(Pattern(kSaveGameSize, 9)))});
  rig.ShowTypeTab(2);
  auto* laps = rig.window->findChild<QLineEdit*>(QStringLiteral("txtNumOfLaps"));
  QVERIFY(laps != nullptr && laps->isEnabled());
  laps->clear();  // the field may put back a smallest value of its own
  const QString before = laps->text();
  QVERIFY(before.size() < laps->maxLength());
  rig.port.Clear();
  auto* text = new QMimeData;
  text->setText(QStringLiteral("7"));
  rig.Drop(text, laps);
  QCOMPARE(laps->text().size(), before.size() + 1);
  QVERIFY(laps->text().contains(u'7'));
  QVERIFY(rig.port.Messages().isEmpty());
}

QTEST_MAIN(TestFileDrop)
#include "test_file_drop.moc"
