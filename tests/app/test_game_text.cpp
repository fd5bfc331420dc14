// The conversion between the game's bytes and the text shown in the window.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/GameText.h"

namespace vt2 {
namespace {

TEST(GameText, EveryByteHasItsOwnCharacterAndComesBack) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  const QString text = FromGameBytes(all);
  ASSERT_EQ(text.size(), 256);
  std::set<char16_t> seen;
  for (int b = 0; b < 256; ++b) {
    const char16_t c = text[b].unicode();
    EXPECT_TRUE(seen.insert(c).second) << "byte " << b << " shares its character";
    EXPECT_EQ(GameCharacter(static_cast<unsigned char>(b)).unicode(), c) << "byte " << b;
    ASSERT_TRUE(GameByte(c).has_value()) << "byte " << b;
    EXPECT_EQ(*GameByte(c), b) << "byte " << b;
  }
  EXPECT_EQ(ToGameBytes(text), all);
}

TEST(GameText, ShowsTheCodePageLetters) {
  const struct {
    unsigned char byte;
    char16_t character;
  } cases[] = {
      {'A', u'A'},      {0x00, 0x0000},   {0x09, 0x0009},   {0x80, 0x20AC},  // euro sign
      {0x8A, 0x0160},   {0x9F, 0x0178},   {0xA1, 0x00A1},   {0xE9, 0x00E9},  {0xFF, 0x00FF},
      // The five codes the code page leaves unassigned keep a character of their own.
      {0x81, 0x0081},   {0x8D, 0x008D},   {0x8F, 0x008F},   {0x90, 0x0090},  {0x9D, 0x009D},
  };
  for (const auto& c : cases) EXPECT_EQ(GameCharacter(c.byte).unicode(), c.character) << int(c.byte);
}

TEST(GameText, CharactersWithoutAByteBecomeOneQuestionMarkEach) {
  const QString text = QStringLiteral("a") + QChar(0x03A9) + QStringLiteral("b") + QString::fromUtf8("\xF0\x9F\x98\x80") +
                       QChar(0x20AC) + QChar(0x0080);
  // Greek omega and an emoji (two UTF-16 units) have no byte; U+0080 is not the euro's byte.
  EXPECT_EQ(ToGameBytes(text), std::string("a?b?\x80?", 6));
  EXPECT_FALSE(GameByte(0x0080).has_value());
  EXPECT_FALSE(GameByte(0x0100).has_value());
  EXPECT_EQ(ToGameBytes(QString()), std::string());
}

}  // namespace
}  // namespace vt2
