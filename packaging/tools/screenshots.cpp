// Takes the README's pictures of the real window: generated save games are dropped on Save Game 1
// and 2 (Auto Mix makes the Mixed Save Game), generated options on Game Options, and the window is
// walked through its tabs; each picture is grabbed from the screen (run it under a virtual X
// server, see scripts/screenshots.sh). Pages and windows that the program does not have yet are
// skipped with a note.
//   vt2-screenshots OUTDIR
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <random>

#include "app/DialogPort.h"
#include "options/OptionsLayout.h"
#include "records/RecordEntry.h"
#include "records/SaveGameLayout.h"
#include "texts/TextLines.h"
#include "ui/shell/MainWindow.h"
#include "DemoSaves.h"

using namespace vt2;

namespace {

// Answers every question with OK and prints every message, so that nothing waits for a person.
class AnsweringPort : public DialogPort {
 public:
  MsgAnswer Show(const Message& message) override {
    std::fprintf(stderr, "message: %s: %s\n", qPrintable(message.title), qPrintable(message.text));
    return MsgAnswer::Ok;
  }
  FileDialogResult ChooseOpenFile(const FileDialogRequest&) override { return {}; }
  FileDialogResult ChooseSaveFile(const FileDialogRequest&) override { return {}; }
  std::optional<std::uint32_t> ChooseColour(const QString&, std::uint32_t) override { return std::nullopt; }
  void SetBusy(bool) override {}
};

bool WriteFile(const QString& path, const std::vector<std::uint8_t>& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) &&
         file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size())) ==
             static_cast<qint64>(bytes.size());
}

QString g_out;

// Grabs the part of the screen that the given windows cover.
void Shot(const QString& name, const QList<QWidget*>& windows) {
  QApplication::processEvents();
  QTest::qWait(300);
  QRect area;
  for (QWidget* w : windows) area |= w->frameGeometry();
  const QPixmap pixmap = QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
  const QString path = g_out + u'/' + name + QStringLiteral(".png");
  if (pixmap.save(path)) std::fprintf(stderr, "wrote %s\n", qPrintable(path));
  else std::fprintf(stderr, "could not write %s\n", qPrintable(path));
}

QTabWidget* Tabs(QWidget* window, const char* name) { return window->findChild<QTabWidget*>(QString::fromLatin1(name)); }

// Runs `act` on the modal window that `open` shows (polling for it), then closes it with Escape.
// Returns false when no modal window appeared.
bool WithModal(const std::function<void()>& open, const std::function<void(QWidget*)>& act, QWidget* known = nullptr) {
  bool seen = false;
  auto* timer = new QTimer;
  int tries = 0;
  QObject::connect(timer, &QTimer::timeout, [&, timer] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != nullptr && modal != known) {
      timer->stop();
      seen = true;
      act(modal);
      if (QApplication::activeModalWidget() == modal) QTest::keyClick(modal, Qt::Key_Escape);
      if (QApplication::activeModalWidget() == modal) modal->close();
    } else if (++tries > 30) {
      timer->stop();
    }
  });
  timer->start(100);
  open();
  QTest::qWait(200);
  timer->stop();
  timer->deleteLater();
  return seen;
}

