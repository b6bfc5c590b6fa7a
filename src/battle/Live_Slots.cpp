/*
 * Empties the index, so the next Refresh walks the whole list.
 */
#include "battle/Live_Slots.h"

void Live_Slots::Clear() {
  slots_.clear();
  seen_ = 0;
  rescan_ = false;
}
