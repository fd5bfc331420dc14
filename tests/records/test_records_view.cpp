// The time and name texts of the records view.
#include <gtest/gtest.h>

#include "RecordsTestBlocks.h"
#include "records/RecordsView.h"

namespace vt2 {
namespace {

using test::Bytes;
using test::EmptySaveGame;
using test::PutEntry;

TEST(RecordsViewTest, TimeRowFromBlock) {
  struct Case {
    const char* what;
    int track;
    std::uint8_t minutes, seconds, hundredths;  // bytes 2, 1, 0 as stored
    bool demo;
    std::string row;
  };
  const Case cases[] = {
      {"medal track, gold", 20, 0x00, 0x17, 0x35, false, "00:17:35  G"},
      {"medal track, exactly bronze", 20, 0x00, 0x22, 0x00, false, "00:22:00  B"},
      {"medal track, too slow", 20, 0x00, 0x22, 0x01, false, "00:22:01  -"},
      {"demo row 32 for track 21", 21, 0x00, 0x55, 0x00, true, "00:55:00  S"},
      {"no medals: ends in two blanks", 0, 0x01, 0x13, 0x05, false, "01:13:05  "},
      {"all-tracks table", 66, 0x59, 0x59, 0x99, false, "59:59:99  "},
      {"uninterpreted table", 63, 0x00, 0x00, 0x00, false, "00:00:00  "},
      // 0x5A shows as hex; the key uses 5 -> 00:17:05 is gold on track 20 (limit 18 s).
      {"invalid BCD shown in hex", 20, 0x00, 0x17, 0x5A, false, "00:17:5A  G"},
      // 0xA5 reads as 0 seconds: 00:00:00 is gold, although the row shows A5.
      {"letter digit first", 20, 0x00, 0xA5, 0x00, false, "00:A5:00  G"},
      {"survivor placing", kSurvivorTrack, 0x33, 0x44, 7, false, "Track:7"},
      {"survivor placing 0", kSurvivorTrack, 0x00, 0x00, 0, false, "Track:0"},
      {"survivor placing above 99", kSurvivorTrack, 0x00, 0x00, 200, false, "Track:200"},
  };
  for (const auto& c : cases) {
    Bytes block = EmptySaveGame();
    PutEntry(block, c.track, 2, c.minutes, c.seconds, c.hundredths, "NAME");
    EXPECT_EQ(TimeRowText(block, c.track, 2, c.demo), c.row) << c.what;
  }
}

TEST(RecordsViewTest, TimeRowFromDecimalValues) {
  struct Case {
    int track;
    RecordTime time;
    std::string row;
  };
  const Case cases[] = {
      {20, {0, 17, 35}, "00:17:35  G"},
      {20, {0, 60, 0}, "00:60:00  -"},  // big values are shown as they are
      {0, {1, 2, 3}, "01:02:03  "},
      {kSurvivorTrack, {0, 0, 12}, "Track:12"},
  };
  for (const auto& c : cases) EXPECT_EQ(TimeRowText(c.track, c.time, false), c.row) << c.row;
}

TEST(RecordsViewTest, NameText) {
  Bytes block = EmptySaveGame();
  PutEntry(block, 10, 0, 0, 0, 0, "ABCDEFGHIJ");
  block[EntryOffset(10, 0) + 14] = 'K';  // byte 14 is not part of the name
  PutEntry(block, 10, 1, 0, 0, 0, std::string_view("AB\0CD", 5));
  EXPECT_EQ(NameText(block, 10, 0), "ABCDEFGHIJ");
  EXPECT_EQ(NameText(block, 10, 1), "AB");
  EXPECT_EQ(NameText(block, 10, 2), "");
}

}  // namespace
}  // namespace vt2
