// vt2-save-tool mix --report and standings: what a mix changed, and who leads which track.
#include <QRegularExpression>

#include "../app/FakeDialogPort.h"
#include "ToolTestSupport.h"
#include "app/AppState.h"
#include "app/MixCommand.h"

namespace vt2::test {
namespace {

struct Entry {
  int seconds;
  const char* name;
};

// Puts the entries (best first) into the table of `track`; rows left over get no name and a time
// slower than any entry here, so that they sort last as in a real table. (A zeroed row holds the
// time 0, which the mix takes as the best of all.)
void PutTable(Bytes& block, int track, std::initializer_list<Entry> entries) {
  int row = 0;
  for (const Entry& e : entries) PutRecord(block, track, row++, 0, e.seconds, 0, e.name);
  for (; row < 5; ++row) PutRecord(block, track, row, 9, 59, 0, "");
}

// A save game whose tables all hold nameless rows only, as PutTable leaves them.
Bytes NamelessSave() {
  Bytes block(kSaveGameSize, 0);
  for (int t = 0; t <= kLastTrack; ++t) PutTable(block, t, {});
  return block;
}

// A save game whose tables `tracks` hold the given entries; all other tables zeroed.
Bytes SaveWith(std::initializer_list<int> tracks, std::initializer_list<Entry> entries) {
  Bytes block(kSaveGameSize, 0);
  for (int track : tracks) PutTable(block, track, entries);
  return block;
}

QStringList TrackLines(const QString& report, int track) {
  const QStringList lines = report.split(u'\n');
  const qsizetype at = lines.indexOf(QStringLiteral("Track %1 ").arg(track) +
                                     (track == 20 ? "(Scramble Tracks)" : "(Main Tracks)"));
  return at < 0 ? QStringList{} : lines.mid(at + 1, 5);
}

class ToolReport : public ToolTest {};

TEST_F(ToolReport, MixReportNamesTheFileOfEveryRowAndMarksNewOnes) {
  Write("anna.bin", SaveWith({20}, {{10, "Anna"}, {20, "Anna"}, {30, "Anna"}, {40, "Anna"}, {50, "Anna"}}));
  WriteReg("bob.reg", SaveWith({20}, {{15, "Bob"}, {25, "Bob"}, {35, "Bob"}, {45, "Bob"}, {55, "Bob"}}), false);
  // Cy holds one of Anna's entries too: it is Anna's (the base keeps it), and not new.
  Bytes cy = SaveWith({20}, {{5, "Cy"}, {10, "Anna"}, {59, "Cy"}, {59, "Cy"}, {59, "Cy"}});
  PutTable(cy, 0, {{30, "Cy"}});
  Write("cy.bin", cy);

  ToolResult r = Run({"mix", "anna.bin", "bob.reg", "cy.bin", "--report", "-o", "mixed.bin"});
  ASSERT_EQ(r.exitCode, 0) << r;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(Read("mixed.bin").size(), static_cast<qsizetype>(kSaveGameSize)) << "the mix is written as well";
  // Track 20 is a medal track: the time row ends in its letter.
  EXPECT_EQ(TrackLines(r.out, 20), (QStringList{
                                       "  1  Cy          00:05:00  G  cy.bin  new",
                                       "  2  Anna        00:10:00  G  anna.bin",
                                       "  3  Bob         00:15:00  G  bob.reg  new",
                                       "  4  Anna        00:20:00  S  anna.bin",
                                       "  5  Bob         00:25:00  -  bob.reg  new",
                                   }))
      << r.out.toStdString();
  // Track 0 of the base held only zeroed rows (time 0, the best there is): Cy's row does not enter.
  const QStringList track0 = TrackLines(r.out, 0);
  ASSERT_EQ(track0.size(), 5);
  EXPECT_EQ(track0[0], "  1              00:00:00     anna.bin");
  EXPECT_TRUE(r.out.endsWith("\n3 new rows on 1 track.\n")) << r.out.right(200).toStdString();

  // JSON: the same facts for a script; without -o nothing is written (a look before saving).
  r = Run({"mix", "anna.bin", "bob.reg", "cy.bin", "--report", "--format", "json"});
  ASSERT_EQ(r.exitCode, 0) << r;
  EXPECT_TRUE(r.out.startsWith("[\n{\"track\": 0, \"group\": \"Main Tracks\", \"rows\": [{\"row\": 1, \"name\": \"\", "
                               "\"time\": \"00:00:00  \", \"from\": \"anna.bin\", \"new\": false}, "))
      << r.out.left(300).toStdString();
  EXPECT_TRUE(r.out.contains("{\"track\": 20, \"group\": \"Scramble Tracks\", \"rows\": [{\"row\": 1, \"name\": \"Cy\", "
                             "\"time\": \"00:05:00  G\", \"from\": \"cy.bin\", \"new\": true}, {\"row\": 2, \"name\": "
                             "\"Anna\", \"time\": \"00:10:00  G\", \"from\": \"anna.bin\", \"new\": false}, "))
      << r.out.toStdString();
  EXPECT_TRUE(r.out.endsWith("]}\n]\n"));
  EXPECT_EQ(r.out.count("{\"track\": "), 67);
  const QStringList files = QDir(m_dir.path()).entryList(QDir::Files);
  EXPECT_EQ(files, (QStringList{"anna.bin", "bob.reg", "cy.bin", "mixed.bin"})) << "a report alone writes nothing";
}

TEST_F(ToolReport, ReportOnABaseCountsEverySaveAsNew) {
  Write("mixed.bin", SaveWith({20}, {{10, "Anna"}, {20, "Bob"}, {30, "Anna"}, {40, "Bob"}, {50, "Anna"}}));
  Write("dave.bin", SaveWith({20}, {{35, "Dave"}, {20, "Bob"}}));
  const ToolResult r = Run({"mix", "dave.bin", "--base", "mixed.bin", "--report"});
  ASSERT_EQ(r.exitCode, 0) << r;
  const QStringList rows = TrackLines(r.out, 20);
  ASSERT_EQ(rows.size(), 5);
  EXPECT_TRUE(rows[1].endsWith("00:20:00  S  mixed.bin")) << "Bob's row is in both; the base keeps it";
  EXPECT_TRUE(rows[3].endsWith("dave.bin  new")) << rows[3].toStdString();
  EXPECT_TRUE(r.out.endsWith("\n1 new row on 1 track.\n"));
}

// The window's word after a mix (on its status line) counts what the tool's report counts.
TEST_F(ToolReport, TheWindowsWordAfterAMixCountsAsTheReport) {
  Bytes anna = NamelessSave();
  PutTable(anna, 20, {{10, "Anna"}, {20, "Anna"}, {30, "Anna"}});
  Bytes bob = NamelessSave();
  PutTable(bob, 20, {{15, "Bob"}, {25, "Bob"}});  // both enter between Anna's rows
  PutTable(bob, 21, {{5, "Bob"}});
  Write("anna.bin", anna);
  Write("bob.bin", bob);
  const ToolResult r = Run({"mix", "anna.bin", "bob.bin", "--report"});
  ASSERT_EQ(r.exitCode, 0) << r;
  const QRegularExpressionMatch tool =
      QRegularExpression(QStringLiteral("\\n(\\d+) new rows? on (\\d+) tracks?\\.\\n$")).match(r.out);
  ASSERT_TRUE(tool.hasMatch()) << r.out.right(200).toStdString();

  AppState state;
  std::copy(anna.begin(), anna.end(), state.Block(kSaveGame1).begin());
  std::copy(bob.begin(), bob.end(), state.Block(kSaveGame2).begin());
  state.slotData[kSaveGame1].loaded = state.slotData[kSaveGame2].loaded = true;
  state.currentSlot = kMixedSaveGame;
  FakeDialogPort port;
  ASSERT_TRUE(MixSaveGames(state, port, false));
  ASSERT_EQ(port.reports.size(), 1);
  const QRegularExpressionMatch window =
      QRegularExpression(QStringLiteral("^Mix: (\\d+) entries from Save Game 2 on (\\d+) tracks$")).match(port.reports[0]);
  ASSERT_TRUE(window.hasMatch()) << port.reports[0].toStdString();
  EXPECT_EQ(window.captured(1), tool.captured(1)) << "the entries the mix brought in";
  EXPECT_EQ(window.captured(2), tool.captured(2)) << "the tracks they are on";
  EXPECT_EQ(port.reports[0], "Mix: 3 entries from Save Game 2 on 2 tracks") << "as built above";
}

TEST_F(ToolReport, ReportUsage) {
  Write("a.bin", Bytes(kSaveGameSize, 0));
  ToolResult r = Run({"mix", "a.bin", "a.bin", "--format", "json", "-o", "m.bin"});
  EXPECT_EQ(r.exitCode, 2) << r;
  EXPECT_TRUE(r.err.startsWith("vt2-save-tool: --format goes with --report\n")) << r.err.toStdString();
  r = Run({"mix", "a.bin", "a.bin"});
  EXPECT_EQ(r.exitCode, 2) << "without --report the output is still required";
  EXPECT_FALSE(Exists("m.bin"));
}

// Who is better on which track. Medal limits (gold, silver, bronze; a time equal to a limit earns
// it): track 20 00:18, 00:20, 00:22; track 21 00:11, 00:15, 00:20; track 22 00:14, 00:17, 00:21;
// track 23 00:15, 00:20, 00:22. Tracks 0..2 have no medals; tables 62..64 are unknown and count
// for nothing.
TEST_F(ToolReport, StandingsTable) {
  Bytes anna = NamelessSave();
  PutTable(anna, 20, {{17, "Anna"}, {19, "Anna"}});   // leads track 20 with gold; no second medal there
  PutTable(anna, 0, {{50, "Anna"}});                   // leads track 0 (no medals there)
  PutRecord(anna, 62, 0, 0, 1, 0, "Anna");             // unknown table: no first place
  Bytes bob = NamelessSave();
  PutTable(bob, 20, {{19, "Bob"}});                    // behind Anna's two rows on 20: silver
  PutTable(bob, 21, {{10, "Bob"}});                    // leads 21 with gold
  PutTable(bob, 1, {{50, "Bob"}});                     // leads 1
  PutTable(bob, 2, {{50, "Bob"}});                     // leads 2
  Bytes cy = NamelessSave();
  PutTable(cy, 21, {{21, "Cy"}});                      // behind Bob on 21, slower than bronze: "-"
  PutTable(cy, 22, {{20, "Cy"}});                      // leads 22 with bronze
  Bytes dan = NamelessSave();
  PutTable(dan, 23, {{15, "Dan"}});                    // leads 23 with gold: one first place like Cy's
  Write("anna.bin", anna);
  WriteReg("bob.reg", bob, false);
  Write("cy.bin", cy);
  Write("dan.bin", dan);

  ToolResult r = Run({"standings", "anna.bin", "bob.reg", "cy.bin", "dan.bin"});
  ASSERT_EQ(r.exitCode, 0) << r;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out,
            "Driver      First  Gold  Silver  Bronze  Leads\n"
            "Bob             3     1       1       0  Track 1, Track 2, Track 21\n"
            "Anna            2     1       0       0  Track 0, Track 20\n"
            "Dan             1     1       0       0  Track 23\n"
            "Cy              1     0       0       1  Track 22\n");

