// Text of any content typed, pasted or given on the command line ("/base:") into a number field:
// reading it never crashes, and the change rule settles at once: a replaced text is accepted on
// the next round with a value inside the range, so the change handler can never loop.
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "app/NumberField.h"

namespace {

void CheckRule(const vt2::NumberRule& rule, const QString& text) {
  const vt2::ChangeOutcome first = vt2::CheckChange(rule, text);
  if (first.kind == vt2::ChangeOutcome::Accept) {
    if (first.value < rule.minimum || first.value > rule.maximum) std::abort();
    return;
  }
  const vt2::ChangeOutcome second = vt2::CheckChange(rule, first.text);
  if (second.kind != vt2::ChangeOutcome::Accept) std::abort();
  if (second.value != first.value || second.value < rule.minimum || second.value > rule.maximum) std::abort();
  for (int direction : {1, -1}) {
    const vt2::StepOutcome step = vt2::ArrowStep(rule, second.value, direction);
    if (rule.arrows == vt2::ArrowMode::Wrap && (step.value < rule.stepMinimum || step.value > rule.stepMaximum))
      std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const int value = vt2::FieldValue(text);
  if (value < -vt2::kFieldValueLimit || value > vt2::kFieldValueLimit) std::abort();
  CheckRule(vt2::NumberRule::Range(0, 255, 3, vt2::ArrowMode::Stop), text);
  CheckRule(vt2::NumberRule::Range(0, 8711, 4, vt2::ArrowMode::Free), text);
  CheckRule(vt2::NumberRule{0, 99, 2, vt2::ArrowMode::Wrap, 0, 59, true, false}, text);
  CheckRule(vt2::NumberRule{1, 99, 2, vt2::ArrowMode::Stop, 1, 99, false, true}, text);
  return 0;
}
