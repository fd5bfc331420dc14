// One notice of a changed block, on the real window: every command that changes a slot's block,
// run while each page that can show the slot is the shown page, leaves that page showing the
// block's new bytes; an edit made there afterwards writes from the new bytes, so it never puts
// back a byte the command changed. Each case checks the bytes the Save command writes.
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>
#include <functional>

#include "ModalAction.h"
#include "TabTestRig.h"
#include "app/GameText.h"
#include "options/BonusCatalogue.h"
#include "options/ProgressTable.h"
#include "records/RecordEntry.h"
#include "records/RecordsView.h"
#include "texts/TextLines.h"
#include "ui/pages/TextsTab.h"
#include "ui/windows/EditEntryWindow.h"

using namespace vt2;
using vt2::test::Block;
using vt2::test::TabRig;

namespace {

// Type tabs of the main window.
constexpr int kTracksPage = 0, kCarsPage = 1, kBonusPage = 2, kTextsPage = 3, kExpertPage = 4;

// A save game whose bytes differ with `seed` everywhere, every car in play (so a load raises no
// car question).
Block SaveGame(int seed) {
  Block block(kSaveGameSize);
  for (std::size_t k = 0; k < block.size(); ++k) block[k] = static_cast<std::uint8_t>(k * 7 + std::size_t(seed) * 31);
  for (int car = 0; car < 60; ++car) SetCarInPlay(block, car, true);
  return block;
}

// An options block with 53 lines of plain text that depend on `seed`.
Block Options(int seed) {
  Block block(kOptionsSize, static_cast<std::uint8_t>(seed));
  for (int line = 1; line <= kLastTextLine; ++line)
    StoreTextLine(block, line, "L" + std::to_string(line) + "s" + std::to_string(seed));
  block[kCheatSpeedIllusionOffset] = static_cast<std::uint8_t>(seed % 2);
  return block;
}

struct Rig : TabRig {
  Rig() : TabRig(QStringLiteral("/expert")) {
    window->State().programDirectory = dir.path();
    Find<QCheckBox>(QStringLiteral("chkAutoMix"))->setChecked(false);
  }
  Block Shown() const {
    const auto block = window->State().CurrentBlock();
    return Block(block.begin(), block.end());
  }
  QString WriteFile(const QString& name, const QByteArray& bytes) const {
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) qFatal("cannot write %s", qPrintable(path));
    return path;
  }
  void LoadFile(const Block& block, const char* name) {
    window->State().memory[window->State().currentSlot].source = DataSource::File;
    window->RefreshCurrentSlot();
    port.QueueOpen(WriteFile(QString::fromLatin1(name), QByteArray(reinterpret_cast<const char*>(block.data()),
                                                                    qsizetype(block.size()))),
                   2);
    window->mnuLoadData_Click();
  }
};

// A page: what it shows against the block (empty when it agrees), and an edit made on it, which
// returns the block the edit must leave when it starts from `now` (the block after the command).
struct PageProbe {
  const char* name;
  int typeTab;
  std::function<QString(Rig&)> mismatch;
  std::function<Block(Rig&, Block now)> edit;
};

QString ExpertMismatch(Rig& rig) {
  const int base = rig.Find<QLineEdit>(QStringLiteral("txtBaseByte"))->text().toInt();
  const Block block = rig.Shown();
  for (int i = 0; i < 13; ++i) {
    const QString shown = rig.Find<QLineEdit>("txtByte", i)->text();
    if (shown != QString::number(block[std::size_t(base + i)]))
      return QStringLiteral("byte %1 shows %2, the block holds %3").arg(base + i).arg(shown).arg(block[std::size_t(base + i)]);
  }
  return {};
}

// Up on the byte field: one more than the byte the field shows.
Block ExpertEdit(Rig& rig, Block now, int field) {
  const int base = rig.Find<QLineEdit>(QStringLiteral("txtBaseByte"))->text().toInt();
  QLineEdit* edit = rig.Find<QLineEdit>("txtByte", field);
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_Up);
  auto& byte = now[std::size_t(base + field)];
  if (byte < 255) ++byte;
  return now;
}