  r = Run({"standings", "anna.bin", "bob.reg", "cy.bin", "dan.bin", "--format=json"});
  ASSERT_EQ(r.exitCode, 0) << r;
  EXPECT_EQ(r.out,
            "[\n"
            "{\"name\": \"Bob\", \"first\": 3, \"gold\": 1, \"silver\": 1, \"bronze\": 0, \"leads\": [1, 2, 21]},\n"
            "{\"name\": \"Anna\", \"first\": 2, \"gold\": 1, \"silver\": 0, \"bronze\": 0, \"leads\": [0, 20]},\n"
            "{\"name\": \"Dan\", \"first\": 1, \"gold\": 1, \"silver\": 0, \"bronze\": 0, \"leads\": [23]},\n"
            "{\"name\": \"Cy\", \"first\": 1, \"gold\": 0, \"silver\": 0, \"bronze\": 1, \"leads\": [22]}\n"
            "]\n");

  // One save (a mix, say) is taken as it is.
  r = Run({"standings", "cy.bin"});
  ASSERT_EQ(r.exitCode, 0) << r;
  EXPECT_EQ(r.out.section('\n', 1), "Cy              2     0       0       1  Track 21, Track 22\n");

  // A file that cannot be read: the window's message, no table.
  r = Run({"standings", "anna.bin", "missing.bin"});
  EXPECT_EQ(r.exitCode, 1) << r;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "missing.bin: ERROR: File not found!\n") << "the message names the file";
}

}  // namespace
}  // namespace vt2::test
