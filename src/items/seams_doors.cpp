// Stand-in for the alarm that dungeon features raise, until item effects land.
#include "items/items.h"

// TODO(item-effects): wake and alert the monsters within the distance, reset the scent.
[[gnu::weak]] void aggravateMonsters(int16_t, int16_t, int16_t, const Color *) {}
