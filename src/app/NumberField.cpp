/*
 * Turns a number field's text into a whole number, judges the text against a NumberRule, and works
 * out arrow steps. CheckChange reads through FieldValue, while ArrowStep takes a value already
 * read and leaves limits outside the step range to a later CheckChange. Nothing is stored between
 * calls.
 */
#include "app/NumberField.h"

#include <algorithm>
#include <cmath>

namespace vt2 {

namespace {

// ASCII digits only: QChar::isDigit also accepts other scripts' digits, for which subtracting u'0'
// gives wrong values.
bool IsDigit(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }

}  // namespace

int FieldValue(QStringView text) {
  qsizetype i = 0;
  const qsizetype n = text.size();
  while (i < n && (text[i] == u' ' || text[i] == u'\t')) ++i;
  bool negative = false;
  if (i < n && (text[i] == u'-' || text[i] == u'+')) {
    negative = text[i] == u'-';
    ++i;
  }
  // Whole part, stopped early once it is beyond every range (the rest only makes it larger).
  double whole = 0.0;
  for (; i < n && IsDigit(text[i]); ++i) {
    // Further digits are still passed over, so the fraction test below starts at the right
    // character.
    if (whole <= kFieldValueLimit) whole = whole * 10 + (text[i].unicode() - u'0');
  }
  // The fraction only decides the rounding: halves go away from zero.
  if (i < n && text[i] == u'.' && i + 1 < n && IsDigit(text[i + 1])) {
    if (text[i + 1].unicode() >= u'5') whole += 1;
  }
  // Limited before the cast, because converting a double beyond int's range is undefined.
  const double limited = std::min(whole, static_cast<double>(kFieldValueLimit));
  const int value = static_cast<int>(limited);
  return negative ? -value : value;
}

ChangeOutcome CheckChange(const NumberRule& rule, QStringView text) {
  const int value = FieldValue(text);
  if (value > rule.maximum) return {ChangeOutcome::Replace, rule.maximum, QString::number(rule.maximum), true};
  // "-0" reads as 0, so only the text itself can reveal the minus sign.
  if (value < rule.minimum || (rule.minusZeroIsBelow && text == u"-0"))
    return {ChangeOutcome::Replace, rule.minimum, QString::number(rule.minimum), true};
  if (rule.rewriteUnlessPlain) {
    const QString plain = QString::number(value);
    if (text != plain) return {ChangeOutcome::Replace, value, plain, true};
  }
  return {ChangeOutcome::Accept, value, QString(), text.size() == rule.fullLength};
}

StepOutcome ArrowStep(const NumberRule& rule, int value, int direction) {
  const int low = rule.stepMinimum;
  const int high = rule.stepMaximum;
  switch (rule.arrows) {
    case ArrowMode::Stop:
      if (direction > 0 && value < high) return {true, value + 1, 0};
      if (direction < 0 && value > low) return {true, value - 1, 0};
      return {false, value, 0};
    case ArrowMode::Wrap:
      if (direction > 0) {
        if (value >= high) return {true, low, 1};
        if (value < low) return {true, low, 0};
        return {true, value + 1, 0};
      }
      if (value <= low) return {true, high, -1};
      // With steps 0 to 59, Down from 75 gives 59 without a borrow, whereas Up from 75 gives 0 and
      // carries 1.
      if (value > high) return {true, high, 0};
      return {true, value - 1, 0};
    case ArrowMode::Free:
      return {true, value + (direction > 0 ? 1 : -1), 0};
  }
  return {false, value, 0};
}

}  // namespace vt2
