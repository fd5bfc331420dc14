#pragma once
// The program's one pending key: what the key pad and the editors leave and the line fields take
// (ui/fields/PendingKeyField.h). The key pad and the fields share it instead of each other.
#include "texts/PendingKey.h"

namespace vt2 {

// The pending key code (0: nothing pending; see texts/PendingKey.h for the codes).
int& PendingKey();

}  // namespace vt2
