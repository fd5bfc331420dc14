/*
 * Judges from the car bits and the campaign type counter whether the needed cars are in play, and
 * turns the verdict into a code, a text or a repair. AnalyzeCars produces the CarCheck that the
 * others read. RepairCars trusts the check it is given, so it has to come from the same block in
 * its current state.
 */
#include "options/CarRules.h"

#include "options/ProgressTable.h"

namespace vt2 {

CarCheck AnalyzeCars(std::span<const std::uint8_t> block) {
  CarCheck check{false, CampaignTypeCounter(block) == 0};
  // The first car of each model is its type I car, the second its type II car.
  for (int m = 0; m < kCarCount && !check.Ok(); m += 3) {
    if (!check.typeOneFound && CarInPlay(block, m)) check.typeOneFound = true;
    if (!check.typeTwoOk && CarInPlay(block, m + 1)) check.typeTwoOk = true;
  }
  return check;
}

int CarCheckSilentResult(const CarCheck& check) {
  return (check.typeOneFound ? 0 : 1) + (check.typeTwoOk ? 0 : 2);
}

int RemovalFault(std::span<const std::uint8_t> block, int carIndex) {
  const CarCheck check = AnalyzeCars(block);
  switch (carIndex % 3) {
    case 0: return check.typeOneFound ? 0 : 1;
    case 1: return check.typeTwoOk ? 0 : 2;
    default: return 0;  // a "Type III" car is never needed
  }
}

std::string CarCheckProblemText(const CarCheck& check) {
  if (check.Ok()) return {};
  std::string text;
  if (!check.typeOneFound) {
    text += kTypeOneMissingLine;
    if (!check.typeTwoOk) text += "\r\n";
  }
  if (!check.typeTwoOk) text += kTypeTwoMissingLine;
  text += "\r\n";
  text += kCarsFixQuestionLine;
  return text;
}

void RepairCars(std::span<std::uint8_t> block, const CarCheck& check) {
  if (!check.typeOneFound) SetCarInPlay(block, 0, true);
  if (!check.typeTwoOk) SetCampaignTypeCounter(block, 0);
}

}  // namespace vt2
