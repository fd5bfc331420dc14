// vt2-save-tool records: all 67 tables as text or JSON, as the records view shows them.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "ToolTestSupport.h"
#include "cli/RecordsOutput.h"

namespace vt2::test {
namespace {

// Runs the tool's records command on files written for each test and compares exit code, output
// and error text with literal expectations. Fixture builds one block in memory, which three of the
// tests write to save.bin; the load failure test writes small broken files of its own. The output
// has five entries per track in track order, so a test finds an entry at track * 5 + row - 1, with
// row counted from 1 as printed, while the fixture counts rows from 0.
class ToolRecords : public ToolTest {
 protected:
  // A save game whose tables show every kind of time row.
  static Bytes Fixture() {
    // The zero fill matters: an entry that no line below sets must come out with an empty name and
    // time 00:00:00, and the expected tables include several such rows.
    Bytes block(kSaveGameSize, 0);
    PutRecord(block, 0, 0, 1, 5, 9, "Anna");       // track 0 has no medals: the row ends in two blanks
    PutRecord(block, 20, 0, 0, 17, 35, "Bob");     // gold limit 18 s: G
    PutRecord(block, 20, 1, 0, 18, 1, "Cy");       // silver limit 20 s: S
    PutRecord(block, 20, 2, 0, 22, 1, "Di");       // slower than bronze (22 s): -
    PutRecord(block, 21, 0, 0, 55, 0, "Ed");       // retail row 21: -; the demo rates it on row 32: S
    PutRecord(block, kSurvivorTrack, 0, 0, 0, 7, "Fay");  // survivor placing 7
    // Names are the game's bytes: 0xE9 is 1252's e acute, 0x80 the euro sign, 0x81 unassigned.
    PutRecord(block, 1, 0, 0, 1, 0, "\xE9t\xE9\x80\x81");
    PutRecord(block, 1, 1, 0, 1, 0, "a\tb");       // a tab would split the text line
    // Seconds byte 0x5A is no BCD: shown as "5A", rated as 5.
    const std::size_t o = EntryOffset(2, 0);
    // Written as a raw byte, past PutRecord, to get a digit that is not decimal. The time text
    // must keep 5A, while the JSON values must give seconds 5 and key 500.
    block[o + kEntrySeconds] = 0x5A;
    block[o + kEntryName] = 'G';
    return block;
  }
};

TEST_F(ToolRecords, TextShowsEveryEntryAsTheRecordsView) {
  Write("save.bin", Fixture());
  const ToolResult r = Run({"records", "save.bin"});
  ASSERT_EQ(r.exitCode, 0) << r;
  EXPECT_EQ(r.err, "") << r;
  const QStringList lines = r.out.split('\n');
  // 67 * 5 is 335 entries; the line break after the last one makes split return one more, empty
  // piece. This must be an ASSERT, because the loop below indexes lines without a bounds check.
  ASSERT_EQ(lines.size(), 67 * 5 + 1) << "one line per entry and a final line break";
  EXPECT_EQ(lines.last(), "");
  struct Case {
    int track, row;
    const char* line;
  };
  // Rows of tracks without medals end in two blanks after the time. An unset row on a medal track
  // is still rated: 00:00:00 is under the gold limit, so track 20 row 4 expects G.
  const Case cases[] = {
      {0, 1, "0\tMain Tracks\t1\tAnna\t01:05:09  "},
      {0, 2, "0\tMain Tracks\t2\t\t00:00:00  "},
      {1, 1, "1\tMain Tracks\t1\t\u00E9t\u00E9\u20AC?\t00:01:00  "},
      {1, 2, "1\tMain Tracks\t2\ta?b\t00:01:00  "},
      {2, 1, "2\tMain Tracks\t1\tG\t00:5A:00  "},
      {20, 1, "20\tScramble Tracks\t1\tBob\t00:17:35  G"},
      {20, 2, "20\tScramble Tracks\t2\tCy\t00:18:01  S"},
      {20, 3, "20\tScramble Tracks\t3\tDi\t00:22:01  -"},
      {20, 4, "20\tScramble Tracks\t4\t\t00:00:00  G"},
      {21, 1, "21\tScramble Tracks\t1\tEd\t00:55:00  -"},
      {55, 1, "55\tDemolition Tracks\t1\t\t00:00:00  G"},
      {62, 1, "62\t???\t1\t\t00:00:00  "},
      {65, 1, "65\tSurvivor Mode\t1\tFay\tTrack:7"},
      {65, 2, "65\tSurvivor Mode\t2\t\tTrack:0"},
      {66, 5, "66\tAll Tracks Mode\t5\t\t00:00:00  "},
  };
  // Track 20 row 3, for example, is at 20 * 5 + 3 - 1 = 102.
  for (const Case& c : cases)
    EXPECT_EQ(lines[c.track * 5 + c.row - 1], QString::fromUtf8(c.line)) << "track " << c.track << " row " << c.row;
}

// One table alone (what the fuzz target of the records formatting shows): that table's lines of
// the whole text, and a JSON array of its five rows.
TEST_F(ToolRecords, OneTableAlone) {
  const Bytes block = Fixture();
  EXPECT_EQ(RecordsText(block, false, 20).section(u'\n', 0, 0), QStringLiteral("20\tScramble Tracks\t1\tBob\t00:17:35  G"));
  QStringList wanted;
  for (const QString& line : RecordsText(block, false).split(u'\n', Qt::SkipEmptyParts))
    if (line.startsWith(QStringLiteral("20\t"))) wanted.append(line);
  EXPECT_EQ(RecordsText(block, false, 20), wanted.join(u'\n') + u'\n');
  const QJsonArray rows = QJsonDocument::fromJson(RecordsJson(block, false, kSurvivorTrack).toUtf8()).array();
  ASSERT_EQ(rows.size(), 5);
  EXPECT_EQ(rows[0].toObject()["name"].toString(), "Fay");
  EXPECT_EQ(rows[4].toObject()["track"].toInt(), kSurvivorTrack);
}

TEST_F(ToolRecords, JsonCarriesTheValuesBehindEachRow) {
  Write("save.bin", Fixture());
  const ToolResult r = Run({"records", "save.bin", "--format", "json"});
  ASSERT_EQ(r.exitCode, 0) << r;
  EXPECT_EQ(r.err, "");
  QJsonParseError error;
  const QJsonDocument doc = QJsonDocument::fromJson(r.out.toUtf8(), &error);
  ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
  const QJsonArray entries = doc.array();
  // QJsonDocument::array() gives an empty array when the top level is not an array, so the size
  // check catches that too.
  ASSERT_EQ(entries.size(), 67 * 5);
  struct Case {
    int track, row;
    const char* group;
    const char* name;
    const char* time;
    int minutes, seconds, hundredths, key;
    const char* medal;
  };
  // For timed tracks the key is minutes * 10000 + seconds * 100 + hundredths: 1, 5 and 9 give
  // 10509. On the survivor track the placing comes back in hundredths, and 7 gives key 993.
  const Case cases[] = {
      {0, 1, "Main Tracks", "Anna", "01:05:09  ", 1, 5, 9, 10509, ""},
      {1, 2, "Main Tracks", "a\tb", "00:01:00  ", 0, 1, 0, 100, ""},  // JSON keeps the tab, escaped
      {1, 1, "Main Tracks", "\u00E9t\u00E9\u20AC?", "00:01:00  ", 0, 1, 0, 100, ""},
      {2, 1, "Main Tracks", "G", "00:5A:00  ", 0, 5, 0, 500, ""},
      {20, 1, "Scramble Tracks", "Bob", "00:17:35  G", 0, 17, 35, 1735, "G"},
      {20, 3, "Scramble Tracks", "Di", "00:22:01  -", 0, 22, 1, 2201, "-"},
      {65, 1, "Survivor Mode", "Fay", "Track:7", 0, 0, 7, 993, ""},  // the survivor key: 1000 - placing
  };
  for (const Case& c : cases) {
    const QJsonObject o = entries[(c.track * 5) + c.row - 1].toObject();
    SCOPED_TRACE(testing::Message() << "track " << c.track << " row " << c.row);
    EXPECT_EQ(o["track"].toInt(), c.track);
    EXPECT_EQ(o["row"].toInt(), c.row);
    EXPECT_EQ(o["group"].toString(), QString::fromUtf8(c.group));
    EXPECT_EQ(o["name"].toString(), QString::fromUtf8(c.name));
    EXPECT_EQ(o["time"].toString(), QString::fromUtf8(c.time));
    EXPECT_EQ(o["minutes"].toInt(), c.minutes);
    EXPECT_EQ(o["seconds"].toInt(), c.seconds);
    EXPECT_EQ(o["hundredths"].toInt(), c.hundredths);
    EXPECT_EQ(o["key"].toInt(), c.key);
    EXPECT_EQ(o["medal"].toString(), QString::fromUtf8(c.medal));
  }
  // Every row of a track carries the track's group.
  for (int i = 0; i < 67 * 5; ++i)
    EXPECT_EQ(entries[i].toObject()["group"].toString(), entries[i - i % 5].toObject()["group"].toString()) << i;
  // The loop above only compares rows with the first of their track; this pins the actual name on
  // the very last entry, index 334.
  EXPECT_EQ(entries[66 * 5 + 4].toObject()["group"].toString(), "All Tracks Mode");
}

// The same file is read under each edition, so only the medal letter may change: 55 seconds on
// track 21 earns S in the demo and no medal in the other three.
TEST_F(ToolRecords, EditionChoosesTheMedalRows) {
  Write("save.bin", Fixture());
  struct Case {
    const char* edition;
    const char* row;  // track 21, row 1
  };
  const Case cases[] = {{"retail", "00:55:00  -"}, {"extreme", "00:55:00  -"}, {"mini", "00:55:00  -"},
                        {"demo", "00:55:00  S"}};
  for (const Case& c : cases) {
    const ToolResult r = Run({"records", "save.bin", "--edition", c.edition});
    ASSERT_EQ(r.exitCode, 0) << c.edition << r;
    // Index 105 is row 1 of track 21.
    EXPECT_EQ(r.out.split('\n')[21 * 5], QStringLiteral("21\tScramble Tracks\t1\tEd\t") + c.row) << c.edition;
  }
}

TEST_F(ToolRecords, LoadFailuresPrintTheWindowsMessage) {
  Write("short.bin", Bytes(100, 0));
  Write("empty.reg", QByteArray());
  Write("other.reg", QByteArray("REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\X]\r\n\"DataPC\"=hex:00\r\n"));
  Write("cut.reg", QByteArray("REGEDIT4\r\n\"DataPSX\"=hex:01,02,03\r\n"));
  Write("name.reg", QByteArray("REGEDIT4\r\n\"DataPSX\"\r\n"));
  WriteReg("opts.reg", Bytes(kOptionsSize, 3), true);
  Write("opts.bin", Bytes(kOptionsSize, 3));
  struct Case {
    const char* file;
    const char* message;
  };
  const Case cases[] = {
      {"short.bin", "short.bin: ERROR: Wrong file size!\n(is 100, should be 8724 or 8740 or 8736 bytes)\n"},
      {"missing.bin", "missing.bin: ERROR: File not found!\n"},
      {"missing.reg", "missing.reg: ERROR: File not found!\n"},
      {"empty.reg", "empty.reg: ERROR: Selected file is empty!\n"},
      {"other.reg", "other.reg: ERROR: Vt2 save game data NOT Found!\n"},
      {"cut.reg", "cut.reg: ERROR: End of data reached too soon!\n"},
      {"name.reg", "name.reg: ERROR: This is NOT valid Vt2 registry save game file!\n"},
      // Files of the other kind say so.
      {"opts.reg", "opts.reg: ERROR: Vt2 save game data NOT Found!\nThis file holds Vt2 options data.\n"},
      {"opts.bin", "opts.bin: ERROR: Wrong file size!\n(is 5888, should be 8724 or 8740 or 8736 bytes)\n"
                   "This file holds Vt2 options data.\n"},
  };
  for (const Case& c : cases) {
    const ToolResult r = Run({"records", c.file});
    EXPECT_EQ(r.exitCode, 1) << c.file << r;
    EXPECT_EQ(r.err, c.message) << c.file;
    EXPECT_EQ(r.out, "") << c.file << ": nothing is printed for a failed load";
  }
}

}  // namespace
}  // namespace vt2::test