const PageProbe kSaveGamePages[] = {
    {"Tracks", kTracksPage,
     [](Rig& rig) -> QString {
       const Block block = rig.Shown();
       for (int t = 0; t < int(kTrackCount); ++t) {
         auto* names = rig.Find<QListWidget>("lstName", t);
         auto* times = rig.Find<QListWidget>("lstTime", t);
         for (int e = 0; e < int(kEntriesPerTrack); ++e) {
           const QString name = FromGameBytes(NameText(block, t, e));
           const QString time = QString::fromStdString(TimeRowText(block, t, e, false));
           if (names->count() <= e || names->item(e)->text() != name || times->item(e)->text() != time)
             return QStringLiteral("track %1 row %2 is not the block's entry").arg(t).arg(e);
         }
       }
       return {};
     },
     // The record editor on the first entry of track 0: a new name, OK; the time stays the block's.
     [](Rig& rig, Block now) {
       rig.Find<QListWidget>("lstName", 0)->setCurrentRow(0);
       test::RunModal<frmEditEntry>([&] { rig.window->EditRecord(0); }, [](frmEditEntry* w) {
         auto* name = w->findChild<QLineEdit*>(QStringLiteral("txtName"));
         name->setText(QStringLiteral("EDITED"));
         w->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
       });
       // Only the name field changes; the time keeps its bytes, whatever they hold.
       const std::string name = "EDITED";
       for (std::size_t k = 0; k <= kRecordNameLength; ++k)
         now[EntryOffset(0, 0) + kEntryName + k] = k < name.size() ? std::uint8_t(name[k]) : 0;
       return now;
     }},
    {"Cars", kCarsPage,
     [](Rig& rig) -> QString {
       const Block block = rig.Shown();
       for (int car = 0; car < 60; ++car)
         if (rig.Find<QCheckBox>("chkCarType", car)->isChecked() != CarInPlay(block, car))
           return QStringLiteral("car %1 is not shown as the block has it").arg(car);
       return {};
     },
     // A "Type III" car (never refused) changes its play state.
     [](Rig& rig, Block now) {
       rig.Find<QCheckBox>("chkCarType", 2)->click();
       SetCarInPlay(now, 2, !CarInPlay(now, 2));
       return now;
     }},
    {"Bonus", kBonusPage,
     [](Rig& rig) -> QString {
       const Block block = rig.Shown();
       // Boxes 25 to 29 (the unknown bits of byte 1027) are filled only while their frame is
       // shown (by "/unknown" or "/dev"); hidden, they keep whatever they held.
       const int last = rig.Find<QWidget>(QStringLiteral("fraBonus_6"))->isHidden() ? 24 : 29;
       for (int item = 0; item <= last; ++item) {
         auto* box = rig.window->findChild<QCheckBox*>(QStringLiteral("chkBonusItem_%1").arg(item));
         if (box != nullptr && box->isChecked() != BonusItemOn(block, item))
           return QStringLiteral("bonus item %1 is not shown as the block has it").arg(item);
       }
       const int open = CombatTracksCounter(block);
       for (int track = 0; track < kCombatTrackCount; ++track)
         if (rig.Find<QCheckBox>("chkMultiTrck", track)->isChecked() != (track < open))
           return QStringLiteral("combat track %1 is not shown as the block has it").arg(track);
       return {};
     },
     [](Rig& rig, Block now) {
       rig.Find<QCheckBox>("chkBonusItem", 0)->click();
       SetBonusItem(now, 0, !BonusItemOn(now, 0));
       return now;
     }},
    // The base 1024 shows the progress table; Up on its last byte (the won flags).
    {"Expert", kExpertPage, ExpertMismatch, [](Rig& rig, Block now) { return ExpertEdit(rig, std::move(now), 12); }},
};

const PageProbe kOptionsPages[] = {
    {"Texts", kTextsPage,
     [](Rig& rig) -> QString {
       const Block block = rig.Shown();
       auto* tab = rig.window->findChild<TextsTab*>();
       for (int f = 1; f <= TextsTab::kFieldCount; ++f) {
         const QString line = FromGameBytes(ReadTextLine(block, tab->LineOfField(f)));
         if (rig.Find<QLineEdit>("txtSMS", f)->text() != line)
           return QStringLiteral("field %1 shows \"%2\", the block holds \"%3\"")
               .arg(f)
               .arg(rig.Find<QLineEdit>("txtSMS", f)->text(), line);
       }
       if (rig.Find<QCheckBox>("chkCheat", 1)->isChecked() != (block[kCheatSpeedIllusionOffset] > 0))
         return QStringLiteral("the speed illusion box is not the block's");
       return {};
     },
     // The speed illusion box stores what it shows, switched.
     [](Rig& rig, Block now) {
       rig.Find<QCheckBox>("chkCheat", 1)->click();
       now[kCheatSpeedIllusionOffset] = now[kCheatSpeedIllusionOffset] > 0 ? 0 : 1;
       return now;
     }},
    // The base 2784 shows the player name; Up on its first character.
    {"Expert", kExpertPage, ExpertMismatch, [](Rig& rig, Block now) { return ExpertEdit(rig, std::move(now), 0); }},
};

