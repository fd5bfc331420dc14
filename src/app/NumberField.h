#pragma once
// The rules of the window's number fields, without a widget: how a field's text is read as a
// number, what a change of the text leads to, and what the Up and Down arrows do. The fields
// differ only in the numbers of a NumberRule:
//
//   field                         minimum  maximum       full  arrows              other
//   binary editor byte (txtByte)  0        255           3     Stop                -
//   binary editor base            0        block - 13    4     Free                -
//   record time (txtTime)         0        59/59/99 (99  2     Wrap, 0..59/59/99   "-0" is below
//                                          with big values)    (carry to the left)
//   number of laps (txtNumOfLaps) 1        99            2     Stop                text rewritten
//                                                                                  unless plain
//
// ui/fields/NumberField.h puts these rules on a QLineEdit; the functions here are what it calls, so that
// every rule can be tested without a window.
#include <QString>
#include <QStringView>

namespace vt2 {

// The numeric value of a field: its leading decimal number (blanks and tabs skipped, an optional
// sign, digits with an optional fraction, up to the first character that does not fit), rounded
// to the nearest whole number, halves away from zero ("12.5" is 13, "-0.5" is -1). Empty or
// non-numeric text gives 0. The result is kept within +-kFieldValueLimit, far outside every
// field's range, so that no arithmetic on it overflows.
inline constexpr int kFieldValueLimit = 1'000'000'000;
int FieldValue(QStringView text);

// What the Up and Down arrows do to a field's value.
enum class ArrowMode {
  Stop,  // Up adds 1 only below stepMaximum, Down takes 1 only above stepMinimum
  Wrap,  // Up at or above stepMaximum gives stepMinimum and carries 1 to the field on the left;
         // Down at or below stepMinimum gives stepMaximum and borrows 1 from it. A value outside
         // the step range (big values) first returns to its nearer end without a carry.
  Free,  // Up adds 1, Down takes 1, always: the change rule then corrects the value
};

struct NumberRule {
  int minimum = 0;      // a typed value below becomes this
  int maximum = 0;      // a typed value above becomes this
  int fullLength = 0;   // a text of this many characters (the typing limit) is selected after an
                        // accepted change, so that the next digits replace it
  ArrowMode arrows = ArrowMode::Stop;
  int stepMinimum = 0;  // the range the arrows move in; usually minimum..maximum, but a time
  int stepMaximum = 0;  // field wraps at 59 even where big values let it hold 99
  bool minusZeroIsBelow = false;  // the text "-0" counts as below the minimum (time fields)
  bool rewriteUnlessPlain = false;  // a text that is not its value in plain decimal ("05", " 5",
                                    // "5x") is rewritten as that value (the laps field)

  // A rule whose arrows move in minimum..maximum.
  static constexpr NumberRule Range(int minimum, int maximum, int fullLength, ArrowMode arrows) {
    return NumberRule{minimum, maximum, fullLength, arrows, minimum, maximum, false, false};
  }
};

// What a change of the text leads to.
struct ChangeOutcome {
  enum Kind {
    Accept,   // the value stands: store it (and select the text when `selectAll`)
    Replace,  // the text becomes `text`, which is selected; the change runs again on it
  };
  Kind kind = Accept;
  int value = 0;          // the value read (Accept) or put in (Replace)
  QString text;           // Replace: the new text
  bool selectAll = false;
  bool operator==(const ChangeOutcome&) const = default;
};
ChangeOutcome CheckChange(const NumberRule& rule, QStringView text);

// What an arrow key leads to. `direction` is +1 for Up and -1 for Down.
struct StepOutcome {
  bool changed = false;  // the text becomes `value` in decimal; it is selected in every case
  int value = 0;
  int carry = 0;         // Wrap: +1 carried or -1 borrowed from the field on the left, else 0
  bool operator==(const StepOutcome&) const = default;
};
StepOutcome ArrowStep(const NumberRule& rule, int value, int direction);

}  // namespace vt2
