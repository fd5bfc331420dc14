// The number-field rules without a widget: how a text is read, what a change leads to, and the
// arrows, for each kind of field the window has.
#include <gtest/gtest.h>

#include "app/NumberField.h"

namespace vt2 {
namespace {

// The fields of the window, as their pages set them up.
constexpr NumberRule kByte = NumberRule::Range(0, 255, 3, ArrowMode::Stop);
// With free arrows a step may leave the range, for example from 8711 to 8712; CheckChange then
// brings the value back to 8711.
constexpr NumberRule kBase = NumberRule::Range(0, 8711, 4, ArrowMode::Free);
// The arrows turn over between 59 and 0 and report a carry or borrow for the neighbouring field.
constexpr NumberRule kSeconds = NumberRule{0, 59, 2, ArrowMode::Wrap, 0, 59, true, false};
// The typing limit and the arrow range are separate: 75 may be typed and stays, but an arrow up
// from it goes to 0 with a carry, as from 59.
constexpr NumberRule kSecondsBig = NumberRule{0, 99, 2, ArrowMode::Wrap, 0, 59, true, false};
// The lowest value is 1, so an emptied field, which reads as 0, is refilled with 1.
constexpr NumberRule kLaps = NumberRule{1, 99, 2, ArrowMode::Stop, 1, 99, false, true};

TEST(FieldValue, ReadsTheLeadingNumberRounded) {
  struct Case {
    const char16_t* text;
    int value;
    const char* why;
  } cases[] = {
      {u"", 0, "empty text counts as 0"},
      {u"abc", 0, "no leading number"},
      {u"XX", 0, "the survivor table's placeholders"},
      {u"42", 42, "plain"},
      {u"0042", 42, "leading zeros"},
      {u"  7", 7, "leading blanks are skipped"},
      {u"\t7", 7, "and tabs"},
      {u"12ab", 12, "stops at the first other character"},
      {u"1 2", 1, "a blank ends the number"},
      {u"-5", -5, "a sign"},
      {u"+5", 5, "a plus sign"},
      {u"-0", 0, "minus zero is zero"},
      {u"-", 0, "a sign alone"},
      {u"12.5", 13, "halves round away from zero"},
      {u"12.49", 12, "below the half rounds down"},
      {u"-2.5", -3, "negative halves round away from zero"},
      {u".7", 1, "a fraction without a whole part"},
      {u"3.", 3, "a point without digits"},
      {u"1e3", 1, "no exponents: decimal digits only"},
      {u"&HFF", 0, "no hexadecimal either"},
      {u"99999999999999999999", kFieldValueLimit, "a huge number stays within the limit"},
      {u"-99999999999999999999", -kFieldValueLimit, "also negative"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FieldValue(c.text), c.value) << c.why;
  }
}

// Accept leaves the text alone and carries no new one; Replace supplies both value and text, and
// selects it. An accepted text is selected once its length reaches the field's character count, so
// that the next key starts a new number: "12x" fills the three-character byte field although its
// value is only 12.
TEST(CheckChange, ClampsToTheRangeAndSelectsAFullText) {
  struct Case {
    NumberRule rule;
    const char16_t* text;
    ChangeOutcome outcome;
    const char* why;
  } cases[] = {
      {kByte, u"300", {ChangeOutcome::Replace, 255, "255", true}, "above the byte range"},
      {kByte, u"-1", {ChangeOutcome::Replace, 0, "0", true}, "below it"},
      {kByte, u"-0", {ChangeOutcome::Accept, 0, {}, false}, "minus zero is no value below 0 here"},
      {kByte, u"255", {ChangeOutcome::Accept, 255, {}, true}, "three characters fill the field"},
      {kByte, u"25", {ChangeOutcome::Accept, 25, {}, false}, "two do not"},
      {kByte, u"", {ChangeOutcome::Accept, 0, {}, false}, "an empty field stores 0"},
      {kByte, u"12x", {ChangeOutcome::Accept, 12, {}, true}, "the length of the text counts, not of the value"},
      {kBase, u"9999", {ChangeOutcome::Replace, 8711, "8711", true}, "above the highest base"},
      {kBase, u"12345", {ChangeOutcome::Replace, 8711, "8711", true}, "a text from code is read whole"},
      {kBase, u"-5", {ChangeOutcome::Replace, 0, "0", true}, "below 0"},
      {kBase, u"1024", {ChangeOutcome::Accept, 1024, {}, true}, "four characters fill the base field"},
      {kSeconds, u"60", {ChangeOutcome::Replace, 59, "59", true}, "60 seconds without big values"},
      {kSecondsBig, u"60", {ChangeOutcome::Accept, 60, {}, true}, "with big values 60 stays"},
      {kSecondsBig, u"99", {ChangeOutcome::Accept, 99, {}, true}, "99 is the big limit"},
      {kSeconds, u"-0", {ChangeOutcome::Replace, 0, "0", true}, "minus zero is put right in a time field"},
      {kSeconds, u"-", {ChangeOutcome::Accept, 0, {}, false}, "a lone sign reads as 0 and stays"},
      {kSeconds, u"5", {ChangeOutcome::Accept, 5, {}, false}, "one digit"},
      {kLaps, u"0", {ChangeOutcome::Replace, 1, "1", true}, "at least one lap"},
      {kLaps, u"100", {ChangeOutcome::Replace, 99, "99", true}, "at most 99"},
      {kLaps, u"05", {ChangeOutcome::Replace, 5, "5", true}, "a leading zero is rewritten"},
      {kLaps, u" 5", {ChangeOutcome::Replace, 5, "5", true}, "so is a leading blank"},
      {kLaps, u"5x", {ChangeOutcome::Replace, 5, "5", true}, "and a trailing non-digit"},
      {kLaps, u"12", {ChangeOutcome::Accept, 12, {}, true}, "plain two digits stand, selected"},
      {kLaps, u"", {ChangeOutcome::Replace, 1, "1", true}, "an empty laps field is below 1"},
  };
  for (const Case& c : cases) {
    // A value in range can still be replaced: in the laps field "05" reads as 5, but the text is
    // not the plain "5" and is rewritten. The byte field lets "-0" stand, while a time field turns
    // it into "0".
    EXPECT_EQ(CheckChange(c.rule, c.text), c.outcome) << c.why << " (text \"" << QStringView(c.text).toString().toStdString() << "\")";
  }
}

// The outcome holds whether the value moved, the resulting value, and the carry for the next
// field: 1 on wrapping up, -1 on wrapping down, otherwise 0. At a stop the value comes back
// unchanged with false, so the caller has nothing to write.
TEST(ArrowStep, StopsWrapsOrMovesFreely) {
  struct Case {
    NumberRule rule;
    int value;
    int direction;
    StepOutcome outcome;
    const char* why;
  } cases[] = {
      {kByte, 254, +1, {true, 255, 0}, "up below the top"},
      {kByte, 255, +1, {false, 255, 0}, "up at 255 leaves it"},
      {kByte, 0, -1, {false, 0, 0}, "down at 0 leaves it"},
      {kByte, 1, -1, {true, 0, 0}, "down above the bottom"},
      {kLaps, 99, +1, {false, 99, 0}, "laps: up at 99 leaves it"},
      {kLaps, 1, -1, {false, 1, 0}, "laps: down at 1 leaves it"},
      {kBase, 8711, +1, {true, 8712, 0}, "the base moves past its end; the change rule corrects it"},
      {kBase, 0, -1, {true, -1, 0}, "and below 0"},
      {kSeconds, 59, +1, {true, 0, 1}, "up at 59 wraps to 0 and carries"},
      {kSeconds, 0, -1, {true, 59, -1}, "down at 0 wraps to 59 and borrows"},
      {kSeconds, 30, +1, {true, 31, 0}, "inside the range"},
      {kSecondsBig, 75, +1, {true, 0, 1}, "a big value wraps up as the top does"},
      {kSecondsBig, 75, -1, {true, 59, 0}, "and steps down to the top without a borrow"},
      {kSeconds, -3, +1, {true, 0, 0}, "a value below 0 goes to 0"},
  };
  for (const Case& c : cases) {
    // Values outside the arrow range are brought to its edge, not stepped by one: 75 down gives 59
    // without a borrow, and -3 up gives 0 rather than -2.
    EXPECT_EQ(ArrowStep(c.rule, c.value, c.direction), c.outcome) << c.why;
  }
}

}  // namespace
}  // namespace vt2
