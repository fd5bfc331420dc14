// What the pages and the tool read out of a block, for any bytes: the car check and its repair,
// the standings, the mix report, the progress and bonus fields, and the texts export. The first
// byte picks the reader (and the demo edition); the rest, repeated, fills the block (for the
// standings it fills a few tables once).
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "cli/ReportOutput.h"
#include "options/BonusCatalogue.h"
#include "options/CarRules.h"
#include "options/OptionsLayout.h"
#include "options/ProgressTable.h"
#include "records/MixReport.h"
#include "records/Mixing.h"
#include "records/SaveGameLayout.h"
#include "records/Standings.h"
#include "texts/TextLinesFile.h"

namespace {

std::vector<std::uint8_t> Fill(std::span<const std::uint8_t> bytes, std::size_t size, std::uint8_t fallback) {
  std::vector<std::uint8_t> block(size);
  vt2::fuzz::RepeatInto(block, bytes, fallback);
  return block;
}

// A save game whose record area holds the input once, from the table its first byte picks on (at
// most five tables): the standings of a few tables find as much as those of all, in a fraction
// of the time.
std::vector<std::uint8_t> FewTables(std::span<const std::uint8_t> input) {
  std::vector<std::uint8_t> block(vt2::kSaveGameSize);
  if (input.empty()) return block;
  const std::size_t start = vt2::kRecordAreaStart + (input[0] % vt2::kTrackCount) * vt2::kTrackTableSize;
  const std::size_t length = std::min({input.size() - 1, 5 * vt2::kTrackTableSize, vt2::kRecordAreaEnd - start});
  std::memcpy(block.data() + start, input.data() + 1, length);
  return block;
}

// Bytes other than the progress table's that differ between the blocks.
bool ChangedOutsideProgress(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  const std::size_t from = vt2::kProgressTableBase;
  const std::size_t to = from + vt2::kProgressTableSize;
  return std::memcmp(a.data(), b.data(), from) != 0 || std::memcmp(a.data() + to, b.data() + to, a.size() - to) != 0;
}

void Cars(std::vector<std::uint8_t> block) {
  const vt2::CarCheck check = vt2::AnalyzeCars(block);
  if (vt2::CarCheckProblemText(check).empty() != check.Ok()) std::abort();
  const std::vector<std::uint8_t> before = block;
  vt2::RepairCars(block, check);
  if (!vt2::AnalyzeCars(block).Ok() || ChangedOutsideProgress(before, block)) std::abort();
  for (int car = 0; car < vt2::kCarCount; ++car) (void)vt2::RemovalFault(block, car);
}

void Standings(const std::vector<std::uint8_t>& block, bool demo) {
  const std::vector<vt2::DriverStanding> standings = vt2::Standings(block, demo);
  for (std::size_t i = 1; i < standings.size(); ++i)
    if (vt2::StandsBefore(standings[i], standings[i - 1])) std::abort();
  int firsts = 0;
  for (const vt2::DriverStanding& driver : standings) firsts += driver.first;
  if (firsts > static_cast<int>(vt2::kTrackCount)) std::abort();
  (void)vt2::StandingsText(standings);
  (void)vt2::StandingsJson(standings);
}

void Report(std::span<const std::uint8_t> input, bool demo) {
  const std::vector<std::uint8_t> base = Fill(input.first(input.size() / 2), vt2::kSaveGameSize, 0x00);
  const std::vector<std::uint8_t> save = Fill(input.subspan(input.size() / 2), vt2::kSaveGameSize, 0xFF);
  std::vector<std::uint8_t> mixed(vt2::kSaveGameSize);
  vt2::MixSaveGames(base, save, mixed, false);
  const std::span<const std::uint8_t> sources[] = {base, save};
  const auto origins = vt2::MixOrigins(sources, mixed);
  const QStringList names = {QStringLiteral("base.bin"), QStringLiteral("save.bin")};
  // The rows of one table (each is written alike), picked by the input.
  const int track = input.empty() ? 0 : input[0] % static_cast<int>(vt2::kTrackCount);
  const QString text = vt2::MixReportText(mixed, origins, names, demo, track);
  if (text.count(u'\n') != 2 + static_cast<qsizetype>(vt2::kEntriesPerTrack)) std::abort();
  (void)vt2::MixReportJson(mixed, origins, names, demo, track);
}

void Progress(std::vector<std::uint8_t> block, std::span<const std::uint8_t> input) {
  if (vt2::ShownDifficulty(block) < 0 || vt2::ShownDifficulty(block) > vt2::kMaxDifficulty) std::abort();
  if (vt2::ShownLaps(block) < 1 || vt2::ShownLaps(block) > vt2::kMaxLaps) std::abort();
  for (int player = 0; player < vt2::kPlayerCount; ++player)
    if (const auto car = vt2::PlayerCar(block, player); car && (*car < 0 || *car >= vt2::kCarCount)) std::abort();
  for (int car = 0; car < vt2::kCarCount; ++car) (void)vt2::CarInPlay(block, car);
  for (int league = 0; league < vt2::kLeagueCount; ++league) (void)vt2::LeagueWon(block, league);
  (void)vt2::ScrambleCounter(block);
  (void)vt2::TrainingCounter(block);
  (void)vt2::CombatTracksCounter(block);
  (void)vt2::CampaignTypeCounter(block);
  // Each box clicked to what the input says shows what was clicked.
  for (int item = 0; item < vt2::kBonusItemCount; ++item) {
    const bool on = !input.empty() && (input[static_cast<std::size_t>(item) % input.size()] & 1) != 0;
    vt2::SetBonusItem(block, item, on);
    if (vt2::BonusItemOn(block, item) != on) std::abort();
  }
}

void Bonus(std::vector<std::uint8_t> block) {
  const int won = vt2::CombatWonCount(block);
  if (won < 0 || won > 4) std::abort();
  const int open = vt2::FixCombatTracks(block);
  if (open < 1 || open > vt2::kCombatTrackCount) std::abort();
  if (vt2::CombatWonCount(block) != open - 1) std::abort();
  // A repaired block needs no further repair.
  const std::vector<std::uint8_t> fixed = block;
  if (vt2::FixCombatTracks(block) != open || block != fixed) std::abort();
}

void TextsExport(const std::vector<std::uint8_t>& options, bool demo) {
  const vt2::TextExport text = vt2::WriteTextFile(options, "Vt2 Save Mixer v0.0.0", demo ? "demo" : "retail");
  if (std::count(text.bytes.begin(), text.bytes.end(), '\n') != 82) std::abort();
  if (text.warnings.size() != text.remarkLines.size() + text.lineBreakLines.size()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::span<const std::uint8_t> input(data + 1, size - 1);
  const bool demo = (data[0] & 0x80) != 0;
  switch (data[0] % 6) {
    case 0: Cars(Fill(input, vt2::kSaveGameSize, 0)); break;
    case 1: Standings(FewTables(input), demo); break;
    case 2: Report(input, demo); break;
    case 3: Progress(Fill(input, vt2::kSaveGameSize, 0), input); break;
    case 4: Bonus(Fill(input, vt2::kSaveGameSize, 0)); break;
    default: TextsExport(Fill(input, vt2::kOptionsSize, 0), demo); break;
  }
  return 0;
}