struct CommandCase {
  const char* name;
  const char* reason;
  int slot;                            // the slot shown while the command runs
  std::function<void(Rig&)> setUp;     // what the slots hold before
  std::function<void(Rig&)> run;       // the command, as the user gives it
};

const CommandCase kSaveGameCommands[] = {
    {"load", "a file loaded over the shown save game replaces every byte", kSaveGame1,
     [](Rig& rig) { rig.Put(kSaveGame1, SaveGame(1)); },
     [](Rig& rig) { rig.LoadFile(SaveGame(2), "other.bin"); }},
    {"mix", "the mix button on the Mixed slot makes it anew from Save Game 1 and 2", kMixedSaveGame,
     [](Rig& rig) {
       rig.Put(kSaveGame1, SaveGame(1));
       rig.Put(kSaveGame2, SaveGame(2));
       rig.Put(kMixedSaveGame, SaveGame(3));
       rig.Find<QCheckBox>(QStringLiteral("chkKeepMixedData"))->setChecked(false);
     },
     [](Rig& rig) {
       rig.port.QueueAnswer(MsgAnswer::Ok);  // "This will erase current Mixed data!"
       rig.window->mnuLoadData_Click();
     }},
    {"clear records", "every record table gets filler entries", kSaveGame1,
     [](Rig& rig) { rig.Put(kSaveGame1, SaveGame(1)); },
     [](Rig& rig) {
       rig.port.QueueAnswer(MsgAnswer::Ok);
       rig.window->mnuClear_Click();
     }},
    {"fix cars", "the repair puts car 0 in play and sets the campaign type back", kSaveGame1,
     [](Rig& rig) {
       Block block = SaveGame(1);
       for (int car = 0; car < 60; car += 3) SetCarInPlay(block, car, false);
       SetCampaignTypeCounter(block, 2);
       for (int car = 1; car < 60; car += 3) SetCarInPlay(block, car, false);
       rig.Put(kSaveGame1, block);
     },
     [](Rig& rig) {
       rig.port.QueueAnswer(MsgAnswer::Ok);
       rig.window->mnuFixCars_Click();
     }},
    {"fix combat tracks", "won flags 0xF0 with five open combat tracks become 0 (the Expert page kept 240)",
     kSaveGame1,
     [](Rig& rig) {
       Block block = SaveGame(1);
       SetCombatTracksCounter(block, 5);
       block[1036] = 0xF0;
       rig.Put(kSaveGame1, block);
     },
     [](Rig& rig) { rig.window->mnuFixCombatTr_Click(); }},
    {"record editor", "a name corrected in the record editor", kSaveGame1,
     [](Rig& rig) { rig.Put(kSaveGame1, SaveGame(1)); },
     [](Rig& rig) {
       test::RunModal<frmEditEntry>([&] { rig.window->EditRecord(1); }, [](frmEditEntry* w) {
         w->findChild<QLineEdit*>(QStringLiteral("txtName"))->setText(QStringLiteral("NEWNAME"));
         w->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
       });
     }},
};

QByteArray TextFile(int seed) {
  QByteArray file = ";a text lines file\r\n";
  for (int line = 1; line <= kLastTextLine; ++line) file += QStringLiteral("T%1x%2\r\n").arg(line).arg(seed).toLatin1();
  return file;
}

