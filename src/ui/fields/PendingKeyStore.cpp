// The program's one pending key, kept for the whole run.
#include "ui/fields/PendingKeyStore.h"

namespace vt2 {

int& PendingKey() {
  static int key = kNoPendingKey;
  return key;
}

}  // namespace vt2
