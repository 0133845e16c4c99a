// Stand-ins for player-action functions not built yet; each is weak, so the
// real definition replaces it at link time.
#include "actions/location_descriptions.h"

// TODO(location-descriptions): the sentence on the flavour line; until then it is left as it is.
[[gnu::weak]] void printLocationDescription(int16_t, int16_t) {}