const CommandCase kOptionsCommands[] = {
    {"load options", "an options file loaded over the shown options replaces every byte", kGameOptions,
     [](Rig& rig) { rig.Put(kGameOptions, Options(1)); },
     [](Rig& rig) { rig.LoadFile(Options(2), "other.bin"); }},
    {"text import", "\"textout.txt\" brings 53 new lines", kGameOptions,
     [](Rig& rig) {
       rig.Put(kGameOptions, Options(1));
       rig.WriteFile(QStringLiteral("textout.txt"), TextFile(7));
     },
     [](Rig& rig) { rig.window->findChild<TextsTab*>()->cmdImportTxt_Click(); }},
    {"clear all text", "every line's first byte becomes 0", kGameOptions,
     [](Rig& rig) { rig.Put(kGameOptions, Options(1)); },
     [](Rig& rig) {
       rig.port.QueueAnswer(MsgAnswer::Ok);
       rig.window->findChild<TextsTab*>()->cmdClearAllTxt_Click();
     }},
};

}  // namespace

class TestBlockNotice : public QObject {
  Q_OBJECT

 private slots:
  void everyCommandTimesEveryPage();
  void anEditOnOnePageReachesTheOthers();
};

namespace {

template <std::size_t C, std::size_t P>
void RunTable(const CommandCase (&commands)[C], const PageProbe (&pages)[P], const QString& expertBase) {
  for (const CommandCase& command : commands) {
    for (const PageProbe& page : pages) {
      const QString what = QStringLiteral("%1 with the %2 page shown (%3)")
                               .arg(QLatin1String(command.name), QLatin1String(page.name), QLatin1String(command.reason));
      Rig rig;
      command.setUp(rig);
      QCOMPARE(rig.window->State().currentSlot, command.slot);
      rig.TypeTabs()->setCurrentIndex(page.typeTab);
      if (page.typeTab == kExpertPage) rig.Find<QLineEdit>(QStringLiteral("txtBaseByte"))->setText(expertBase);
      const QString wrongBefore = page.mismatch(rig);
      QVERIFY2(wrongBefore.isEmpty(), qPrintable(what + QStringLiteral(": page wrong before the command: ") + wrongBefore));
      const Block before = rig.Shown();

      command.run(rig);
      const Block after = rig.Shown();
      QVERIFY2(after != before, qPrintable(what + QStringLiteral(": the command changed nothing")));
      const QString wrong = page.mismatch(rig);
      QVERIFY2(wrong.isEmpty(), qPrintable(what + QStringLiteral(": ") + wrong));

      const Block expected = page.edit(rig, after);
      QVERIFY2(rig.SaveAndRead() == expected,
               qPrintable(what + QStringLiteral(": the edit on the page did not start from the new bytes")));
    }
  }
}

}  // namespace

void TestBlockNotice::everyCommandTimesEveryPage() {
  RunTable(kSaveGameCommands, kSaveGamePages, QStringLiteral("1024"));
  RunTable(kOptionsCommands, kOptionsPages, QStringLiteral("2784"));
}

// The pages not shown follow too: a byte typed on the Expert page shows on the Cars and Bonus
// pages built before, without choosing them again.
void TestBlockNotice::anEditOnOnePageReachesTheOthers() {
  Rig rig;
  rig.Put(kSaveGame1, SaveGame(1));
  rig.TypeTabs()->setCurrentIndex(kCarsPage);
  rig.TypeTabs()->setCurrentIndex(kBonusPage);
  rig.TypeTabs()->setCurrentIndex(kExpertPage);
  rig.Find<QLineEdit>(QStringLiteral("txtBaseByte"))->setText(QStringLiteral("1024"));
  const int carsByte = CarBitPosition(0).offset - 1024;
  QLineEdit* cars = rig.Find<QLineEdit>("txtByte", carsByte);
  cars->setFocus();
  cars->selectAll();
  QTest::keyClicks(cars, QStringLiteral("255"));
  QLineEdit* bonus = rig.Find<QLineEdit>("txtByte", 0);
  bonus->setFocus();
  bonus->selectAll();
  QTest::keyClicks(bonus, QStringLiteral("0"));

  const Block block = rig.Shown();
  QVERIFY(!CarInPlay(block, 0));
  for (int car = 0; car < 60; ++car)
    QVERIFY2(rig.Find<QCheckBox>("chkCarType", car)->isChecked() == CarInPlay(block, car), "the Cars page followed");
  for (int item = 0; item < 3; ++item)
    QVERIFY2(rig.Find<QCheckBox>("chkBonusItem", item)->isChecked() == BonusItemOn(block, item),
             "the Bonus page followed");
}

QTEST_MAIN(TestBlockNotice)
#include "test_block_notice.moc"
