#pragma once
// The game's rules on the cars in play. The game crashes when no "Type I" car is in play, or
// when a campaign type above "Type I" is open and no "Type II" car is in play; the program
// refuses such removals and offers to repair such data.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vt2 {

struct CarCheck {
  bool typeOneFound;  // some car of type I (CarIndex % 3 == 0) is in play
  bool typeTwoOk;     // the campaign type is 0, or some car of type II is in play
  bool Ok() const { return typeOneFound && typeTwoOk; }
};

// Looks at the car bits and the campaign type counter of a save game block.
CarCheck AnalyzeCars(std::span<const std::uint8_t> block);

// The result of the silent test: 0 all well, 1 no type I car, 2 no type II car although the
// campaign type needs one, 3 both.
int CarCheckSilentResult(const CarCheck& check);

// What taking car `carIndex` out of play, just done in `block`, would make the game crash on:
// 1 it was the last "Type I" car in play, 2 it was the last "Type II" car in play while the
// campaign type needs one, 0 neither. A fault the block had before, of the other type, is not
// this removal's: a "Type I" car may go while a "Type II" car is missing, and the other way round.
int RemovalFault(std::span<const std::uint8_t> block, int carIndex);

// The text of the repair question (lines joined by CR LF, the question last); empty when the
// cars are fine.
std::string CarCheckProblemText(const CarCheck& check);

// The repair: car 0 into play when no type I car is, the campaign type back to 0 when no
// type II car is. Nothing else changes.
void RepairCars(std::span<std::uint8_t> block, const CarCheck& check);

inline constexpr std::string_view kCarsErrorTitle = "CARS HAS ERROR - GAME WILL CRASH!";
inline constexpr std::string_view kCarsOkTitle = "CARS ARE OK";
inline constexpr std::string_view kCarsOkText = "No error were found - nothing to fix!";
inline constexpr std::string_view kTypeOneMissingLine =
    "There must be at least one car Type I - First car will be added.";
inline constexpr std::string_view kTypeTwoMissingLine =
    "There is no car in Type II - Campaign type will be set to Type I.";
inline constexpr std::string_view kCarsFixQuestionLine = "Fix this for you? (Highly recommended)";
// Shown when the user takes out the last car of a type the game needs (car type 0 or 1).
inline constexpr std::string_view kLastTypeOneCarText = "Must be at least one Type I car in play - can't be removed!";
inline constexpr std::string_view kLastTypeTwoCarText =
    "To remove last of Type II car decrease Campaign Type to Type I first!";

}  // namespace vt2
