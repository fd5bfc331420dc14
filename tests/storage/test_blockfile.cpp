// The binary file forms a block is loaded from, chosen by the file's size.
#include <gtest/gtest.h>

#include <vector>

#include "storage/BlockFile.h"

namespace vt2 {
namespace {

// Every file byte different from its neighbours, so a shift by one shows.
std::vector<std::uint8_t> FileOf(std::size_t size) {
  std::vector<std::uint8_t> file(size);
  // The value steps by 7 modulo 256 (3, 10, 17, ...), so it repeats only after 256 bytes. The
  // displacements these tests look for, 2, 4 and 16 bytes, therefore change every byte as well.
  for (std::size_t i = 0; i < size; ++i) file[i] = static_cast<std::uint8_t>(i * 7 + 3);
  return file;
}

// A size together with the slot it is offered to; nullopt in form means that the slot refuses this
// size.
struct FormCase {
  std::size_t size;
  bool optionsSlot;
  std::optional<BlockFileForm> form;
};

// The size alone does not decide: 5888 is refused as a save game and accepted as options, and 8724
// the other way round.
TEST(BlockFile, SizesEachSlotTakes) {
  const FormCase cases[] = {
      {8724, false, BlockFileForm::SaveGame},   {8740, false, BlockFileForm::HeaderedSaveGame},
      {8736, false, BlockFileForm::OldSaveGame}, {5888, false, std::nullopt},
      {5888, true, BlockFileForm::Options},      {8724, true, std::nullopt},
      {8740, true, std::nullopt},                {0, false, std::nullopt},
      {8723, false, std::nullopt},               {8725, false, std::nullopt},
      {5887, true, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BlockFileFormForSize(c.size, c.optionsSlot), c.form) << c.size << (c.optionsSlot ? " options" : " save game");
    auto file = FileOf(c.size);
    // The 0xEE filling makes any write by a refused conversion visible below.
    std::vector<std::uint8_t> block(c.optionsSlot ? kOptionsSize : kSaveGameSize, 0xEE);
    EXPECT_EQ(ConvertBlockFile(file, c.optionsSlot, block), c.form) << c.size;
    if (!c.form) {
      EXPECT_EQ(block, std::vector<std::uint8_t>(block.size(), 0xEE)) << c.size << ": a refused file changes nothing";
    }
  }
}

TEST(BlockFile, PlainFormsAreTheBlock) {
  for (auto [size, options] : {std::pair{kSaveGameSize, false}, std::pair{kOptionsSize, true}}) {
    auto file = FileOf(size);
    std::vector<std::uint8_t> block(size);
    ASSERT_TRUE(ConvertBlockFile(file, options, block));
    EXPECT_EQ(block, file) << size;
  }
}

TEST(BlockFile, HeaderOf8740IsSkipped) {
  auto file = FileOf(8740);
  std::vector<std::uint8_t> block(kSaveGameSize);
  ASSERT_EQ(ConvertBlockFile(file, false, block), BlockFileForm::HeaderedSaveGame);
  // The comparison uses up the whole file: 16 header bytes and 8724 block bytes make 8740.
  EXPECT_TRUE(std::equal(block.begin(), block.end(), file.begin() + 16));
}

TEST(BlockFile, OlderFormGetsItsTwoFieldsInserted) {
  auto file = FileOf(8736);
  // Filled with 0xEE so that the inserted zeros must really be written and are not just left over
  // from a cleared buffer.
  std::vector<std::uint8_t> block(kSaveGameSize, 0xEE);
  ASSERT_EQ(ConvertBlockFile(file, false, block), BlockFileForm::OldSaveGame);
  // After the 16-byte header: 6604 bytes in place, then 1, 0; 22 bytes shifted by 2; then 0, 0;
  // the remaining 2094 bytes shifted by 4.
  for (std::size_t k = 0; k < 6604; ++k) ASSERT_EQ(block[k], file[16 + k]) << "offset " << k;
  EXPECT_EQ(block[6604], 1);
  EXPECT_EQ(block[6605], 0);
  // Block byte 6606 comes from file byte 6620, the one right after the run in place (16 + 6604).
  for (std::size_t k = 6606; k < 6628; ++k) ASSERT_EQ(block[k], file[16 + k - 2]) << "offset " << k;
  EXPECT_EQ(block[6628], 0);
  EXPECT_EQ(block[6629], 0);
  // The shift is now 4, both inserted pairs together: block byte 6630 comes from file byte 6642,
  // and the last, 8723, from 8735.
  for (std::size_t k = 6630; k < kSaveGameSize; ++k) ASSERT_EQ(block[k], file[16 + k - 4]) << "offset " << k;
  EXPECT_EQ(block[kSaveGameSize - 1], file[8735]) << "the file's last byte ends the block";
}

}  // namespace
}  // namespace vt2
