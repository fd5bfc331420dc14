// Reading and writing single record entries: BCD time bytes, names, keys and where entries lie.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <stdexcept>
#include <string>

#include "RecordsTestBlocks.h"
#include "records/RawRecordEntry.h"
#include "records/RecordEntry.h"

namespace vt2 {
namespace {

using test::Bytes;
using test::EmptySaveGame;
using test::EntryBytes;
using test::PutEntry;

// Decoding stops at the first digit above 9. 0x5A gives 5 and not 50, and 0xA5 gives 0 because its
// first digit already fails.
TEST(BcdTest, ByteValues) {
  struct Case {
    std::uint8_t byte;
    int value;
  };
  const Case cases[] = {
      {0x00, 0},  {0x07, 7},  {0x10, 10}, {0x59, 59}, {0x99, 99},
      // Not BCD: the digits before the first letter digit count.
      {0x5A, 5},  {0x9F, 9},  {0xA5, 0},  {0xAA, 0},  {0xFF, 0},  {0x0B, 0},
  };
  for (const auto& c : cases) {
    // The cast makes the stream print a number; a std::uint8_t would be printed as a character.
    EXPECT_EQ(BcdToValue(c.byte), c.value) << "byte 0x" << std::hex << int(c.byte);
  }
}

// Tens go into the high half and units into the low half, so 42 becomes 0x42. The loop covers the
// whole range that two decimal digits can hold.
TEST(BcdTest, EncodesEveryValueAndRoundTrips) {
  for (int v = 0; v <= 99; ++v) {
    const std::uint8_t b = ValueToBcd(v);
    EXPECT_EQ(b, ((v / 10) << 4) | (v % 10)) << "value " << v;
    EXPECT_EQ(BcdToValue(b), v) << "value " << v;
  }
}

// An entry starts at 1044 + 80 * track + 16 * entry, as a table is five entries of 16 bytes. Track
// 66 entry 4 gives 1044 + 5280 + 64 = 6388.
TEST(RecordEntryTest, EntryOffsets) {
  struct Case {
    int track, entry;
    std::size_t offset;
  };
  const Case cases[] = {
      {0, 0, 1044}, {0, 4, 1108}, {1, 0, 1124}, {65, 2, 1044 + 80 * 65 + 32}, {66, 4, 6388},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EntryOffset(c.track, c.entry), c.offset) << "track " << c.track << " entry " << c.entry;
  }
  // The last entry ends exactly at the end of the record area (offset 6403).
  EXPECT_EQ(EntryOffset(66, 4) + kRecordEntrySize - 1, 6403u);
}

// Both indexes are checked on each side of their range. An entry of 5 has to be refused although
// its offset lies inside the block, since it would silently address row 0 of the next table.
TEST(RecordEntryTest, RejectsIndexesOutsideTheTablesAndShortBlocks) {
  Bytes block = EmptySaveGame();
  const std::pair<int, int> bad[] = {{-1, 0}, {67, 0}, {0, -1}, {0, 5}};
  for (auto [t, e] : bad) {
    EXPECT_THROW(ReadRecordEntry(block, t, e), std::out_of_range) << t << "/" << e;
    EXPECT_THROW(WriteRecordEntry(block, t, e, {"X", {1, 2, 3}}), std::out_of_range) << t << "/" << e;
  }
  Bytes shortBlock(6403, 0);  // one byte short of the last entry
  EXPECT_THROW(ReadRecordEntry(shortBlock, 66, 4), std::out_of_range);
  // Entry 3 of track 66 ends at offset 6387 and fits, so the check concerns the entry being read
  // and not the size of the whole save game.
  EXPECT_NO_THROW(ReadRecordEntry(shortBlock, 66, 3));
}

// The name ends at the first 0 or after ten bytes, whichever comes first. A 0 in its first byte
// therefore makes the name empty, whatever follows.
TEST(RecordEntryTest, ReadsNamesAndTimes) {
  struct Case {
    const char* what;
    std::uint8_t nameBytes[10];
    std::string name;
  };
  const Case cases[] = {
      {"ten characters, no terminator", {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J'}, "ABCDEFGHIJ"},
      {"empty", {0, 'X', 'Y', 0, 0, 0, 0, 0, 0, 0}, ""},
      {"bytes after the first 0 ignored", {'B', 'O', 'B', 0, 'Z', 'Z', 0, 0, 0, 0}, "BOB"},
      {"ANSI bytes kept as they are", {0xC4, 0xE9, '!', 0, 0, 0, 0, 0, 0, 0}, "\xC4\xE9!"},
  };
  for (const auto& c : cases) {
    Bytes block = EmptySaveGame();
    const std::size_t o = EntryOffset(7, 3);
    // The name field starts at byte 4 of the entry, after the three time bytes and spare byte 3.
    std::copy(std::begin(c.nameBytes), std::end(c.nameBytes), block.begin() + o + 4);
    block[o + 14] = 'Q';  // byte 14 never belongs to the name
    block[o + 0] = 0x59;  // hundredths
    block[o + 1] = 0x07;  // seconds
    block[o + 2] = 0x12;  // minutes
    const WorkingRecord rec = ReadRecordEntry(block, 7, 3);
    EXPECT_EQ(rec.name, c.name) << c.what;
    // The bytes are stored as hundredths, seconds, minutes, while RecordTime lists minutes first,
    // so 59, 07, 12 is read as {12, 7, 59}.
    EXPECT_EQ(rec.time, (RecordTime{12, 7, 59})) << c.what;
  }
}

TEST(RecordEntryTest, WriteStoresBcdNameAndTerminatorOnly) {
  Bytes block = EmptySaveGame();
  const std::size_t o = EntryOffset(30, 1);
  for (std::size_t k = 0; k < 16; ++k) block[o + k] = 0xEE;  // so untouched bytes show
  // The time is 1 minute, 13 seconds and 5 hundredths; 13 must be stored as 0x13 and not as 0x0D.
  WriteRecordEntry(block, 30, 1, {"ABCDEFGHIJ", {1, 13, 5}});
  const std::uint8_t expected[16] = {0x05, 0x13, 0x01, 0xEE,  // hundredths, seconds, minutes, byte 3
                                     'A',  'B',  'C',  'D',  'E', 'F', 'G', 'H', 'I', 'J',
                                     0x00,   // byte 14 always 0
                                     0xEE};  // byte 15 untouched
  // A view into block and not a copy, so it also shows the result of the second write below.
  const auto got = EntryBytes(block, 30, 1);
  for (std::size_t k = 0; k < 16; ++k) {
    EXPECT_EQ(got[k], expected[k]) << "entry byte " << k;
  }
  // Neighbouring entries stay as they were.
  EXPECT_EQ(block[o - 1], 0);
  // These are byte 15 of entry 0 and byte 0 of entry 2, the direct neighbours of the 16 bytes
  // written.
  EXPECT_EQ(block[o + 16], 0);

  WriteRecordEntry(block, 30, 1, {"", {0, 0, 0}});
  // The empty name has to wipe the ten old letters as well; ending it with a single 0 would leave
  // the rest behind.
  for (std::size_t k = 4; k <= 14; ++k) EXPECT_EQ(got[k], 0) << "empty name, byte " << k;
}

// Sixteen letters written from byte 4 on would run past the entry: the letter M would land at byte
// 16, which is the hundredths byte of entry 1.
TEST(RecordEntryTest, LongNameIsCutToTheField) {
  Bytes block = EmptySaveGame();
  WriteRecordEntry(block, 0, 0, {"ABCDEFGHIJKLMNOP", {0, 0, 1}});
  EXPECT_EQ(ReadRecordEntry(block, 0, 0).name, "ABCDEFGHIJ");
  EXPECT_EQ(EntryBytes(block, 0, 0)[14], 0);
  EXPECT_EQ(EntryBytes(block, 0, 0)[15], 0);
  EXPECT_EQ(EntryBytes(block, 0, 1)[0], 0);  // nothing spills into the next entry
}

// A name equal to kCancelMarker calls off the whole write. The old name stays, and so does the old
// time, although a valid new one is passed along.
TEST(RecordEntryTest, CancelMarkerWritesNothing) {
  Bytes block = EmptySaveGame();
  PutEntry(block, 5, 2, 0x01, 0x02, 0x03, "KEEP");
  const Bytes before = block;
  WriteRecordEntry(block, 5, 2, {std::string(kCancelMarker), {9, 9, 9}});
  EXPECT_EQ(block, before);
}

// Moving an entry means reading and writing it, so a clean entry must come through unchanged.
// Otherwise the value read is what gets stored: 0x5A reads as 5 and becomes 0x05, and 0xA5 reads
// as 0 and becomes 0x00. Bytes 3 and 15 are kept in both cases.
TEST(RecordEntryTest, ReadThenWriteKeepsValidEntriesAndNormalisesOthers) {
  struct Case {
    const char* what;
    std::uint8_t in[16];
    std::uint8_t out[16];
  };
  const Case cases[] = {
      {"valid BCD and clean name: unchanged",
       {0x35, 0x17, 0x00, 0x42, 'A', 'N', 'N', 0, 0, 0, 0, 0, 0, 0, 0, 0x43},
       {0x35, 0x17, 0x00, 0x42, 'A', 'N', 'N', 0, 0, 0, 0, 0, 0, 0, 0, 0x43}},
      {"invalid BCD becomes the value read; rubbish after the name and in byte 14 becomes 0",
       {0x5A, 0xA5, 0x9F, 0x42, 'A', 'N', 0, 'X', 'Y', 0, 0, 0, 0, 'Z', 'W', 0x43},
       {0x05, 0x00, 0x09, 0x42, 'A', 'N', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x43}},
  };
  for (const auto& c : cases) {
    Bytes block = EmptySaveGame();
    const std::size_t o = EntryOffset(40, 4);
    std::copy(std::begin(c.in), std::end(c.in), block.begin() + o);
    WriteRecordEntry(block, 40, 4, ReadRecordEntry(block, 40, 4));
    for (std::size_t k = 0; k < 16; ++k) {
      EXPECT_EQ(block[o + k], c.out[k]) << c.what << ", entry byte " << k;
    }
  }
}

// In this table byte 0 is a plain count. Reading returns all three bytes undecoded, while writing
// stores only the count and the name.
TEST(RecordEntryTest, SurvivorTableUsesPlainPlacingByte) {
  Bytes block = EmptySaveGame();
  // byte 0 = placing 12 (plain, not BCD), bytes 1 and 2 carried but meaningless
  PutEntry(block, kSurvivorTrack, 0, /*byte 2*/ 0xAB, /*byte 1*/ 0xCD, /*byte 0*/ 12, "SURV");
  const WorkingRecord rec = ReadRecordEntry(block, kSurvivorTrack, 0);
  EXPECT_EQ(rec.time, (RecordTime{0xAB, 0xCD, 12}));
  // The key is 1000 minus the placing, here 1000 - 12 = 988, so a smaller key is better in this
  // table as in the timed ones.
  EXPECT_EQ(RecordKey(kSurvivorTrack, rec.time), 988);

  // Writing to another row moves the placing and the name only; that row keeps its bytes 1 and 2.
  PutEntry(block, kSurvivorTrack, 1, 0x11, 0x22, 200, "OLD");
  WriteRecordEntry(block, kSurvivorTrack, 1, rec);
  const auto row = EntryBytes(block, kSurvivorTrack, 1);
  EXPECT_EQ(row[0], 12);
  EXPECT_EQ(row[1], 0x22);
  EXPECT_EQ(row[2], 0x11);
  EXPECT_EQ(ReadRecordEntry(block, kSurvivorTrack, 1).name, "SURV");

  // Placings above 99 survive a move: the byte is a plain count.
  PutEntry(block, kSurvivorTrack, 3, 0, 0, 200, "HIGH");
  // BCD can hold no more than 99 in a byte, so 200 comes through only if neither reading nor
  // writing converts it.
  WriteRecordEntry(block, kSurvivorTrack, 4, ReadRecordEntry(block, kSurvivorTrack, 3));
  EXPECT_EQ(EntryBytes(block, kSurvivorTrack, 4)[0], 200);
}

// For timed tables the key is minutes * 10000 + seconds * 100 + hundredths, so 1:13:05 gives
// 11305. In the survivor table placing 12 gives 988 and placing 9 gives 991, which puts the higher
// placing first when keys are sorted upwards.
TEST(RecordEntryTest, Keys) {
  struct Case {
    int track;
    RecordTime time;
    int key;
  };
  const Case cases[] = {
      {0, {59, 59, 59}, 595959}, {20, {0, 18, 0}, 1800}, {66, {1, 13, 5}, 11305},
      {62, {0, 0, 0}, 0},        {kSurvivorTrack, {0, 0, 12}, 988},
      {kSurvivorTrack, {5, 5, 0}, 1000},  // minutes and seconds bytes play no part there
      {kSurvivorTrack, {0, 0, 9}, 991},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RecordKey(c.track, c.time), c.key)
        << "track " << c.track << " time " << c.time.minutes << ":" << c.time.seconds << ":" << c.time.hundredths;
  }
}


// The raw comparisons stand in for reading both entries and comparing what was read.
TEST(RawRecordEntryTest, ComparesAsTheReadEntriesCompare) {
  struct Case {
    const char* what;
    int track;
    std::array<std::uint8_t, 3> a, b;  // hundredths, seconds, minutes bytes
    std::string_view nameA, nameB;
    bool sameName, sameEntry;
  };
  const Case cases[] = {
      {"equal entries", 3, {0x12, 0x34, 0x01}, {0x12, 0x34, 0x01}, "ANNA", "ANNA", true, true},
      {"other name", 3, {0x12, 0x34, 0x01}, {0x12, 0x34, 0x01}, "ANNA", "ANNE", false, false},
      {"a longer name that starts alike", 3, {0, 0, 0}, {0, 0, 0}, "ANN", "ANNA", false, false},
      {"full ten-byte names", 3, {0, 0, 0}, {0, 0, 0}, "0123456789", "0123456789", true, true},
      {"other time", 3, {0x12, 0x34, 0x01}, {0x13, 0x34, 0x01}, "ANNA", "ANNA", true, false},
      {"bytes that read as the same value", 3, {0x05, 0x5A, 0xA1}, {0x5A, 0x05, 0xB2}, "ANNA", "ANNA", true, true},
      {"survivor bytes compare as stored", kSurvivorTrack, {7, 0x05, 0}, {7, 0x5A, 0}, "ANNA", "ANNA", true, false},
      {"survivor placing", kSurvivorTrack, {7, 1, 2}, {7, 1, 2}, "X", "X", true, true},
  };
  for (const Case& c : cases) {
    Bytes block = EmptySaveGame();
    PutEntry(block, c.track, 0, c.a[2], c.a[1], c.a[0], c.nameA);
    PutEntry(block, c.track, 1, c.b[2], c.b[1], c.b[0], c.nameB);
    // Bytes behind a name's end play no part.
    if (c.nameA.size() < kRecordNameLength) block[EntryOffset(c.track, 0) + kEntryName + c.nameA.size() + 1] = 'Z';
    const RawRecordEntry a = RecordEntryBytes(block, c.track, 0);
    const RawRecordEntry b = RecordEntryBytes(block, c.track, 1);
    EXPECT_EQ(SameRecordName(a, b), c.sameName) << c.what;
    EXPECT_EQ(SameRecordEntry(c.track, a, b), c.sameEntry) << c.what;
    EXPECT_EQ(RecordNameIs(a, c.nameB), c.sameName) << c.what;
  }
  Bytes block = EmptySaveGame();
  PutEntry(block, 3, 0, 0, 0, 0, "AB");
  EXPECT_FALSE(RecordNameIs(RecordEntryBytes(block, 3, 0), std::string_view("AB\0", 3)));
  EXPECT_FALSE(RecordNameIs(RecordEntryBytes(block, 3, 0), "ABCDEFGHIJK"));
}

TEST(RawRecordEntryTest, KeysAndCopiesAsReadAndWrite) {
  struct Case {
    int track;
    std::array<std::uint8_t, 3> time;  // hundredths, seconds, minutes bytes
    int key;
  };
  const Case cases[] = {{0, {0x59, 0x59, 0x59}, 595959}, {20, {0x00, 0x18, 0x00}, 1800},
                        {3, {0x5A, 0xA5, 0x0F}, 5}, {kSurvivorTrack, {12, 0x99, 0x99}, 988}};
  for (const Case& c : cases) {
    Bytes block = EmptySaveGame();
    PutEntry(block, c.track, 0, c.time[2], c.time[1], c.time[0], "ANNA");
    EXPECT_EQ(RawRecordKey(c.track, RecordEntryBytes(block, c.track, 0)), c.key) << c.track;
  }
  // A copy writes what writing the read entry writes: times as BCD, the name up to its first 0
  // padded with 0 through byte 14, bytes 3 and 15 left with the row; on the survivor table only
  // the placing byte moves.
  Bytes block = EmptySaveGame();
  PutEntry(block, 3, 0, 0xA5, 0x5A, 0x12, "AB");
  block[EntryOffset(3, 0) + 3] = 0x33;
  block[EntryOffset(3, 0) + kEntryName + 3] = 'Z';  // behind the name's end
  block[EntryOffset(3, 0) + 15] = 0x44;
  for (std::size_t k = 0; k < kRecordEntrySize; ++k) block[EntryOffset(3, 1) + k] = 0xEE;
  CopyRecordEntry(block, 3, 1, RecordEntryBytes(block, 3, 0));
  const Bytes expected = {0x12, 0x05, 0x00, 0xEE, 'A', 'B', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xEE};
  EXPECT_EQ(Bytes(EntryBytes(block, 3, 1).begin(), EntryBytes(block, 3, 1).end()), expected);

  PutEntry(block, kSurvivorTrack, 0, 0x01, 0x02, 9, "0123456789");
  for (std::size_t k = 0; k < kRecordEntrySize; ++k) block[EntryOffset(kSurvivorTrack, 1) + k] = 0xEE;
  CopyRecordEntry(block, kSurvivorTrack, 1, RecordEntryBytes(block, kSurvivorTrack, 0));
  const Bytes survivor = {9, 0xEE, 0xEE, 0xEE, '0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 0, 0xEE};
  EXPECT_EQ(Bytes(EntryBytes(block, kSurvivorTrack, 1).begin(), EntryBytes(block, kSurvivorTrack, 1).end()), survivor);
}

// Any bytes: the raw forms agree with reading and writing entries.
TEST(RawRecordEntryTest, AgreesWithReadAndWriteOnAnyBytes) {
  std::mt19937 random(7);
  for (int round = 0; round < 2000; ++round) {
    Bytes block = EmptySaveGame();
    const int track = round % 3 == 0 ? kSurvivorTrack : static_cast<int>(random() % kTrackCount);
    // Zero bytes often (names end early), small values often (times that are valid BCD).
    for (std::size_t k = 0; k < 3 * kRecordEntrySize; ++k)
      block[EntryOffset(track, 0) + k] =
          static_cast<std::uint8_t>(random() % 4 == 0 ? 0 : random() % 3 == 0 ? random() % 16 : random());
    // Often the same name and time in both, so that equal entries come up.
    if (round % 2 == 0)
      for (std::size_t k = 0; k < kRecordEntrySize; ++k)
        if (random() % 4 != 0) block[EntryOffset(track, 1) + k] = block[EntryOffset(track, 0) + k];
    const WorkingRecord a = ReadRecordEntry(block, track, 0);
    const WorkingRecord b = ReadRecordEntry(block, track, 1);
    const RawRecordEntry rawA = RecordEntryBytes(block, track, 0);
    const RawRecordEntry rawB = RecordEntryBytes(block, track, 1);
    ASSERT_EQ(SameRecordEntry(track, rawA, rawB), a == b) << round;
    ASSERT_EQ(SameRecordName(rawA, rawB), a.name == b.name) << round;
    ASSERT_EQ(RecordNameIs(rawA, b.name), a.name == b.name) << round;
    ASSERT_EQ(RawRecordKey(track, rawA), RecordKey(track, a.time)) << round;
    Bytes written = block;
    WriteRecordEntry(written, track, 2, a);
    CopyRecordEntry(block, track, 2, rawA);
    ASSERT_EQ(block, written) << round;
  }
}

}  // namespace
}  // namespace vt2
