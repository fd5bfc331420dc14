#pragma once
// Rewriting record tables as a whole: clearing them to filler entries, and swapping an older game
// version's default records for the current ones.
#include <array>
#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <string_view>

namespace vt2 {

// Where clearing takes its random numbers from, so that tests can supply a fixed sequence.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // A number in [0, 1).
  virtual double Next() = 0;
};

// The program's generator: seeded once from the clock, or with a given seed.
class ClockRandomSource final : public RandomSource {
 public:
  ClockRandomSource();
  explicit ClockRandomSource(std::uint64_t seed);
  double Next() override;

 private:
  std::mt19937_64 m_engine;
};

// The filler time of a cleared entry: the slowest time the game can store.
inline constexpr int kFillerMinutes = 59;
inline constexpr int kFillerSeconds = 59;
inline constexpr int kFillerHundredths = 99;

// Chooses the five filler names of one table. For each row a draw r = Int(Next() * 721) picks a name
// from twelve ranges of 60; r = 0 fills all five rows with the five-name phrase once per clear
// (clearState 0 -> -1), and gives "ZIG" after that. `clearState` is 0 at the start of a clear.
std::array<std::string, 5> PickFillerNames(RandomSource& random, int& clearState);

// Clears every record table: the record area (offsets 1044..6403) becomes 0, then each entry gets a
// filler name and the time 59:59:99 (the survivor table: placing 0). The phrase fills at most one
// table. The block must hold at least the record area; throws std::out_of_range otherwise.
void ClearRecords(std::span<std::uint8_t> block, RandomSource& random);

// Swaps the older game version's default records for the current ones, using the built-in tables
// of OldDefaultRecords.h. Returns whether it replaced; while those tables are unknown it never
// changes the block and returns false.
bool ReplaceOldDefaultRecords(std::span<std::uint8_t> block);

// The same with given tables: `positions204` holds 51 four-digit block positions (offset + 1),
// `expected102` and `replacement102` 51 two-digit values each. Only when all 51 bytes equal their
// expected values are all 51 replaced; otherwise, and for malformed tables or positions outside the
// block, nothing changes. Returns whether it replaced.
bool ReplaceOldDefaultRecords(std::span<std::uint8_t> block, std::string_view positions204,
                              std::string_view expected102, std::string_view replacement102);

}  // namespace vt2