// The page of a type tab is pictured only when it has its controls (pages are built when first
// shown, so this is asked after showing it).
bool HasControls(QTabWidget* tabs, int index) {
  QApplication::processEvents();
  QWidget* page = tabs->widget(index);
  return page != nullptr && page->findChildren<QWidget*>().size() > 10;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  if (QApplication::arguments().size() != 2) {
    std::fprintf(stderr, "usage: vt2-screenshots OUTDIR\n");
    return 2;
  }
  g_out = QApplication::arguments()[1];
  QDir().mkpath(g_out);
  QTemporaryDir saves;
  const QString anna = saves.filePath(QStringLiteral("anna.bin"));
  const QString bob = saves.filePath(QStringLiteral("bob.bin"));
  const QString options = saves.filePath(QStringLiteral("options.bin"));
  if (!WriteFile(anna, DemoSaveGame(7, {"Anna", "Anna", "Anna", "Bob"})) || !WriteFile(bob, DemoSaveGame(8, {"Bob", "Bob", "Bob", "Cy"})) ||
      !WriteFile(options, DemoOptions()))
    return 1;

  AnsweringPort port;
  MainWindowSetup setup;
  setup.commandLine = QStringLiteral("/expert");
  setup.dialogs = &port;
  setup.openUrl = [](const QUrl&) {};
  frmVt2SaveMixer window(setup);
  window.move(0, 0);
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) std::fprintf(stderr, "the window was not shown\n");
  QTabWidget* slotTabs = Tabs(&window, "SSTabSave");
  QTabWidget* types = Tabs(&window, "SSTabType");

  // Two friends' saves: Auto Mix makes the Mixed Save Game after the second.
  slotTabs->setCurrentIndex(0);
  window.LoadDroppedFile(anna);
  slotTabs->setCurrentIndex(1);
  window.LoadDroppedFile(bob);
  slotTabs->setCurrentIndex(3);
  window.LoadDroppedFile(options);

  slotTabs->setCurrentIndex(2);
  types->setCurrentIndex(0);
  Tabs(&window, "SSTabTrack")->setCurrentIndex(1);  // the scramble tracks, with medals
  Shot(QStringLiteral("records"), {&window});

  const struct {
    int tab;
    const char* name;
  } pages[] = {{1, "cars"}, {2, "bonus"}, {4, "expert"}};
  for (const auto& page : pages) {
    if (types->isTabVisible(page.tab)) types->setCurrentIndex(page.tab);
    if (!types->isTabVisible(page.tab) || !HasControls(types, page.tab)) {
      std::fprintf(stderr, "skipped %s: the page is not there yet\n", page.name);
      continue;
    }
    Shot(QString::fromLatin1(page.name), {&window});
  }

  // The record editor: Enter on a row of the records view.
  types->setCurrentIndex(0);
  Tabs(&window, "SSTabTrack")->setCurrentIndex(1);
  auto* list = window.findChild<QListWidget*>(QStringLiteral("lstName_20"));
  const bool editor = list != nullptr && WithModal(
      [&] {
        list->setFocus();
        list->setCurrentRow(0);
        QTest::keyClick(list, Qt::Key_Return);
      },
      [&](QWidget* modal) { Shot(QStringLiteral("editor"), {&window, modal}); });
  if (!editor) std::fprintf(stderr, "skipped editor: no record editor opened\n");

  // The texts with the one-line editor and its key pad (F4 in the editor).
  slotTabs->setCurrentIndex(3);
  types->setCurrentIndex(3);
  QLineEdit* field = nullptr;
  for (QLineEdit* edit : window.findChildren<QLineEdit*>())
    if (edit->objectName().startsWith(QStringLiteral("txtSMS")) && edit->isVisible()) {
      field = edit;
      break;
    }
  bool texts = false;
  if (field != nullptr) {
    texts = WithModal([&] { QTest::mouseDClick(field, Qt::LeftButton); },
                      [&](QWidget* textEditor) {
                        const bool pad = WithModal(
                            [&] {
                              QWidget* focus = QApplication::focusWidget();
                              QTest::keyClick(focus != nullptr ? focus : textEditor, Qt::Key_F4);
                            },
                            [&](QWidget* keyPad) { Shot(QStringLiteral("texts"), {&window, textEditor, keyPad}); }, textEditor);
                        if (!pad) Shot(QStringLiteral("texts"), {&window, textEditor});
                      });
  }
  if (!texts && field != nullptr) {
    Shot(QStringLiteral("texts"), {&window});
    texts = true;
  }
  if (!texts) std::fprintf(stderr, "skipped texts: the page is not there yet\n");

  // Who leads where: the standings window from the Tools menu, over all three save games.
  slotTabs->setCurrentIndex(2);
  QApplication::processEvents();
  QWidget* standings = nullptr;
  if (QAction* entry = window.findChild<QAction*>(QStringLiteral("mnuStandings")); entry != nullptr && entry->isEnabled()) {
    entry->trigger();
    QTest::qWait(200);
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->objectName() == QStringLiteral("frmStandings") && top->isVisible()) standings = top;
  }
  if (standings != nullptr) {
    Shot(QStringLiteral("standings"), {standings});
    standings->close();
  } else {
    std::fprintf(stderr, "skipped standings: the window is not there yet\n");
  }

  window.close();
  return 0;
}
