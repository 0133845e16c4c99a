// What the sidebar calls each status on its bars; "" for the statuses it
// never shows (nutrition has a bar of its own).
#pragma once

#include "creatures/creature.h"

// One row per StatusKind, in its order.
extern const char *const statusNames[NUMBER_OF_STATUS_EFFECTS];
