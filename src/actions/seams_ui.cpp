// Stand-ins for the travel functions the path preview calls before travel
// lands; a real definition elsewhere replaces each at link time.
#include "actions/travel.h"
#include "dungeon/grid.h"

// TODO(travel): the creature's cost map; until then every cell costs 1.
[[gnu::weak]] void populateCreatureCostMap(Grid costMap, Creature *) {
    fillGrid(costMap, 1);
}

// TODO(travel): the downhill step; until then there is none.
[[gnu::weak]] int16_t nextStep(Grid, int16_t, int16_t, Creature *, bool) {
    return -1;
}
