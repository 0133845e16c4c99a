// Stand-in for the description of the cell under the cursor; weak, so the
// real one replaces it.
#include "actions/location_descriptions.h"

// TODO(location-descriptions): the sentence on the flavour line; until then it is left as it is.
[[gnu::weak]] void printLocationDescription(int16_t, int16_t) {}
